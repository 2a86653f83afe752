/*
 * Runs the tutorial as a set of sequences, at most one of which is active. Loading waits for the
 * player's record, sets up the sequences and files those that can still run under the events their
 * conditions name. Each incoming event may first advance the active sequence, and then, if none is
 * active, the best of the sequences listening for it is started. Sequences that end or fail pass
 * through one handler that stops them listening once they cannot run again. During a purchase
 * nothing starts, and a single check makes up for it afterwards. The skip and developer commands
 * use the same listener lists and active sequence, so they must keep both in step.
 */
#include "triggers/ftue_settings_manager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "app/ui/ui_manager.h"
#include "content/records/kelm_feature.h"
#include "content/records/script_events.h"
#include "content/records/ui_names.h"
#include "core/routines/threading_utility.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "services/analytics/analytics_events.h"
#include "triggers/mission_dialogue_manager.h"
#include "triggers/persisted_count.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

TSR_TYPE(FTUESettingsManager, Component) {}

namespace {

// The chapters and the menus' helpers ask which tutorial is on through the interface that the missions own, and find
// the settings by it.
const bool kSettingsFoundByTheMissions = [] {
    // The finder asks for the instance at each call, so it can be registered before the manager
    // exists.
    MissionTutorialSettings::SetFinder([]() -> MissionTutorialSettings* { return FTUESettingsManager::GetInstance(); });
    return true;
}();

// A static inside a function is created on first use, so it does not depend on the order in which
// globals are initialised.
IFTUEOverlay*& LiveOverlay() {
    static IFTUEOverlay* live = nullptr;
    return live;
}

constexpr std::string_view kStartedEvent = "SCRIPT_OnFTUESequenceStarted";
constexpr std::string_view kCompletedEvent = "SCRIPT_OnFTUESequenceCompleted";

// The sequences that skipping to the new player's event marks as done.
constexpr std::array<std::string_view, 23> kNewPlayerEventSequences = {
    "JITT_EventTiming",
    "JITT_LeaderboardHighlight",
    "JITT_LeaderboardHighlight_Emphasis",
    "JITT_LeaderboardText",
    "Silent_Seen_MetagameMap_Phase1",
    "JITT_EventSubchapterReturn",
    "JITT_MissionRewards",
    "JITT_GainPoints",
    "JITT_ReturnTomorrow",
    "JITT_GainRewards",
    "JITT_MissionPinReplay",
    "JITT_PlayMore",
    "JITT_PlayMore2",
    "JITT_EventKeyCharacters",
    "JITT_MissionRequiredCharacters",
    "JITT_EventToken",
    "JITT_NewPlayerEventParentMission2_Highlight",
    "Silent_Seen_MetagameMap_Phase2",
    "JITT_EventDay2Subchapter",
    "Silent_Seen_MetagameMap_Parent",
    "JITT_EventParentMainMenuHighlight",
    "JITT_Airborne",
    "JITT_Invisible",
};

// Features that skipping to the new player's event leaves locked.
constexpr std::array kLeftLockedBySkipToNewPlayerEvent = {KelmFeature::PVEDailyEventsParticipation,
                                                          KelmFeature::PVEEventsParticipation,
                                                          KelmFeature::PVPEventsParticipation,
                                                          KelmFeature::Alliance,
                                                          KelmFeature::VIP,
                                                          KelmFeature::Supports,
                                                          KelmFeature::SavedTeams,
                                                          KelmFeature::NormalChapterFeaturing};

// Inclusive: the skip unlocks the values 0 to 30, so the numbering of KelmFeature matters here.
constexpr int kLastFeatureUnlockedBySkip = 30;

const std::vector<std::shared_ptr<Sequence>>& Sequences() {
    return FTUESettingsManager::settings().sequences;
}

bool CanRunAgain(const Sequence& sequence) {
    return sequence.CouldActivateAgain(FTUESettingsManager::FTUEPlayerDataController);
}

bool IsNewTutorial() {
    return FTUESettingsManager::settings().IsNewFTUEEnabled();
}

void Broadcast(std::string_view eventName) {
    UIManager::BroadcastEvent(eventName);
}

// The sequence becomes active before the broadcast, so listeners that ask already find it.
void StartedSequence(Sequence& sequence) {
    FTUESettingsManager::activeSequence = &sequence;
    const std::string id = sequence.ID.ToString();
    AnalyticsEvents::OnFtueTracking("Version2021", id, FTUESettingsManager::GetCompletionCount(id));
    Broadcast(kStartedEvent);
}

}  // namespace

