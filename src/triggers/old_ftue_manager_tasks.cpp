// The older tutorial outside battle: the tasks that screen events start, the saved progress that they change, and
// what happens to that progress as the player's record loads.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "app/ui/ui_manager.h"
#include "comics/comic_manager.h"
#include "content/holders/old_ftue_settings_data.h"
#include "content/records/currency_type.h"
#include "core/values/current_window_mode.h"
#include "engine/base/log.h"
#include "heroes/character_manager.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "services/analytics/analytics.h"
#include "triggers/help_popup_manager.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

namespace {

using Events = OldFTUESettingsData::Events;

// The settings' list of tasks that a screen event may start; null for the events that start none.
const Events* EventList(const OldFTUESettingsData& settings, FTUEEventType eventType) {
    using enum FTUEEventType;
    switch (eventType) {
        case BattleTeamSelectOpened: return &settings.outsideFTUEEventsBattleTeamSelectOpened;
        case ComicInfoPageOpened: return &settings.outsideFTUEEventsComicInfoPageOpened;
        case ChapterSelectOpened: return &settings.outsideFTUEEventsChapterSelectOpened;
        case MetagameMapOpened: return &settings.outsideFTUEEventsMetagameMapOpened;
        case MissionPinsDisplayed: return &settings.outsideFTUEEventsMissionPinsDisplayed;
        case CombinedStoreOpened: return &settings.outsideFTUEEventsCombinedStoreOpened;
        case ComicStoreSetup: return &settings.outsideFTUEEventsComicStoreSetup;
        case UpgradeManagementScreenOpened: return &settings.outsideFTUEEventsUpgradeManagementScreenOpened;
        case ComicInfoCharacterLeveledUp: return &settings.outsideFTUEEventsComicInfoCharacterLeveledUp;
        case DisplayedHealButton: return &settings.outsideFTUEEventsDisplayedHealButton;
        case TeamUpsPopupOpened: return &settings.outsideFTUEEventsTeamUpsPopupOpened;
        case AddedTeamUp: return &settings.outsideFTUEEventsAddedTeamUp;
        case BoostEquipScreenOpened: return &settings.outsideFTUEEventsBoostEquipScreenOpened;
        case BoostSelectionScreenOpened: return &settings.outsideFTUEEventsBoostSelectionScreenOpened;
        case ComicManagementScreenOpened: return &settings.outsideFTUEEventsComicManagementScreenOpened;
        case RewardsCacheScreenOpened: return &settings.outsideFTUEEventsRewardsCacheScreenOpened;
        case AllianceViewScreenOpened: return &settings.outsideFTUEEventsAllianceViewScreenOpened;
        case SupportManagementScreenOpened: return &settings.outsideFTUEEventsSupportManagementScreenOpened;
        case SupportInfoScreenOpened: return &settings.outsideFTUEEventsSupportInfoScreenOpened;
        case SupportEquipConfirmScreenOpened: return &settings.outsideFTUEEventsSupportEquipConfirmScreenOpened;
        // An event type without a case ends here, and GetMatchingOutsideFTUETasks then adds no
        // task for it.
        default: return nullptr;
    }
}

bool IsFlagSet(const OldFTUEProgressSaveData& progress, std::string_view flag) {
    return std::ranges::find(progress.setFlags, flag) != progress.setFlags.end();
}

// Keeps the list free of duplicates, so running the same task twice leaves the saved flags as they
// were after the first run.
void SetFlag(OldFTUEProgressSaveData& progress, std::string_view flag) {
    if (!IsFlagSet(progress, flag)) {
        progress.setFlags.emplace_back(flag);
    }
}

// Without a mission manager, a mission counts as not completed. In Matches this blocks an entry
// that requires a completed mission but lets through one that requires it to be open.
bool IsMissionCompleted(HString missionId) {
    const MissionManager* missions = MissionManager::GetInstance();
    return missions && missions->IsMissionCompleted(missionId.ToString());
}

// The older support tutorial is still ahead of a player who holds a hero good enough to take supports.
bool IsEligibleForSupportTutorial() {
    PlayerData* player = CurrentPlayerOrNull();
    const ComicManager* comics = ComicManager::GetInstance();
    return player && comics && !player->GetOldSupportTutorialFinished() &&
           comics->HasACharacterComicOfAtLeastRarity(CharacterManager::GetSupportedCharacterMinimumRarity());
}

// Every condition of the entry must hold at once. With flagsShowIfSet {A} and flagsShowIfNotSet
// {B}, saved flags {A} match, while {A, B} and an empty list do not.
bool Matches(const OutsideFTUEEvent& entry, const OldFTUEProgressSaveData& progress) {
    const auto set = [&progress](HString flag) { return IsFlagSet(progress, flag.ToString()); };
    // all_of and none_of are both true for an empty list, so a condition left out never blocks the
    // entry. That is also why an entry without any conditions needs the separate test below.
    const bool allSet = std::ranges::all_of(entry.flagsShowIfSet, set);
    const bool noneSet = std::ranges::none_of(entry.flagsShowIfNotSet, set);
    const bool allCompleted = std::ranges::all_of(entry.missionsShowIfCompleted, IsMissionCompleted);
    const bool noneCompleted = std::ranges::none_of(entry.missionsShowIfNotCompleted, IsMissionCompleted);
    const bool eligible = !entry.requireEligibleForSupportTutorial || IsEligibleForSupportTutorial();
    // An entry that asks for nothing at all starts nothing.
    const bool bare = entry.flagsShowIfSet.empty() && entry.flagsShowIfNotSet.empty() &&
                      entry.missionsShowIfCompleted.empty() && entry.missionsShowIfNotCompleted.empty() &&
                      !entry.requireEligibleForSupportTutorial;
    return allSet && noneSet && allCompleted && noneCompleted && eligible && !bare;
}

// An enable beside a disable of the same thing cancels out; either alone changes it and asks the screens to refresh.
void Toggle(bool enable, bool disable, bool& value, bool& refresh) {
    if (enable == disable) {
        return;
    }
    // Enable false with disable true stores false. The refresh is requested even if the value was
    // already the same, and it is only ever raised here, so the caller must start it at false.
    value = enable;
    refresh = true;
}

}  // namespace

