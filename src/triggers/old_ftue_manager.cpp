/*
 * Answers the battle's and the comics' questions about the older tutorial from the settings and
 * the player's saved progress. At static initialisation it registers itself with both interfaces,
 * which then find the manager when they need it. Most threshold queries first ask IsEnabled and
 * then read data(). OnMissionStarted records the mission being played, and OnMissionCompleted uses
 * that id to reset the mission's counter before forgetting it. The input lock count and the saved
 * progress are shared with the tasks that screens start.
 */
#include "triggers/old_ftue_manager.h"

#include <algorithm>
#include <memory>

#include "app/settings/global_cache_manager.h"
#include "app/ui/ui_manager.h"
#include "comics/old_tutorial_state.h"
#include "content/holders/old_ftue_settings_data.h"
#include "content/records/color_type.h"
#include "engine/reflect/describe.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

TSR_TYPE(OldFTUEManager, Component) {}

namespace {

// Looks for an exact match, not a threshold. With counts {1, 5}, a count of 1 or 5 answers true,
// while 2 or 6 answers false, so a caller that jumps over a listed value gets no popup for it. An
// empty list never matches.
bool Holds(const std::vector<int>& counts, int count) {
    return std::ranges::find(counts, count) != counts.end();
}

// The comic pack offers ask through the interface that the comics own whether the tutorial is done; without its
// manager in the scenes, it counts as done.
const bool kAnswersTheComics = [] {
    old_tutorial_state::SetAnswer([] {
        const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
        return !tutorial || tutorial->IsFTUEFinished();
    });
    // The value itself carries nothing; initialising the constant is what runs the registration.
    return true;
}();

// The battle asks and tells the tutorial through the interface that it owns, and finds it by it.
const bool kTutorialFoundByTheBattle = [] {
    BattleTutorial::SetFinder([]() -> BattleTutorial* { return OldFTUEManager::GetInstance(); });
    return true;
}();

}  // namespace

OldFTUEManager* OldFTUEManager::GetInstance() {
    // The qualifier is needed: a plain GetInstance() would find this function again and recurse
    // without end.
    return ManagerBehaviour::GetInstance();
}

// Missing settings count as off. IsFTUEFinished then answers true, and the guarded thresholds
// answer -1 or false.
bool OldFTUEManager::IsEnabled() {
    const FTUESettingsData* tutorial = GlobalCacheManager::Data().FTUESettingsData;
    return tutorial && tutorial->IsOldFTUEEnabled();
}

const OldFTUESettingsData& OldFTUEManager::data() {
    if (const OldFTUESettingsData* settings = GlobalCacheManager::Data().oldFTUESettingsData) {
        return *settings;
    }
    // Default settings stand in when none are present, so callers need no null check. The object
    // is static because this function and several getters return references into it, which must
    // outlive the call.
    static const OldFTUESettingsData none;
    return none;
}

// --- Thresholds ---

int OldFTUEManager::GetHaventUsedTeamUpAbilitiesInThisManyBattlesAndIfChargedTeamUpAbilityThenShowPopup() const {
    return IsEnabled() ? data().haventUsedTeamUpAbilitiesInThisManyBattlesAndIfChargedTeamUpAbilityThenShowPopup : -1;
}

int OldFTUEManager::GetHaventMadeAnySwapsAndIfThisManySecondsElapsesThenShowPopup() const {
    return IsEnabled() ? data().haventMadeAnySwapsAndIfThisManySecondsElapsesThenShowPopup : -1;
}

int OldFTUEManager::GetNumBattlesCompletedToStopShowingSwapTimeout() const {
    return IsEnabled() ? data().numBattlesCompletedToStopShowingSwapTimeout : -1;
}

int OldFTUEManager::GetIfIMakeThisManyIllegalSwapsInARowThenShowPopup() const {
    return IsEnabled() ? data().ifIMakeThisManyIllegalSwapsInARowThenShowPopup : -1;
}

int OldFTUEManager::GetOpenedComicInfoThisManyTimesWithoutViewingDetailsAndIfIOpenAnotherComicThenShowPopup() const {
    return IsEnabled() ? data().openedComicInfoThisManyTimesWithoutViewingDetailsAndIfIOpenAnotherComicThenShowPopup
                       : -1;
}

bool OldFTUEManager::ShouldShowTIPHelp(int timesShown) const {
    // The limit is exclusive: with timesToShowTipHelp at 3, the tip shows for timesShown 0, 1 and
    // 2 and stops at 3.
    return IsEnabled() && timesShown < data().timesToShowTipHelp;
}