IFTUEOverlay* IFTUEOverlay::Instance() {
    return LiveOverlay();
}

void IFTUEOverlay::SetInstance(IFTUEOverlay* overlay) {
    LiveOverlay() = overlay;
}

const FTUESettingsData& FTUESettingsManager::settings() {
    return FTUESettingsData::Current();
}

// --- Loading ---

void FTUESettingsManager::StartLoading() {
    if (!isLoaded) {
        Init();
    }
}

void FTUESettingsManager::Init() {
    StartRoutine(InitAsync());
}

// Progress goes to 0.1 once the record is there, climbs towards 0.75 over the sequences, and then
// takes the steps 0.8, 0.9 and 1.
Routine FTUESettingsManager::InitAsync() {
    loadingProgress = 0;
    while (true) {
        const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
        // The record is loaded before the load has read its missions when the device's own file comes last, as a
        // damaged one that is kept aside does: the first mission would seem never won.
        if (player && player->IsLoaded() && PlayerDataLoader::Inst()->IsLoaded()) {
            break;
        }
        co_await NextFrame();
    }
    loadingProgress = 0.1f;
    // Comes only after the wait above, when there is a loaded record.
    FTUEPlayerDataManager::EnableSaving();
    if (IsNewTutorial()) {
        listeningSequences.clear();
        allListeningSequences.clear();
        const std::vector<std::shared_ptr<Sequence>>& sequences = Sequences();
        float deadline = ThreadingUtility::GetStartTimeForNextFrame();
        // The count is taken once and the list is held by reference across frames, so the list
        // must keep its size until the loop ends.
        const size_t count = sequences.size();
        for (size_t i = 0; i < count; ++i) {
            // Spreads the set-up over frames: once the deadline has passed, the routine waits for
            // the next frame and takes a new deadline.
            if (Clock::RealTime() >= deadline) {
                co_await NextFrame();
                deadline = ThreadingUtility::GetStartTimeForNextFrame();
            }
            Sequence& sequence = Deref(sequences[i].get());
            // Must precede AddListeningSequence, which reads the event sets of the conditions.
            sequence.Setup();
            if (CanRunAgain(sequence)) {
                AddListeningSequence(sequence);
            }
            // With four sequences the last one, i = 3, gives 0.1 + 0.65 * 0.75 = 0.5875.
            loadingProgress = 0.1f + 0.65f * std::min(static_cast<float>(i) / static_cast<float>(count), 1.f);
        }
    }
    // Set before the startup checks, which return at once without it. isLoaded comes last, after
    // the first mission has been dealt with.
    Initialized = true;
    loadingProgress = 0.8f;
    CheckForPerformingSequenceStartupChecks();
    loadingProgress = 0.9f;
    CheckForStartingFirstMission();
    isLoaded = true;
    loadingProgress = 1;
}

// Called at the end of each of the three preparations, which may finish in any order. The calls
// before the last one return here, and the last one does the work.
void FTUESettingsManager::CheckForPerformingSequenceStartupChecks() {
    if (!Initialized || !QuestsReady || !FeatureUnlockManagerReady || !IsNewTutorial()) {
        return;
    }
    PlayerData& player = CurrentPlayer();
    // By index: a check may add or remove listeners, but never sequences.
    for (size_t i = 0; i < Sequences().size(); ++i) {
        Deref(Sequences()[i].get()).PerformStartupCompletionChecks(player);
    }
}

void FTUESettingsManager::NotifyQuestsReady() {
    QuestsReady = true;
    CheckForPerformingSequenceStartupChecks();
}

