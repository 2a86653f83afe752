/*
 * Carries a quest from its content fields through unlocking, progress and completion to the payout
 * of its rewards. Setup attaches the player's status and makes the unlock conditions live;
 * activation then tests for completion, and Claim pays out. Progress and claims are written
 * through QuestManager, keyed by quest type and id, after which questStatus is fetched again so
 * that later reads see the change. Event quests are also tied to a timed run, whose guid decides
 * whether a stored status still counts. Quests refer to one another by raw pointers in observer
 * and source lists, and new content can be copied over a quest without touching its status.
 */
#include "triggers/quests/quest_data.h"

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/quest_records.h"
#include "content/records/script_events.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "services/analytics/analytics_events.h"
#include "triggers/game_condition_manager.h"
#include "triggers/quest_manager.h"

namespace tsr {

TSR_ENUM(QuestCompletionType, CompleteAndClaimQuests, CountEventsWhileRunning, GainTotalSupportLevels, EnterChapter,
         HaveCharacterOfLevel, HaveCharacterOfRarity, MissionCompleted, ReachPlayerLevel, ReferencePersistedCount,
         ViewAP, ViewEnemyAbilities, ViewLeaderboardPosition, ViewProgressionRewards);

// These eleven fields are the ones that come from content, and CopyBaseFrom copies the same set. A
// field added here needs a line there too, or an in-place content update leaves its old value
// standing. Run-time state such as the status, the active flag and the timed group is not
// registered.
TSR_TYPE(QuestData) {
    type.Polymorphic();
    TSR_FIELD(descriptionToken).Key("DescriptionToken");
    TSR_FIELD(forceDisabled).Key("ForceDisabled");
    TSR_FIELD(hideOnClaim).Key("HideOnClaim");
    TSR_FIELD(FTUE);
    TSR_FIELD(tags).Key("Tags");
    TSR_FIELD(sortPriorityCategory).Key("SortPriorityCategory");
    TSR_FIELD(sortPriorityValue).Key("SortPriorityValue");
    TSR_FIELD(unlockConditions).Key("UnlockConditions");
    TSR_FIELD(usePluralLocTokenWhenPlural).Key("UsePluralLocTokenWhenPlural").Default(1);
    TSR_FIELD(rewards).Key("Rewards");
    TSR_FIELD(isChoice).Key("IsChoice");
}

TSR_TYPE(QuestDataHolder) {
    TSR_FIELD(DailyQuestData);
    TSR_FIELD(EventQuestData);
    TSR_FIELD(PermanentQuestData);
    TSR_FIELD(dailyQuestConfig);
    TSR_FIELD(questSettings);
}

namespace {

// A condition that content gave with the wrong class, or of a kind without a factory, never holds.
bool Holds(const RefPointer<GameCondition>& condition) {
    return condition && condition->Evaluate();
}

}  // namespace

// --- Set-up and status ---

void QuestData::Setup(QuestType type, const std::string& questId) {
    // Type and id go in first because the status lookup below is keyed by both.
    questType = type;
    id = questId;
    InitializeFromPlayerData(false);
    // A quest without conditions gets an empty list, so the loop below can dereference it. An
    // empty list counts as met.
    if (!unlockConditions) {
        unlockConditions.emplace();
    }
    // Each entry is replaced where it stands. One that cannot be made live stays in the list as
    // null, and a null entry never holds, so the quest stays locked rather than losing a
    // requirement.
    for (RefPointer<GameCondition>& condition : *unlockConditions) {
        condition = BuildQuestConditionFromData(condition);
    }
}

RefPointer<GameCondition> QuestData::BuildQuestConditionFromData(const RefPointer<GameCondition>& data) const {
    RefPointer<GameCondition> condition = GameConditionManager::Create(data);
    // An entry that was already null in the content passes through without a log line; the error
    // is for data that was present but gave no live condition.
    if (!data.IsNull() && condition.IsNull()) {
        Log::Error("QuestData::Setup - quest {} has an unlock condition that cannot be made live", id);
    }
    return condition;
}

void QuestData::InitializeFromPlayerData(bool savesProgress) {
    questStatus = QuestManager::InitAndReturnQuestProgress(questType, id, savesProgress);
}

void QuestData::UpdateStatusFromPersistance() {
    questStatus = QuestManager::GetQuestProgress(questType, id);
}

// The figure in the player's status, not the live count from GetCurrentProgress. The two can
// differ: a quest that does not save its progress is completed with 0 stored.
int QuestData::StoredProgress() const {
    return Deref(questStatus).Progress;
}

const GameConditionList& QuestData::GetUnlockConditions() const {
    // Returned by reference, so the empty list has to outlive the call.
    static const GameConditionList kNone;
    return unlockConditions ? *unlockConditions : kNone;
}

bool QuestData::IsComplete() const {
    return Deref(questStatus).Complete;
}

bool QuestData::IsClaimed() const {
    return Deref(questStatus).RewardsClaimed;
}

std::optional<QuestPermanentRecord> QuestData::GetPermanentRecord() const {
    return QuestManager::GetPermanentRecord(questType, id);
}

// --- Activation and progress ---

void QuestData::ActivateQuest() {
    // Set before the check, since the check can complete the quest at once and reach
    // DeactivateQuest. Set afterwards, it would leave a quest that has just completed marked
    // active.
    active = true;
    CheckIfComplete();
}

bool QuestData::MeetsUnlockConditions() const {
    // By index: a condition may run game code.
    const GameConditionList& conditions = GetUnlockConditions();
    // Stops at the first condition that fails, so later ones are not evaluated. With no conditions
    // the loop is skipped and the quest counts as unlocked.
    for (size_t i = 0; i < conditions.size(); ++i) {
        if (!Holds(At(conditions, i))) {
            return false;
        }
    }
    return true;
}

void QuestData::ActivateIfUnlockConditionsMet() {
    if (MeetsUnlockConditions()) {
        ActivateQuest();
    }
}

void QuestData::DeactivateIfUnlockConditionsNotMet() {
    if (!MeetsUnlockConditions()) {
        DeactivateQuest();
    }
}

void QuestData::CheckIfComplete() {
    const int current = GetCurrentProgress();
    if (!IsComplete() && current >= GetTargetProgress()) {
        // Progress past the target is stored as it is, not cut back. With a target of 5 and a
        // count of 7, a quest that saves progress stores 7, and one that does not stores 0; both
        // are marked complete.
        UpdateProgress(Deref(questStatus).SavesProgress ? current : 0, true);
    }
}

void QuestData::UpdateProgress(int newProgress, bool complete) {
    // Read before the write, because the refreshed status below can no longer tell a fresh
    // completion from an old one.
    const bool wasComplete = IsComplete();
    QuestManager::UpdateQuestProgress(questType, id, newProgress, complete);
    UpdateStatusFromPersistance();
    // Runs on the step from incomplete to complete, not on later updates of a quest that was
    // complete already.
    if (!wasComplete && complete && questType == QuestType::Event && timedQuestGroup) {
        QuestManager::SaveTimedQuestGroupForGracePeriod(*this, Deref(questStatus).SavesProgress);
    }
    // Tests the refreshed status, not the argument, so what the manager recorded decides.
    // Listeners are told after the deactivation.
    if (IsComplete()) {
        DeactivateQuest();
        UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnQuestClaimableScriptEvent);
    }
    UIManager::BroadcastEvent("OnQuestProgress");
}

