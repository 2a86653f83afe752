/*
 * Formats times, numbers, hashes and version strings, fits screen shapes to a stage, copies scene
 * objects, and prepares the shared game state for showing an unowned character. The text helpers
 * lean on the localization manager and the server environment. SetGameStateDataForUnownedCharacter
 * differs in that it leaves its result in GameStateData for others to read.
 */
#include "app/common/kelm_utilities.h"

#include "app/common/kelm_constants.h"
#include "app/common/server_environment.h"
#include "content/build_version.h"
#include "content/localization/localization_manager.h"
#include "core/io/hash_utility.h"
#include "engine/reflect/enum.h"
#include "engine/scene/scene_object.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "save/game_state_data.h"

namespace tsr {
namespace KelmUtilities {

// The abbreviations go in the order days, hours, minutes, seconds. All four are strings, so the
// compiler would not notice a swap. They are looked up on each call rather than kept.
std::string TimeToString(int64_t seconds) {
    return LocalizationManager::TimeToString(seconds, GetDaysAbbreviationLocalization(),
                                             GetHoursAbbreviationLocalization(), GetMinutesAbbreviationLocalization(),
                                             GetSecondsAbbreviationLocalization());
}

std::string GetDaysAbbreviationLocalization() {
    return LocalizationManager::Localize("UI_RosterManagement_DaysAbbreviation");
}

std::string GetHoursAbbreviationLocalization() {
    return LocalizationManager::Localize("UI_RosterManagement_HoursAbbreviation");
}

std::string GetMinutesAbbreviationLocalization() {
    return LocalizationManager::Localize("UI_RosterManagement_MinutesAbbreviation");
}

std::string GetSecondsAbbreviationLocalization() {
    return LocalizationManager::Localize("UI_RosterManagement_SecondsAbbreviation");
}

std::string FormatNumber(int64_t value, int decimalPlaces) {
    return LocalizationManager::FormatNumber(value, decimalPlaces);
}

// The result is the SHA-256 digest of the text, not its own bytes in hex, so its length does not
// depend on the input and the text cannot be read back from it.
std::string HexDump(std::string_view text, bool uppercase) {
    const std::string digits = HashUtility::HashSha256::ComputeHash(text);
    return uppercase ? ToUpperAscii(digits) : digits;
}

double GetNearestAspectRatio(double ratio) {
    // Ratios up to the midpoint of the two constants snap to the narrow one.
    if (ratio <= (k9x16 + k16x9) / 2) {
        return k9x16;
    }
    // A ratio 0.05 above k16x9 still snaps to it, while one 0.2 above is returned unchanged.
    return ratio <= k16x9 + 0.1 ? k16x9 : ratio;
}

int GetStageRightForAspectRatio(double height, double width) {
    const double ratio = GetNearestAspectRatio(width / height);
    // Comparing doubles exactly works here because GetNearestAspectRatio returns the constants
    // themselves when it snaps. A ratio too wide to snap gives 0.
    return ratio == k9x16 ? 640 : ratio == k16x9 ? 1280 : 0;
}

std::string GetVersionString() {
    const BuildVersion& build = server_environment::GetBuildVersion();
    // The major version can hold dots of its own, so the parts cannot be told apart by counting
    // dots.
    return Join({EnumName(server_environment::GetServerType()), build.MajorBuildVersion, build.SubBuildVersion(),
                 build.ChangeListVersion, LocalizationManager::Localize("game_data_changelist_label"),
                 server_environment::GetServerNameHumanReadable()},
                ".");
}

std::string GetShortBuildVersionString() {
    // Keeps what comes before the first dot: "2.5.1" gives "2".
    return Split(server_environment::GetBuildVersion().MajorBuildVersion, '.').front();
}

SceneObject& DuplicateDisplayObject(const SceneObject& original, Transform* parent, std::string name) {
    SceneObject& copy = Instantiate(original, parent);
    copy.SetName(std::move(name));
    return copy;
}

}  // namespace KelmUtilities

void UIUtilities::SetGameStateDataForUnownedCharacter(std::string_view sCharacter, bool bDisplayingWithPersonalHeroes,
                                                      bool bFromRoster) {
    // This state is shared and outlives the call, so it must be set before whatever shows the
    // character reads it.
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.comicInfoHideUnlockedNotification = true;
    state.comicInfoEnablePersonalHeroes = bDisplayingWithPersonalHeroes;
    state.comicInfoCharacterIdentifier = sCharacter;
    // Zeroing all three levels keeps those of a loaned character shown earlier from carrying over
    // to this one.
    state.comicInfoLoanedCharacterAbilityLevel0 = 0;
    state.comicInfoLoanedCharacterAbilityLevel1 = 0;
    state.comicInfoLoanedCharacterAbilityLevel2 = 0;
    state.characterInfoIsUnownedCharacter = true;
    state.characterInfoFromRoster = bFromRoster;
}

}  // namespace tsr