bool OldFTUEManager::CheckIfThisManyCountdownTilesHaveBeenCreatedThenShowPopup(int count) const {
    return IsEnabled() && Holds(data().ifThisManyCountdownTilesHaveBeenCreatedThenShowPopup, count);
}

bool OldFTUEManager::CheckIfThisManyCountdownTilesHaveBeenCreatedThenShowMoreHelpPopup(int count) const {
    // Reads its own list, separate from the first popup's, so one count can answer true to both
    // questions.
    return IsEnabled() && Holds(data().ifThisManyCountdownTilesHaveBeenCreatedThenShowMoreHelpPopup, count);
}

bool OldFTUEManager::ShowHeroStrikeTileHelp(int count) const {
    return IsEnabled() && Holds(data().ifHeroStrikeTilesHaveBeenAddedThisManyTimesThenShowPopup, count);
}

bool OldFTUEManager::ShowHeroProtectTileHelp(int count) const {
    return IsEnabled() && Holds(data().ifHeroProtectTilesHaveBeenAddedThisManyTimesThenShowPopup, count);
}

bool OldFTUEManager::ShowHeroWebTileHelp(int count) const {
    return IsEnabled() && Holds(data().ifHeroWebTilesHaveBeenAddedThisManyTimesThenShowPopup, count);
}

bool OldFTUEManager::ShowHeroDamageOverTimeTileHelp(int count) const {
    return IsEnabled() && Holds(data().ifHeroDamageOverTimeTilesHaveBeenAddedThisManyTimesThenShowPopup, count);
}

bool OldFTUEManager::ShowHeroCritTileHelp(int count) const {
    return IsEnabled() && Holds(data().ifHeroCritTilesHaveBeenAddedThisManyTimesThenShowPopup, count);
}

bool OldFTUEManager::ShowEnemyStrikeTileHelp(int count) const {
    return IsEnabled() && Holds(data().ifEnemyStrikeTilesHaveBeenAddedThisManyTimesThenShowPopup, count);
}

bool OldFTUEManager::ShowEnemyProtectTileHelp(int count) const {
    return IsEnabled() && Holds(data().ifEnemyProtectTilesHaveBeenAddedThisManyTimesThenShowPopup, count);
}

bool OldFTUEManager::ShowEnemyWebTileHelp(int count) const {
    return IsEnabled() && Holds(data().ifEnemyWebTilesHaveBeenAddedThisManyTimesThenShowPopup, count);
}

bool OldFTUEManager::ShowEnemyDamageOverTimeTileHelp(int count) const {
    return IsEnabled() && Holds(data().ifEnemyDamageOverTimeTilesHaveBeenAddedThisManyTimesThenShowPopup, count);
}

bool OldFTUEManager::ShouldShowDisplayedHealButtonTutorial() const {
    return IsEnabled() && data().shouldShowDisplayedHealButtonTutorial;
}

int OldFTUEManager::GetMaxNumberOfMissionsToShowAbilityTutorialsSequence() const {
    return data().maxNumberOfMissionsToShowAbilityTutorialsSequence;
}

const std::vector<int>& OldFTUEManager::GetAbilityTutorialsSequence() const {
    // The reference points into the settings or the shared default, so it is good only as long as
    // that object lives.
    return data().movesBetweenAbilityReminderAndForcedWalkthrough;
}

const std::vector<HString>& OldFTUEManager::GetMissionsWithForcedAbilityTutorialSequence() const {
    return data().missionsWithForcedAbilityTutorialSequence;
}

int OldFTUEManager::GetHaventUsedAbilitiesInThisManyBattlesAndIfIChargeAnAbilityThenShowAbilityTutorialsSequence()
    const {
    return data().haventUsedAbilitiesInThisManyBattlesAndIfIChargeAnAbilityThenShowAbilityTutorialsSequence;
}

const std::vector<ColorType>& OldFTUEManager::GetIllegalSwapsPopupTileColors() const {
    return data().illegalSwapsPopupTileColors;
}

const std::vector<ColorType>& OldFTUEManager::GetHaventMadeAnySwapsPopupTileColors() const {
    return data().haventMadeAnySwapsPopupTileColors;
}

// --- The mission being played ---

const MissionFTUE* OldFTUEManager::GetMissionFTUEPointer(std::string_view missionId) const {
    const HString id(missionId);
    // Null entries are skipped, and if two entries carry the same id, the first one wins.
    for (const auto& mission : data().missionFTUEs) {
        if (mission && mission->missionID == id) {
            return mission.get();
        }
    }
    return nullptr;
}