// True if at least one unlock condition lists the event. Null conditions are passed over here,
// although they block unlocking.
bool QuestData::RecheckConditionsOnQuestEvent(std::string_view eventId) const {
    return std::ranges::any_of(GetUnlockConditions(), [&](const RefPointer<GameCondition>& condition) {
        return condition && std::ranges::find(condition->GetRecheckConditionEventSet(), eventId) !=
                                condition->GetRecheckConditionEventSet().end();
    });
}

// --- Rewards ---

std::vector<QuestReward> QuestData::GetRewards() const {
    // Joins the lists in the map's order. For a quest with a choice this gives every option, not
    // the picked one.
    std::vector<QuestReward> all;
    if (rewards) {
        for (const auto& [key, list] : *rewards) {
            all.insert(all.end(), list.begin(), list.end());
        }
    }
    return all;
}

std::vector<QuestReward> QuestData::Claim(int choice) {
    // A choice that no list has would mark the quest claimed and grant nothing: refuse it before anything changes.
    bool choiceExists = choice == -1;
    // A choice is an index into the lists, and -1 means everything. With lists of 3 and 1 rewards,
    // choice 2 is accepted because the first list has it, while choice 3 is refused. A quest
    // without rewards accepts -1 alone.
    if (rewards && choice >= 0) {
        for (const auto& [key, list] : *rewards) {
            choiceExists = choiceExists || choice < static_cast<int>(list.size());
        }
    }
    // An event's quest is claimed until the grace after its run's end, by the clock its header counts down by: a claim
    // made later, from a quest screen left open, pays nothing.
    const bool graceOver = questType == QuestType::Event && timedQuestGroup &&
                           GameClient::GetServerTimeOnDeviceClock() >
                               timedQuestGroup->endsAt + QuestManager::GetEventQuestClaimGracePeriod();
    // MarkQuestClaimed stands last because it changes the player's data: the tests before it must
    // all pass first. If it returns false, nothing is granted.
    if (!choiceExists || graceOver || IsClaimed() || !IsComplete() || !QuestManager::MarkQuestClaimed(questType, id)) {
        return {};
    }
    // Refreshed before the broadcast, so that listeners asking this quest see the status after the
    // claim.
    UpdateStatusFromPersistance();
    UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnQuestCompleteScriptEvent, {id});
    const std::optional<QuestPermanentRecord> record = GetPermanentRecord();
    AnalyticsEvents::OnQuestCompleted({
        .quest_name = id,
        .quest_type = EnumName(questType),
        .quest_available_times = record ? record->CreatedCount : 0,
        .quest_completed_times = record ? record->ClaimedCount : 0,
        .quest_daily_slot = questType == QuestType::Daily ? std::optional(permanentDailySlot) : std::nullopt,
    });
    std::vector<QuestReward> granted;
    if (rewards) {
        for (const auto& [key, list] : *rewards) {
            for (size_t i = 0; i < list.size(); ++i) {
                // The index applies to each list separately. With lists of 3 and 1 rewards, choice
                // 0 grants two rewards and choice 2 grants one, as the second list has no such
                // entry.
                if (choice == -1 || static_cast<int>(i) == choice) {
                    granted.push_back(list[i].Claim(id));
                }
            }
        }
    }
    if (choice >= 0) {
        claimedChoice = choice;
    }
    // Comes after the grants and the recorded choice, so the save attempt can take in the whole
    // claim.
    QuestManager::AttemptSave();
    return granted;
}