bool OldFTUEManager::OnScreenEvent(FTUEEventType eventType) {
    if (eventType == FTUEEventType::MetagameMapOpened || eventType == FTUEEventType::BattleTeamSelectOpened) {
        // Runs before the tasks, so they already see the team member that it may add. Its work
        // does not affect the returned value, which speaks of popups alone.
        CheckRosterStatus();
    }
    return SpawnMatchingOutsideFTUETasks(eventType);
}

// Acts only while the tutorial is on and unfinished, and only if both the game state's team and
// the player's saved team list are empty. It also waits until the first mission is completed and
// the player owns at least one comic.
void OldFTUEManager::CheckRosterStatus() {
    PlayerData* player = CurrentPlayerOrNull();
    if (!IsEnabled() || IsFTUEFinished() || !player) {
        return;
    }
    PlayerTeamDescriptionFromGameStateData team;
    team.ReadFromGameStateData();
    for (int slot = 0; slot < kcMaxTeamChars; ++slot) {
        if (team.IsComicCharacterInSlot(slot)) {
            // One occupied slot is enough to leave the team alone.
            return;
        }
    }
    if (!HasCompletedFirstMission() || !player->currentTeamCharComicInstanceIDs.empty()) {
        return;
    }
    const std::vector<int64_t> comics = player->GetAllComics();
    if (comics.empty()) {
        return;
    }
    // The first comic goes into slot 0 and is written both to the game state and to the player
    // record, so that the two agree. The next call then stops at the occupied slot. No save is
    // requested here.
    team.SetComic(0, comics.front());
    team.WriteToGameStateData();
    player->currentTeamCharComicInstanceIDs.push_back(comics.front());
}

bool OldFTUEManager::SpawnMatchingOutsideFTUETasks(FTUEEventType eventType) {
    if (!IsEnabled()) {
        return false;
    }
    std::vector<OutsideFTUETask*> tasks;
    // The tasks are collected before the first one runs, so flags set by one task do not change
    // which others were chosen for this event. If the first sets a flag that the second's entry
    // wants unset, the second is still started.
    if (!GetMatchingOutsideFTUETasks(eventType, tasks)) {
        return false;
    }
    bool opened = false;
    for (OutsideFTUETask* task : tasks) {
        // The task is the settings' own object, so the event type stays on it after this call.
        task->SetEventType(eventType);
        // The call stands left of the || so that each task runs; the other way round, the first
        // popup would keep the remaining tasks from starting.
        opened = SpawnOutsideFTUETask(*task) || opened;
    }
    return opened;
}