// The method is const, yet the counter it returns can be changed: it is the settings' own object,
// and OnMissionCompleted resets it in place.
MissionFTUEInfo* OldFTUEManager::GetMissionFTUEInfoPointer(std::string_view missionId) const {
    std::shared_ptr<MissionFTUEInfo> counter;
    return data().missionFTUEInfo.TryGetValue(HString(missionId), counter) ? counter.get() : nullptr;
}

// The list is not cleared first. If it arrives with two entries and nothing matches, the answer is
// still true, so pass an empty list to learn about this turn alone. The pointers belong to the
// settings and must not be deleted.
bool OldFTUEManager::GetMissionFTUETurns(std::string_view missionId, int turn, int extraTurn,
                                         std::vector<const MissionFTUETurn*>& turns) const {
    std::vector<std::shared_ptr<MissionFTUETurn>> scripted;
    if (data().missionFTUETurns.TryGetValue(HString(missionId), scripted)) {
        for (const std::shared_ptr<MissionFTUETurn>& entry : scripted) {
            // Both numbers must match: an entry for turn 2, extra turn 0 is not used on turn 2,
            // extra turn 1.
            if (entry && entry->turn == turn && entry->extraTurn == extraTurn) {
                turns.push_back(entry.get());
            }
        }
    }
    return !turns.empty();
}

bool OldFTUEManager::IsFTUEFinished() const {
    if (!IsEnabled()) {
        return true;
    }
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // With the tutorial on but no player loaded, the answer is false, so the tutorial counts as
    // still running.
    return player && player->IsOldFTUEFinished();
}

bool OldFTUEManager::IsBackButtonEnabled() const {
    // Tested in this order, a disabled tutorial never touches Progress(), which would otherwise
    // create a progress object as a side effect.
    return !IsEnabled() || Progress().isBackButtonEnabled;
}

bool OldFTUEManager::IsManualScrollingEnabled() const {
    return !IsEnabled() || Progress().isManualScrollingEnabled;
}

// Fetched on first use and then kept. When the record has no progress, a fresh object is made that
// belongs to no record until StoreProgress hands it over. ResetFTUEToLastCheckpoint replaces the
// kept pointer with the record's own.
OldFTUEProgressSaveData& OldFTUEManager::Progress() const {
    if (!FTUEProgress) {
        const PlayerData* player = CurrentPlayerOrNull();
        FTUEProgress = player && player->GetOldFTUEProgress() ? player->GetOldFTUEProgress()
                                                              : std::make_shared<OldFTUEProgressSaveData>();
    }
    return *FTUEProgress;
}

void OldFTUEManager::OnMissionStarted(std::string_view missionId) {
    // The id is copied into the string, so the caller's view need not outlive the call.
    currentMission = missionId;
    // Locks left over from an earlier mission must not carry into this one.
    locksPlaced = 0;
    characterInfoPanelInputEnabled = true;
}

void OldFTUEManager::OnMissionCompleted() {
    if (!IsEnabled()) {
        return;
    }
    const MissionFTUE* mission = GetMissionFTUEPointer(currentMission);
    // The reset takes its values from the mission's tutorial entry, so a counter without such an
    // entry is left as it is.
    if (MissionFTUEInfo* counter = GetMissionFTUEInfoPointer(currentMission); counter && mission) {
        counter->Reset(*mission);
    }
    if (const MissionManager* missions = MissionManager::GetInstance();
        missions && currentMission == missions->GetOldFTUEEnableMapRecruitHeroesButtonMissionIdentifier()) {
        // Only the one mission that the mission manager names here clears the player's fired
        // events; a player who is not loaded is passed over.
        if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
            player->ClearEventsFired();
        }
    }
    // Cleared only now, because the lookups and the comparison above still need the id.
    currentMission.clear();
    locksPlaced = 0;
    characterInfoPanelInputEnabled = true;
}

// Adds no lock once the tutorial is finished, which includes the case where it is switched off.
void OldFTUEManager::LockInputIncrement() {
    if (!IsFTUEFinished()) {
        ++locksPlaced;
    }
}

// Nothing happens as a turn starts; the turn's script is handed out by GetMissionFTUETurns on
// request.
void OldFTUEManager::OnPlayerTurnStarted(int, int) {}

// Puts the locked button's fields back to their initial values, of which unlockOnRelease is the
// one that starts true. The count in locksPlaced is not touched, so locks already placed stay in
// force.
void OldFTUEManager::ClearLockedButton() {
    UIManager::ClearInputWhitelist();
    currentValidInputButtonMCName.clear();
    currentValidInputForceTrigger.clear();
    shouldWaitUntilVisible = false;
    shouldRefreshLockedButtonArea = false;
    shouldDisableInputAfterwards = false;
    unlockOnRelease = true;
}

}  // namespace tsr