// --- What the quest screen shows ---

bool QuestData::IsVisible() const {
    const bool conditionsHold = MeetsUnlockConditions();
    // Unmet conditions hide permanent and event quests but not daily ones, which go on to the
    // general rule at the end.
    if (!conditionsHold && questType != QuestType::Daily) {
        return false;
    }
    if (conditionsHold && questType == QuestType::Event) {
        if (!timedQuestGroup) {
            return false;
        }
        const DateTime now = Clock::UtcNow();
        if (now > timedQuestGroup->endsAt &&
            now <= timedQuestGroup->endsAt + QuestManager::GetEventQuestClaimGracePeriod()) {
            return IsComplete() && !IsClaimed();
        }
    }
    // hideOnClaim covers more than claimed quests: with it set, an inactive quest that is not
    // complete is hidden too. Without it, a quest that gets this far is shown.
    return active || (IsComplete() && !IsClaimed()) || !hideOnClaim;
}

std::string QuestData::GetDescription() const {
    std::string token = descriptionToken.ToString();
    const int target = GetTargetProgress();
    // With a target of 1 the token is used as it stands; with 5 it gets the suffix, unless the
    // quest's content turns this off.
    if (target >= 2 && usePluralLocTokenWhenPlural) {
        token += "_Plural";
    }
    const PlayerData* player = CurrentPlayerOrNull();
    return LocalizationManager::LocalizeAndReplace(token, "${TargetAmount}", std::to_string(target),
                                                   PlayerData::kPlayerNameReplaceKey,
                                                   player ? player->GetName() : std::string());
}