// Two matching entries that name the same task add it twice. The pointers stay owned by the
// settings.
bool OldFTUEManager::GetMatchingOutsideFTUETasks(FTUEEventType eventType, std::vector<OutsideFTUETask*>& tasks) const {
    const Events* entries = IsEnabled() ? EventList(data(), eventType) : nullptr;
    if (entries) {
        const bool finished = IsFTUEFinished();
        for (const std::shared_ptr<OutsideFTUEEvent>& entry : *entries) {
            if (!entry || !Matches(*entry, Progress())) {
                continue;
            }
            std::shared_ptr<OutsideFTUETask> found;
            OutsideFTUETask* task = data().outsideFTUETasks.TryGetValue(entry->taskID, found) ? found.get() : nullptr;
            // An entry whose id names no task is skipped. After the tutorial is finished, only
            // tasks that ignore the finish get through.
            if (task && (!finished || task->ShouldIgnoreFinishedFTUE())) {
                tasks.push_back(task);
            }
        }
    }
    return !tasks.empty();
}

OutsideFTUETask* OldFTUEManager::GetOutsideFTUETask(std::string_view taskId) const {
    std::shared_ptr<OutsideFTUETask> task;
    return data().outsideFTUETasks.TryGetValue(HString(taskId), task) ? task.get() : nullptr;
}

// Starts a task directly by id. The flag and mission conditions belong to the event entries and
// are not looked at here; the task's own limits still apply.
bool OldFTUEManager::SpawnOutsideFTUETask(std::string_view taskId) {
    if (!IsEnabled()) {
        return false;
    }
    OutsideFTUETask* task = GetOutsideFTUETask(taskId);
    if (!task || (IsFTUEFinished() && !task->ShouldIgnoreFinishedFTUE())) {
        return false;
    }
    return SpawnOutsideFTUETask(*task);
}

bool OldFTUEManager::SpawnOutsideFTUETask(OutsideFTUETask& task) {
    const bool finished = IsFTUEFinished();
    // The finish is tested again although callers test it too, because an earlier task of the same
    // event may have just ended the tutorial. A refused task returns before any flag is set, so
    // one refused for the landscape layout can still start later.
    if (!IsEnabled() || (finished && !task.ShouldIgnoreFinishedFTUE()) ||
        (CurrentWindowMode().Value() == WindowMode::Landscape && task.OnlyApplyInVerticalLayout())) {
        return false;
    }
    OldFTUEProgressSaveData& progress = Progress();
    // The task's own id becomes a flag. An entry that lists this id in flagsShowIfNotSet therefore
    // starts its task just once.
    SetFlag(progress, task.GetID());
    for (const HString flag : task.GetFlagsToSet()) {
        SetFlag(progress, flag.ToString());
    }
    // Enabling wins if a task asks for both, and it drops the whole count, whereas disabling adds
    // a single lock: from 2, the count goes to 0 or to 3. A finished tutorial places no lock.
    if (task.ShouldEnableInputAtThisPoint()) {
        locksPlaced = 0;
    } else if (task.ShouldDisableInputAtThisPoint() && !finished) {
        ++locksPlaced;
    }

    bool refreshButtons = false;
    bool refreshScrolling = false;
    // A finishing task skips the two toggles, since FinishFTUE calls UnlockUI on the same
    // progress. Neither local refresh flag is raised in that case.
    if (task.ShouldFinishFTUEAtThisPoint()) {
        FinishFTUE();
    } else {
        Toggle(task.ShouldEnableBackButtonAtThisPoint(), task.ShouldDisableBackButtonAtThisPoint(),
               progress.isBackButtonEnabled, refreshButtons);
        Toggle(task.ShouldEnableManualScrollingAtThisPoint(), task.ShouldDisableManualScrollingAtThisPoint(),
               progress.isManualScrollingEnabled, refreshScrolling);
    }
    GameStateData* state = GameStateData::GetInstance();
    if (state) {
        // Combined with the old value so that a refresh requested by an earlier task is not lost
        // when this one needs none.
        state->FTUERefreshButtons = state->FTUERefreshButtons || refreshButtons;
        state->FTUERefreshScrolling = state->FTUERefreshScrolling || refreshScrolling;
        if (task.ShouldSortUnrestrictedUnequippedSupportToFront()) {
            state->FTUESortUnrestrictedUnequippedSupportToFront = true;
        }
        if (task.ShouldStartRosterWithThreeStarFilter()) {
            state->FTUEStartRosterWithThreeStarFilter = true;
        }
    }

    // The support steps run from start through both batches to finish, so a single task may ask
    // for several and still get them in that order.
    if (PlayerData* player = CurrentPlayerOrNull()) {
        if (task.ShouldSetSupportTutorialStarted()) {
            player->SetOldSupportTutorialStarted();
        }
        if (task.ShouldSupportTutorialGiveFirstBatchOfSupports()) {
            player->OldSupportTutorialGiveFirstBatchOfSupports();
        }
        if (task.ShouldSupportTutorialGiveSecondBatchOfSupports()) {
            player->OldSupportTutorialGiveSecondBatchOfSupports();
        }
        if (task.ShouldSetSupportTutorialFinished()) {
            player->SetOldSupportTutorialFinished();
        }
        if (const std::string& supportId = task.GetSupportToCompleteCooldownFor(); !supportId.empty()) {
            // A support for which the player has no progress is passed over, and the screens are
            // then not told of a modified character.
            if (const std::shared_ptr<SupportProgressData> support = player->GetSupportProgressData(supportId)) {
                support->ResetEquipTodayCount();
                if (state) {
                    state->comicManagementModifiedCharacter = true;
                }
            }
        }
    }
    // Comes after the flags, the toggles and the support steps, so that the record being saved
    // already holds them.
    if (task.ShouldSaveStateAtThisPoint()) {
        SaveStateData();
    }
    if (!task.GetAnalyticsMessage().empty()) {
        Analytics::OnFTUEEvent(task.GetAnalyticsMessage());
    }

    // False here means that the task has no popup, not that it was refused; its flags and other
    // effects are already in place.
    if (task.GetHelpPopupType() == HelpPopupType::None) {
        return false;
    }
    if (HelpPopupManager* help = HelpPopupManager::GetInstance()) {
        help->QueueCharacterDialoguePopup(task, true);
        help->ShowQueuedPopupHelp();
    }
    return true;
}