void FTUESettingsManager::NotifyFeatureUnlockManagerReady() {
    FeatureUnlockManagerReady = true;
    // Comes before the startup checks, so that they run with the new player's event already marked
    // as complete.
    if (IsNewTutorial() && GameCondition::EvaluateAll(settings().newPlayerEventHideConditions)) {
        FTUEPlayerDataManager::SetNewPlayerEventComplete();
    }
    CheckForPerformingSequenceStartupChecks();
}

// Forces the first mission only under the new tutorial, and only if it exists and is not yet won.
// In every other case, an empty id included, the five UI conditions below are cleared.
void FTUESettingsManager::CheckForStartingFirstMission() {
    const std::string& firstMission = settings().GetFirstMissionId();
    MissionManager* missions = MissionManager::GetInstance();
    if (IsNewTutorial() && missions && !firstMission.empty() && missions->GetMission(firstMission) &&
        !missions->IsMissionCompleted(firstMission)) {
        missions->ForceStartMission(firstMission);
        return;
    }
    for (const std::string_view condition :
         {UICondition::kHasPreDialog, UICondition::kHasPostDialog, UICondition::kSkipMetagameMap,
          UICondition::kSkipRetreatButton, UICondition::kSkipTeamSelect}) {
        UIManager::SetCondition(condition, false);
    }
}

// --- Queries ---

FTUEType FTUESettingsManager::GetFTUEType() const {
    return settings().GetFTUEType();
}

bool FTUESettingsManager::IsNewFTUEEnabled() const {
    return settings().IsNewFTUEEnabled();
}

bool FTUESettingsManager::IsOldFTUEEnabled() const {
    return settings().IsOldFTUEEnabled();
}

bool FTUESettingsManager::IsFTUEDisabled() const {
    return settings().IsFTUEDisabled();
}

std::string FTUESettingsManager::GetFirstMission() const {
    return settings().GetFirstMissionId();
}

std::vector<std::string> FTUESettingsManager::GetFirstChapterMissions() const {
    return settings().GetFirstChapterMissionIDs();
}

std::string FTUESettingsManager::GetFirstChapter() const {
    return settings().GetFirstChapterID();
}

bool FTUESettingsManager::GetEnableFTUEQuests() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // The player's override can only switch the quests on. Any value other than TernaryTrue leaves
    // the decision to the settings.
    if (player && player->GetNewFTUEEnableOverride() == Ternary::TernaryTrue) {
        return true;
    }
    return settings().enableFTUEQuests;
}

// Null entries are skipped and the first match wins. The settings keep ownership of the result,
// which is null for an unknown id.
Sequence* FTUESettingsManager::GetSequence(std::string_view id) {
    for (const std::shared_ptr<Sequence>& sequence : Sequences()) {
        if (sequence && sequence->ID.ToString() == id) {
            return sequence.get();
        }
    }
    return nullptr;
}

int FTUESettingsManager::GetCompletionCount(std::string_view id) {
    return FTUEPlayerDataManager::GetSequenceCompletionCount(id);
}

// Covers the wait for the save after a purchase as well as the purchase itself.
bool FTUESettingsManager::InPurchaseFlow() {
    return UIManager::GetCondition(ksPurchasingUICondition) ||
           UIManager::GetCondition(ksStoreWaitingForSaveUICondition);
}

// --- Listeners ---

void FTUESettingsManager::AddListeningSequence(Sequence& sequence) {
    // A sequence without conditions is not listed, so no event can select it. It can still be
    // started by its id.
    if (sequence.conditions.empty()) {
        return;
    }
    for (const RefPointer<GameCondition>& condition : sequence.conditions) {
        GameCondition& value = Deref(condition.GetValue());
        value.RegisterEventComparator();
        for (const std::string& eventId : value.GetRecheckConditionEventSet()) {
            // Both containers hold sets, so two conditions that name the same event, or a second
            // call for the same sequence, leave one entry.
            listeningSequences[eventId].insert(&sequence);
            allListeningSequences.insert(&sequence);
        }
    }
}