bool QuestData::HasTag(std::string_view tag) const {
    return std::ranges::find(tags, HString(tag)) != tags.end();
}

std::optional<int> QuestData::GetMinLevel() const {
    std::optional<int> level;
    for (const RefPointer<GameCondition>& condition : GetUnlockConditions()) {
        if (const std::optional<int> minimum = condition ? condition->GetMinLevel() : std::nullopt) {
            // All conditions must hold, so the highest minimum counts: 5 and 12 give 12. The first
            // one found is compared with itself, and without any the result stays empty.
            level = std::max(level.value_or(*minimum), *minimum);
        }
    }
    return level;
}

std::optional<int> QuestData::GetMaxLevel() const {
    std::optional<int> level;
    for (const RefPointer<GameCondition>& condition : GetUnlockConditions()) {
        if (const std::optional<int> maximum = condition ? condition->GetMaxLevel() : std::nullopt) {
            // The mirror of GetMinLevel: the lowest maximum counts, so 30 and 20 give 20.
            level = std::min(level.value_or(*maximum), *maximum);
        }
    }
    return level;
}

bool QuestData::CheckQuestConditionsBeforeInitialization(const std::string&, QuestType, GameConditionList& conditions) {
    for (RefPointer<GameCondition>& condition : conditions) {
        if (!condition.IsNull()) {
            // Replaces the caller's entry with the live condition. As the loop ends at the first
            // failure, entries after it are still in the form they came in.
            condition = GameConditionManager::Create(condition);
        }
        if (!Holds(condition)) {
            return false;
        }
    }
    return true;
}

bool QuestData::CheckQuestConditionsBeforeInitialization(const std::string& questId, QuestType type, QuestData& quest) {
    if (!quest.unlockConditions) {
        quest.unlockConditions.emplace();
    }
    return CheckQuestConditionsBeforeInitialization(questId, type, *quest.unlockConditions);
}

// --- Timed groups ---

void QuestData::CheckForTimedQuestGroupExpiration() {
    if (!timedQuestGroup) {
        return;
    }
    const std::string& recorded = Deref(questStatus).TimedQuestGroupGuid;
    // A different guid means the status was earned in another run, so it is reset. An empty one
    // means no run was recorded yet: the status is kept and just stamped with the current guid
    // below.
    if (!recorded.empty() && timedQuestGroup->guid != recorded) {
        questStatus = QuestManager::ResetQuestProgress(questType, id, questStatus->SavesProgress);
    }
    // Reads the status anew, as the reset may have replaced it; the reference taken above must not
    // be used from here on.
    if (Deref(questStatus).TimedQuestGroupGuid != timedQuestGroup->guid) {
        QuestManager::UpdateQuestTimedQuestGroupGuid(questType, id, timedQuestGroup->guid);
    }
    // The save keeps each run that the player has had quests of, a save of an older game's too, so that a start with
    // the clock set back keeps the run with its statuses and knows that the runs before it are over for this player.
    QuestManager::SaveTimedQuestGroupForGracePeriod(*this, Deref(questStatus).SavesProgress);
}

// --- Observation ---

void QuestData::ClearQuestObservationData() {
    // Empties this quest's own two lists and tells no other quest. To withdraw from the quests it
    // observes, StopObservingAllObservedQuests has to run while the sources are still listed.
    eventQuestProgressObservers.clear();
    eventQuestProgressSources.clear();
}