void OldFTUEManager::StoreProgress() const {
    if (PlayerData* player = CurrentPlayerOrNull()) {
        // Called for its side effect: it fills FTUEProgress if that is still null, so a null
        // pointer is never stored in the record.
        Progress();
        player->SetOldFTUEProgress(FTUEProgress);
    }
}

void OldFTUEManager::UnlockUI() {
    Progress().UnlockUI();
}

// The order matters: the unlocked progress and the finished flag must be in the record before the
// save is requested.
void OldFTUEManager::FinishFTUE() {
    UnlockUI();
    StoreProgress();
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->SetOldFTUEFinished(true);
        // Forced, because the older tutorial may still be holding saves back.
        player->SaveToSaveGame(-1, true);
    }
}

// Saves the progress as it stands, without unlocking the UI or marking the tutorial finished.
void OldFTUEManager::SaveStateData() {
    StoreProgress();
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->SaveToSaveGame(0, true);
    }
}

// Ends the tutorial as FinishFTUE does, but requests no save, so the change waits in the record
// for a later one.
void OldFTUEManager::OnChapterOneCompleted() {
    if (!IsEnabled() || IsFTUEFinished()) {
        return;
    }
    UnlockUI();
    StoreProgress();
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->SetOldFTUEFinished(true);
    }
}

// Makes FTUEProgress and the player record share one object, creating it if the record has none.
// Later changes through Progress() then land in the record directly. Any progress object kept from
// before is dropped.
void OldFTUEManager::ResetFTUEToLastCheckpoint() {
    PlayerData* player = CurrentPlayerOrNull();
    if (!player) {
        return;
    }
    if (!player->GetOldFTUEProgress()) {
        player->SetOldFTUEProgress(std::make_shared<OldFTUEProgressSaveData>());
    }
    FTUEProgress = player->GetOldFTUEProgress();
    CheckRosterStatus();
    if (!IsFTUEFinished()) {
        player->SetShouldOpenToMetagameMapUICondition(true);
    }
}