// Undoes AddListeningSequence, comparators included. The comparators are unregistered even when
// the lists have already been cleared, and an event whose last sequence goes keeps an empty set.
void FTUESettingsManager::RemoveListeningSequence(Sequence& sequence) {
    for (const RefPointer<GameCondition>& condition : sequence.conditions) {
        GameCondition& value = Deref(condition.GetValue());
        value.UnregisterEventComparator();
        for (const std::string& eventId : value.GetRecheckConditionEventSet()) {
            if (const auto found = listeningSequences.find(eventId); found != listeningSequences.end()) {
                found->second.erase(&sequence);
                allListeningSequences.erase(&sequence);
            }
        }
    }
}

void FTUESettingsManager::UpdateListenerStatus(Sequence& sequence) {
    if (!CanRunAgain(sequence)) {
        return;
    }
    if (IsNewTutorial()) {
        AddListeningSequence(sequence);
    } else {
        RemoveListeningSequence(sequence);
    }
    CheckSequencesForActivation(std::nullopt);
}

// --- Driving ---

void FTUESettingsManager::HandleEvent(std::string_view eventId) {
    if (UIManager::IsInState(UIMachine::kGameScreens, UIStateId::kSoftReboot) ||
        !UIManager::GetCondition(UICondition::kGameLoaded)) {
        return;
    }
    if (InPurchaseFlow()) {
        receivedFTUEEventsDuringPurchase = true;
        return;
    }
    // Handling an event can raise further events. Only the outermost call clears the list of
    // sequences already tried; if a nested call did so, a sequence that fails and raises an event
    // could be chosen again and again.
    const bool outermost = !handlingEvent;
    if (outermost) {
        handlingEvent = true;
        sequencesActivatedInStack.clear();
    }
    // Kept in a local, because activeSequence is cleared below while the sequence is still needed.
    if (Sequence* sequence = activeSequence; sequence && sequence->ShouldAdvanceStep(eventId)) {
        const FTUEActivationResult result = sequence->AdvanceStep();
        if (result != FTUEActivationResult::Succeeded) {
            // Must come before the handler, whose check of all sequences does nothing while one is
            // active.
            activeSequence = nullptr;
            HandleSequenceActivationResult(*sequence, result, true);
        }
    }
    // If the handler above has already started another sequence, this call finds it active and
    // starts nothing.
    CheckSequencesForActivation(eventId);
    if (outermost) {
        handlingEvent = false;
        sequencesActivatedInStack.clear();
    }
}

// Without an event, all listening sequences are considered, provided none is active. With one,
// only those filed under it are, and RunActivation makes the test for an active sequence.
void FTUESettingsManager::CheckSequencesForActivation(std::optional<std::string_view> eventId) {
    if (!eventId) {
        if (!activeSequence) {
            RunActivation(allListeningSequences);
        }
        return;
    }
    // Uses find because indexing would add an empty entry for every unknown event.
    if (const auto found = listeningSequences.find(*eventId); found != listeningSequences.end()) {
        RunActivation(found->second);
    }
}

void FTUESettingsManager::RunActivation(const std::set<Sequence*>& listening) {
    if (InPurchaseFlow()) {
        receivedFTUEEventsDuringPurchase = true;
        return;
    }
    // A copy: finishing a sequence may stop it listening.
    const std::vector<Sequence*> candidates(listening.begin(), listening.end());
    // Each pass tries the best candidate that is left. If A ranks above B and both could start, A
    // is tried first; should A not succeed, the next pass skips it and tries B. The loop ends when
    // one succeeds, none is left, or handling a result has made another sequence active.
    while (!candidates.empty() && !activeSequence) {
        Sequence* best = nullptr;
        for (Sequence* candidate : candidates) {
            if (sequencesActivatedInStack.contains(candidate) || !candidate->CouldActivate()) {
                continue;
            }
            if (!best || candidate->HigherPriorityThan(*best)) {
                best = candidate;
            }
        }
        if (!best) {
            return;
        }
        // Marked before Activate, so that events raised while it runs cannot choose the same
        // sequence again.
        sequencesActivatedInStack.insert(best);
        const FTUEActivationResult result = best->Activate(sequencesActivatedInStack);
        if (result == FTUEActivationResult::Succeeded) {
            StartedSequence(*best);
            return;
        }
        // Passes false because this loop goes on to the next candidate itself.
        HandleSequenceActivationResult(*best, result, false);
    }
}