void QuestData::GenerateObservationSet(const QuestTable& allQuests, std::vector<QuestData*>& questsFoundSoFar) {
    // Ends the walk at a quest that is already in the list, so quests whose conditions lead back
    // to each other do not recurse forever. The quest does not add itself; adding is left to the
    // conditions.
    if (std::ranges::find(questsFoundSoFar, this) != questsFoundSoFar.end()) {
        return;
    }
    for (const RefPointer<GameCondition>& condition : GetUnlockConditions()) {
        if (condition) {
            condition->GenerateObservationSet(allQuests, questsFoundSoFar);
        }
    }
}

void QuestData::GenerateAndApplyObservationSet(const QuestTable& allQuests) {
    // The sources found are kept as a member because StopObservingAllObservedQuests later needs
    // the same list to undo these marks.
    GenerateObservationSet(allQuests, eventQuestProgressSources);
    for (QuestData* source : eventQuestProgressSources) {
        source->MarkThisQuestObservedBy(this);
    }
}

void QuestData::MarkThisQuestObservedBy(QuestData* observer) {
    const auto found = std::ranges::find(eventQuestProgressObservers, observer, &std::pair<QuestData*, int>::first);
    if (found == eventQuestProgressObservers.end()) {
        eventQuestProgressObservers.emplace_back(observer, 1);
    } else {
        // Marks are counted: an observer marked twice stands once with a count of 2 and needs two
        // clears before it is gone.
        ++found->second;
    }
}

void QuestData::ClearThisQuestObservedBy(QuestData* observer) {
    const auto found = std::ranges::find(eventQuestProgressObservers, observer, &std::pair<QuestData*, int>::first);
    // The count drops only if the observer is found, so clearing an unknown one does nothing. A
    // count of 2 becomes 1 and stays; 1 becomes 0 and the entry is erased.
    if (found != eventQuestProgressObservers.end() && --found->second < 1) {
        eventQuestProgressObservers.erase(found);
    }
}

void QuestData::StopObservingAllObservedQuests() {
    for (QuestData* source : eventQuestProgressSources) {
        source->ClearThisQuestObservedBy(this);
    }
    eventQuestProgressSources.clear();
}

// --- Copying content in place ---

bool QuestData::PolymorphicCopyFrom(const QuestData& other) {
    return CopyBaseFrom(other);
}

bool QuestData::CopyBaseFrom(const QuestData& other) {
    // Checked before the first assignment, so a false result means that this quest is unchanged.
    if (Type() != other.Type()) {
        Log::Info("Detected Update in Polymorphic class: {} != {}", EnumName(Type()), EnumName(other.Type()));
        return false;
    }
    descriptionToken = other.descriptionToken;
    forceDisabled = other.forceDisabled;
    hideOnClaim = other.hideOnClaim;
    FTUE = other.FTUE;
    tags = other.tags;
    sortPriorityCategory = other.sortPriorityCategory;
    sortPriorityValue = other.sortPriorityValue;
    ICopyableExtensions::PolymorphicCopyFrom(unlockConditions, other.unlockConditions);
    usePluralLocTokenWhenPlural = other.usePluralLocTokenWhenPlural;
    rewards = other.rewards;
    isChoice = other.isChoice;
    return true;
}

// --- The holder ---

void QuestDataHolder::CopyFrom(const QuestDataHolder& other) {
    ICopyableExtensions::PolymorphicCopyFrom(DailyQuestData, other.DailyQuestData);
    ICopyableExtensions::PolymorphicCopyFrom(EventQuestData, other.EventQuestData);
    ICopyableExtensions::PolymorphicCopyFrom(PermanentQuestData, other.PermanentQuestData);
}

// Points into this holder, so the result must not outlive it. Other quest types give null, which
// callers have to test for.
const QuestDataHolder::Templates* QuestDataHolder::GetTemplates(QuestType type) const {
    switch (type) {
        case QuestType::Daily: return &DailyQuestData;
        case QuestType::Event: return &EventQuestData;
        case QuestType::Permanent: return &PermanentQuestData;
        default: return nullptr;
    }
}

}  // namespace tsr