void OldFTUEManager::OnPlayerDataLoaded() {
    if (!IsEnabled()) {
        return;
    }
    // Comes first so that the progress is tied to the loaded record. It returns quietly without a
    // player, hence the separate test below.
    ResetFTUEToLastCheckpoint();
    PlayerData* player = CurrentPlayerOrNull();
    if (!player) {
        return;
    }
    // Both parts are needed: a player with 0 command points, or one who has already seen this
    // tutorial, is not shown it.
    if (player->GetCurrency(CurrencyType::CommandPoints) > 0 && !player->GetHasSeenCommandPointsTutorial()) {
        if (GameStateData* state = GameStateData::GetInstance()) {
            state->showCommandPointsTutorial = true;
        }
    }
    const MissionManager* missions = MissionManager::GetInstance();
    // The movie is meant for a fresh start: one completed mission is enough to skip it, even if it
    // was never seen.
    if (missions && missions->GetNumOfCompletedMissions() == 0 && !player->HasSeenIntroMovie()) {
        UIManager::SetCondition("ShowIntroMovie", true);
    }
}

bool OldFTUEManager::HasCompletedFirstMission() const {
    const std::string& missionId = data().firstMissionID.ToString();
    const PlayerData* player = CurrentPlayerOrNull();
    const bool completed = player && player->HasMissionDataAndCompletedMission(missionId);
    // This test only logs a bad id in the settings. The answer was already taken from the player
    // record and is returned either way.
    if (const MissionManager* missions = MissionManager::GetInstance(); missions && !missions->GetMission(missionId)) {
        Log::Error("OldFTUEManager::HasCompletedFirstMission() Invalid FirstMissionID '{}'", missionId);
    }
    return completed;
}

// Either of the two missions is enough; without a player the answer is false.
bool OldFTUEManager::HasCompleted2014FTUEMissions() const {
    const PlayerData* player = CurrentPlayerOrNull();
    return player && (player->HasMissionDataAndCompletedMission(data().first2014MissionID.ToString()) ||
                      player->HasMissionDataAndCompletedMission(data().second2014MissionID.ToString()));
}

// The mission must both carry the flag itself and appear in the mission manager's skip list; one
// without the other answers false.
bool OldFTUEManager::DoesTutorialMissionSkipMetagameMap(const Mission& mission) {
    const MissionManager* missions = MissionManager::GetInstance();
    if (!missions || !mission.SkipsMetagameMap()) {
        return false;
    }
    const std::vector<HString> skipping = missions->GetSkipOldFTUEMissionIdentifierList();
    return std::ranges::find(skipping, mission.identifier) != skipping.end();
}

// Brings an older save to the state of a finished tutorial. It does not ask IsEnabled, so it works
// with the tutorial switched off as well.
void OldFTUEManager::SaveMigrationFrom2014SkipFTUE() {
    ComicManager* comics = ComicManager::GetInstance();
    MissionManager* missions = MissionManager::GetInstance();
    PlayerData* player = CurrentPlayerOrNull();
    // Tested before the first change, so a missing manager or an unloaded player leaves the save
    // untouched rather than half migrated.
    if (!comics || !missions || !player || !player->isLoaded) {
        return;
    }
    // A player who cannot receive the hero gets no new comic and no map refresh, but the rest of
    // the migration still runs.
    if (ComicManager::CanPlayerReceiveComic(ksFirstFTUECharacter)) {
        comics->MakeNewComic(ksFirstFTUECharacter, false);
        if (GameStateData* state = GameStateData::GetInstance()) {
            state->metagameMapForceRefresh = true;
        }
    }
    for (const HString missionId : missions->GetSkipOldFTUEMissionIdentifierList()) {
        // The ids come from the skip list already, so what this test adds is the mission's own
        // SkipsMetagameMap flag. Ids without a mission are passed over.
        if (Mission* mission = missions->GetMission(missionId.ToString());
            mission && DoesTutorialMissionSkipMetagameMap(*mission)) {
            missions->ForceCompleteMission(*mission, true, false);
        }
    }
    // These missions are completed without that filter.
    for (const HString missionId : missions->GetOldFTUEFinishedMissionIdentifierList()) {
        missions->ForceCompleteMission(missionId.ToString(), true, false);
    }
    missions->ResetMissionUIManagerState();
    player->SetTutorialsCompleted();
    player->SetOpenedChapterOne(true);
    player->SetOldFTUEChapterSelectUnlocked(true);
    player->SetOldFTUEBoostDropsEnabled(true);
    player->SetOldFTUETeamUpDropsEnabled(true);
    UnlockUI();
    StoreProgress();
    player->SetOldFTUEFinished(true);
    // Requested last, so that the save covers the comic, the completed missions and all the flags
    // set above.
    player->SaveToSaveGame(-1, true);
}

}  // namespace tsr