// Succeeded means that the sequence is still running, so there is nothing to close. Each other
// result ends it, and a failure is also completed by force.
void FTUESettingsManager::HandleSequenceActivationResult(Sequence& sequence, FTUEActivationResult result,
                                                         bool shouldRecheckAllSequences) {
    if (result == FTUEActivationResult::Succeeded) {
        return;
    }
    if (result == FTUEActivationResult::Failed) {
        sequence.ForceComplete();
    }
    // Tested after ForceComplete, since the completion may be what brings the sequence to its
    // limit.
    if (!CanRunAgain(sequence)) {
        RemoveListeningSequence(sequence);
    }
    if (shouldRecheckAllSequences) {
        // May start the next sequence at once, in which case its started event goes out before the
        // completed event of this one.
        CheckSequencesForActivation(std::nullopt);
    }
    Broadcast(kCompletedEvent);
}

// A purchase ends the active sequence by force. The flag makes sure that the sequences are checked
// again once the purchase is over, even if no event came in meanwhile.
void FTUESettingsManager::Update() {
    if (InPurchaseFlow()) {
        if (Sequence* sequence = activeSequence) {
            sequence->ForceComplete();
            if (!CanRunAgain(*sequence)) {
                RemoveListeningSequence(*sequence);
            }
            activeSequence = nullptr;
            receivedFTUEEventsDuringPurchase = true;
        }
    } else if (receivedFTUEEventsDuringPurchase) {
        // Cleared before the check, so that the check can set it again if a purchase begins.
        receivedFTUEEventsDuringPurchase = false;
        CheckSequencesForActivation(std::nullopt);
    }
}

// For a sequence that fails after its activation had already succeeded. It restores the state of
// an event being handled, so that the sequences tried before this one are not tried again.
void FTUESettingsManager::ActiveSequenceDelayedFailure() {
    Sequence* sequence = activeSequence;
    if (!sequence) {
        return;
    }
    // Makes events raised below count as nested, which keeps them from clearing the restored list.
    handlingEvent = true;
    if (const auto& before = sequence->GetSequencesActivatedInStackPriorToThisOne()) {
        sequencesActivatedInStack = *before;
    }
    activeSequence = nullptr;
    HandleSequenceActivationResult(*sequence, FTUEActivationResult::Failed, true);
    handlingEvent = false;
    sequencesActivatedInStack.clear();
}

// Ends the active sequence quietly: unlike HandleSequenceActivationResult, it neither broadcasts
// the completed event nor looks for a successor.
void FTUESettingsManager::ForceExitCurrentFTUESequence(bool /*warnIfNoActiveSequence*/) {
    Sequence* sequence = activeSequence;
    if (!sequence) {
        return;
    }
    sequence->ForceComplete();
    if (!CanRunAgain(*sequence)) {
        RemoveListeningSequence(*sequence);
    }
    activeSequence = nullptr;
}

void FTUESettingsManager::ForceActivateFTUESequence(std::string_view id, bool forceNoRequirement) {
    Sequence* sequence = GetSequence(id);
    if (!sequence) {
        return;
    }
    const FTUEActivationResult result = sequence->Activate(sequencesActivatedInStack);
    if (forceNoRequirement || result == FTUEActivationResult::Succeeded) {
        StartedSequence(*sequence);
    }
    HandleSequenceActivationResult(*sequence, result, false);
}

// --- Skipping ---

void FTUESettingsManager::ForceCompleteToLimit(Sequence& sequence) {
    for (int run = 0; run < sequence.maxRepeats; ++run) {
        sequence.ForceComplete();
    }
}

void FTUESettingsManager::CompleteFirstMissions(bool withRewards) {
    MissionManager* missions = MissionManager::GetInstance();
    if (!missions) {
        return;
    }
    missions->RecursivelyCompleteMission(settings().GetFirstMissionId(), withRewards);
    for (const std::string& mission : settings().GetFirstChapterMissionIDs()) {
        missions->RecursivelyCompleteMission(mission, withRewards);
    }
}

