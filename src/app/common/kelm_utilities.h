#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/fwd.h"

namespace tsr {

// Values as the player reads them, and a few actions that many screens share.
namespace KelmUtilities {

inline constexpr int kMaxRarityValue = 6;
inline constexpr int kNumComicPacksPerOffer = 3;
inline constexpr double k9x16 = 9.0 / 16;
inline constexpr double k16x9 = 16.0 / 9;

// "1d 2h", in the current language.
std::string TimeToString(int64_t seconds);
std::string GetDaysAbbreviationLocalization();
std::string GetHoursAbbreviationLocalization();
std::string GetMinutesAbbreviationLocalization();
std::string GetSecondsAbbreviationLocalization();

// Every digit is exact, however large the value.
std::string FormatNumber(int64_t value, int decimalPlaces = 0);
// The text's SHA-256 digest.
std::string HexDump(std::string_view text, bool uppercase);

// 9:16 or 16:9, whichever is nearer; a ratio well beyond 16:9 stays as it is.
double GetNearestAspectRatio(double ratio);
// 0 for a screen that is wider than 16:9.
int GetStageRightForAspectRatio(double height, double width);

std::string GetVersionString();
std::string GetShortBuildVersionString();

SceneObject& DuplicateDisplayObject(const SceneObject& original, Transform* parent, std::string name);

}  // namespace KelmUtilities

namespace UIUtilities {

// Prepares the character screen for a character that the player does not own.
void SetGameStateDataForUnownedCharacter(std::string_view sCharacter, bool bDisplayingWithPersonalHeroes,
                                         bool bFromRoster);

}  // namespace UIUtilities

// Hears whether the player confirmed a purchase.
class ConfirmationCallback {
public:
    virtual ~ConfirmationCallback() = default;
    virtual void OnConfirm(bool /*confirmed*/) {}
};

}  // namespace tsr
