#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "content/records/rarity.h"
#include "engine/base/math.h"

namespace tsr {

enum class BuildType { Development, Live, Unknown };

// What the battle, the roster, the store, analytics and chat share. Colours and currencies are `ColorType` and
// `CurrencyType`.
namespace KelmConstants {

inline constexpr int kFriendlyTeam = 0;
inline constexpr int kEnemyTeam = 1;
inline constexpr int kNullTeam = -1;
inline constexpr int kInvalidTeam = -2;
inline constexpr int kMaxTeams = 2;
inline constexpr int kMaxCharsOnTeam = 3;

inline constexpr int kMaxCharAbilities = 3;
inline constexpr int kDefaultAbilitySet = 0;
inline constexpr int kMinAbilityLevelScaled = 1;
inline constexpr int kMaxEquippedBoosts = 3;
inline constexpr char kEffectSetDefault[] = "";

inline constexpr int kBasicColors = 6;
inline constexpr int kNumTilesInMinimumMatch = 3;
inline constexpr int kMinMatchSizeForCritTile = 5;
inline constexpr int kMaxPVPRating = 9999;

inline constexpr int kNullIndex = -1;
inline constexpr int kNullCharacter = -1;
inline constexpr int kDefaultID = 0;
inline constexpr int kPlatformWindows = 0;
inline constexpr int kCurrencyTypeCount = 9;
inline constexpr int kBuildChangelist = 0;
inline constexpr double kDblEpsilon = std::numeric_limits<double>::epsilon();

// The frames of whatever is drawn in a tile's colour.
inline constexpr int kColorFrameIndexWhite = 0;
inline constexpr int kColorFrameIndexRed = 1;
inline constexpr int kColorFrameIndexBlue = 2;
inline constexpr int kColorFrameIndexGreen = 3;
inline constexpr int kColorFrameIndexPurple = 4;
inline constexpr int kColorFrameIndexBlack = 5;
inline constexpr int kColorFrameIndexNone = 6;
inline constexpr int kColorFrameIndexAuxiliary = 7;
inline constexpr int kColorFrameIndexCrit = 8;
inline constexpr int kColorFrameIndexBlank = 9;
inline constexpr std::array kColorFrameIndexToAbilityTopFrame = {0, 2, 1, 3, 5, 6, 4};

// These two are indexed by `ColorType`.
inline constexpr std::array kColorToColorFrameIndex = {0, 1, 2, 3, 4, 5, 8, 7, 9};
// A colour outside the table, such as none, gets the frame of no colour.
constexpr int ColorToColorFrameIndex(int color) {
    return color >= 0 && color < static_cast<int>(kColorToColorFrameIndex.size())
               ? kColorToColorFrameIndex[static_cast<size_t>(color)]
               : kColorFrameIndexNone;
}
inline constexpr std::array<std::string_view, 9> kColors = {"yellow", "red",  "blue", "green", "purple",
                                                            "black",  "wild", "env",  "blank"};

inline constexpr int64_t kNoTruncateThreshold = 100'000'000;
inline constexpr int64_t kMillion = 1'000'000;
inline constexpr int64_t kBillion = 1'000'000'000;
inline constexpr char kScoreReplacement[] = "${Score}";
inline constexpr char kTruncateMillion[] = "UI_MetagameMap_ScoreTruncate_Million";
inline constexpr char kTruncateBillion[] = "UI_MetagameMap_ScoreTruncate_Billion";

inline constexpr char kFuncSetShieldDisplayText[] = "SetShieldDisplayText";
inline constexpr char kShieldTimeLeftReplaceString[] = "${TimeLeft}";
inline constexpr char kShieldTimeLeftLocKey[] = "UI_MetagameMap_ShieldTimeLeft";

inline constexpr char kFilterOptionAll[] = "UI_RewardsCache_FilterOption_All";
inline constexpr char kFilterOptionRarity[] = "UI_RewardsCache_FilterOption_Rarity";
inline constexpr char kFilterOptionSupportEquipped[] = "UI_Supports_FilterOption_Equipped";
inline constexpr char kFilterOptionSupportFavorite[] = "UI_Supports_FilterOption_Favorite";
inline constexpr char kFilterOptionSupportUnequipped[] = "UI_Supports_FilterOption_Unequipped";

// In bytes: the most that a save may take, and what its error dialogs say that it needs.
inline constexpr int kKelmSaveGameSize = 512 * 1024;
inline constexpr int64_t kKelmSaveGameSizeNeededInBytes = 1024 * 1024;

// The settings "chatSubscribeKey" and "chatPublishKey"; a player who has none gets their own. Never log them.
std::string ChatSubscribeKey();
std::string ChatPublishKey();

constexpr int ClampRarity(int rarity) {
    return Clamp(rarity, kRarityMin, kRarityMax);
}

// From 0 to 32767, out of the rules' stream.
int IRand();

// Defined with the analytics, whose id it reads.
bool IsCheater();
inline bool ShouldSendAnalytics() {
    return !IsCheater();
}

BuildType GetBuildType();

}  // namespace KelmConstants
}  // namespace tsr