// Adds to the stored counts instead of setting them, so a count of 4 level-ups becomes 14. The
// loop then gives listeners back to the sequences that can still run, as both callers have cleared
// the lists.
void FTUESettingsManager::AddSkippedCounts() {
    PersistedCountManager::IncrementCountById("AbilityTrainedAnyRarity", 1);
    PersistedCountManager::IncrementCountById("CharacterLeveledUpAnyRarity", 10);
    for (const std::shared_ptr<Sequence>& sequence : Sequences()) {
        UpdateListenerStatus(Deref(sequence.get()));
    }
}

void FTUESettingsManager::SkipFullFTUE() {
    // Emptied first, so that nothing done during the skip can start a sequence from the lists.
    listeningSequences.clear();
    allListeningSequences.clear();
    ForceExitCurrentFTUESequence(false);
    for (const std::shared_ptr<Sequence>& sequence : Sequences()) {
        // Sequences that repeat without end have no limit to be completed to, so they stay
        // available.
        if (Deref(sequence.get()).maxRepeats != Sequence::InfiniteRepeats) {
            ForceCompleteToLimit(*sequence);
        }
    }
    CompleteFirstMissions(true);
    PlayerData& player = CurrentPlayer();
    for (int feature = 0; feature <= kLastFeatureUnlockedBySkip; ++feature) {
        player.UnlockFeature(static_cast<KelmFeature>(feature));
    }
    AddSkippedCounts();
}

void FTUESettingsManager::CheatSkipToNewPlayerEvent() {
    PlayerData& player = CurrentPlayer();
    // Does nothing for a player who is already in the event or for whom the event is hidden.
    if (player.IsInNewPlayerEvent() || GameCondition::EvaluateAll(settings().newPlayerEventHideConditions)) {
        return;
    }
    listeningSequences.clear();
    allListeningSequences.clear();
    ForceExitCurrentFTUESequence(false);
    for (const std::string_view id : kNewPlayerEventSequences) {
        if (Sequence* sequence = GetSequence(id)) {
            ForceCompleteToLimit(*sequence);
        }
    }
    // Gives no rewards, unlike the full skip.
    CompleteFirstMissions(false);
    // Takes the features from the configured table and not from a range of numbers, so a feature
    // without an entry stays as it is.
    for (const auto& [feature, definition] : Deref(GlobalCacheManager::Data().featureUnlockData).data) {
        if (std::ranges::find(kLeftLockedBySkipToNewPlayerEvent, feature) == kLeftLockedBySkipToNewPlayerEvent.end()) {
            player.UnlockFeature(feature);
        }
    }
    AddSkippedCounts();
}

// --- Developer commands ---

void FTUESettingsManager::CheatForceStartFTUESequence(std::string id) {
    Sequence* sequence = GetSequence(id);
    if (!sequence) {
        return;
    }
    ForceExitCurrentFTUESequence(false);
    // Passes a set with just this sequence and leaves the shared list alone.
    const FTUEActivationResult result = sequence->Activate({sequence});
    // Returns at once on success, so the broadcast below is the only one in that case.
    HandleSequenceActivationResult(*sequence, result, false);
    if (result == FTUEActivationResult::Succeeded) {
        StartedSequence(*sequence);
    }
}

void FTUESettingsManager::CheatSetFTUESequenceCompletionCount(std::string id, int count) {
    if (Sequence* sequence = GetSequence(id)) {
        FTUEPlayerDataManager::SetSequenceCompletionCount(id, count);
        UpdateListenerStatus(*sequence);
    }
}

void FTUESettingsManager::CheatCompleteFTUESequence(std::string id) {
    if (const Sequence* sequence = GetSequence(id)) {
        // The limit is read through the sequence, which does not depend on id, so id can be moved
        // into the call.
        CheatSetFTUESequenceCompletionCount(std::move(id), sequence->maxRepeats);
    }
}

void FTUESettingsManager::CheatResetFTUESequenceProgress(std::string id) {
    // With its count back at zero the sequence may listen again, and it can start straight away if
    // its conditions hold.
    CheatSetFTUESequenceCompletionCount(std::move(id), 0);
}

}  // namespace tsr
