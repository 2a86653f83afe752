/*
 * Loads the quest content, turns its templates into live quests once the player's record is ready,
 * and keeps them current through script events and a check each frame. StartLoading fetches the
 * holder, LoadQuestData starts Init, and Init fills the tables before isLoaded lets Update work.
 * Live quests sit in a permanent, a daily and an event table in one shared state object, next to
 * indexes from an event id to the quests whose unlock conditions depend on it. Progress and claims
 * live in the player's record, and updates to them are followed by a save attempt that waits while
 * a battle runs.
 */
#include "triggers/quest_manager.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "battle/flow/battle_flow.h"
#include "content/records/script_events.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/json/serializer.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/text/unicode.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "triggers/feature_unlock_manager.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/quest_manager_state.h"
#include "triggers/quests/quest_kinds.h"

namespace tsr {

TSR_ENUM(TimedQuestGroupState, Running, GracePeriod);

TSR_TYPE(QuestManager, Component) {
    TSR_FIELD(questHolderAddressable);
}

// --- The class's state ---

QuestManagerState& QuestManagerState::Get() {
    // Created on first use and never deleted, so code that runs while other statics are being
    // destroyed can still reach the tables.
    static QuestManagerState& state = *new QuestManagerState;
    return state;
}

QuestTable& QuestManager::PlayerPermanentQuestData() {
    return QuestManagerState::Get().permanentQuests;
}

QuestTable& QuestManager::PlayerDailyQuestData() {
    return QuestManagerState::Get().dailyQuests;
}

QuestTable& QuestManager::PlayerEventQuestData() {
    return QuestManagerState::Get().eventQuests;
}

// Adds one entry for each pair of condition and event. A quest with two conditions that both name
// the same event is therefore listed twice under it.
void QuestManagerState::AddToIndex(RecheckIndex& index, const std::shared_ptr<QuestData>& quest) {
    for (const RefPointer<GameCondition>& condition : quest->GetUnlockConditions()) {
        if (condition) {
            for (const std::string& eventId : condition->GetRecheckConditionEventSet()) {
                index[eventId].push_back(quest);
            }
        }
    }
}

// Undoes AddToIndex by walking the same conditions and erasing one entry per pair. The conditions
// must still name the same events as when the quest was added, or entries stay behind and keep the
// quest alive.
void QuestManagerState::RemoveFromIndex(RecheckIndex& index, const QuestData& quest) {
    for (const RefPointer<GameCondition>& condition : quest.GetUnlockConditions()) {
        if (!condition) {
            continue;
        }
        for (const std::string& eventId : condition->GetRecheckConditionEventSet()) {
            const auto list = index.find(eventId);
            if (list == index.end()) {
                continue;
            }
            // Matches by address, so another quest object with the same id keeps its entry.
            const auto at = std::ranges::find_if(
                list->second, [&](const std::shared_ptr<QuestData>& listed) { return listed.get() == &quest; });
            if (at != list->second.end()) {
                list->second.erase(at);
            }
        }
    }
}

// The copied shared pointers let a caller activate or complete quests while it loops: the table
// may change, and no quest in the list is destroyed meanwhile.
std::vector<std::shared_ptr<QuestData>> QuestManagerState::Snapshot(const QuestTable& table) {
    std::vector<std::shared_ptr<QuestData>> quests;
    quests.reserve(static_cast<size_t>(table.Count()));
    for (const auto& [questId, quest] : table) {
        quests.push_back(quest);
    }
    return quests;
}

// Returns a copy, so a caller can loop over it while the index changes. An event that nothing
// depends on gives an empty list.
std::vector<std::shared_ptr<QuestData>> QuestManagerState::Listed(const RecheckIndex& index, std::string_view eventId) {
    const auto list = index.find(std::string(eventId));
    return list == index.end() ? std::vector<std::shared_ptr<QuestData>>() : list->second;
}

// --- Loading ---

void QuestManager::OnCreate() {
    ManagerBehaviour::OnCreate();
}

void QuestManager::OnDestroy() {
    // Init may still be waiting for the player's record, and it works on this manager's members,
    // so it must not resume after the manager is gone.
    setUp.Stop();
}

// The download makes up three quarters of the bar and Init the rest. With the download complete
// and Init at 0.8, this gives 0.75 + 0.25 * 0.8 = 0.95.
float QuestManager::LoadingProgress() const {
    if (isLoaded) {
        return 1;
    }
    const float download = downloadAddressableOp.IsValid() ? downloadAddressableOp.PercentComplete() : 0;
    return 0.75f * download + 0.25f * loadDataProgress;
}

void QuestManager::StartLoading() {
    downloadAddressableOp =
        AssetReferenceLoader::Load<QuestDataHolder>(questHolderAddressable, {this, &QuestManager::LoadQuestData});
}

// Clears the timed groups and, through isLoaded, stops the work in Update. The three quest tables
// keep their contents until Init clears them.
void QuestManager::ResetProgress() {
    QuestManagerState& state = QuestManagerState::Get();
    state.timedQuestGroups.Clear();
    state.timedQuestGroupStates.Clear();
    isLoaded = false;
}

void QuestManager::LoadQuestData(QuestDataHolder* holder) {
    if (!holder) {
        // Init is not started in this case, so the manager does not reach its loaded state.
        Log::Error("QuestManager::LoadQuestData - the quests could not be loaded");
        return;
    }
    questHolder = holder;
    // The grace period is kept in hours in content.
    questHolder->questSettings.EventQuestClaimGracePeriod =
        TimeSpan::FromHours(questHolder->questSettings.EventQuestClaimGracePeriodHours);
    setUp = StartRoutine(Init(false));
}

// Null until the manager exists and the holder has arrived, so callers have to check.
// GetEventQuestClaimGracePeriod turns that null into a period of zero.
const QuestSettings* QuestManager::GetQuestSettings() {
    const QuestManager* manager = GetInstance();
    return manager && manager->questHolder ? &manager->questHolder->questSettings : nullptr;
}

TimeSpan QuestManager::GetEventQuestClaimGracePeriod() {
    const QuestSettings* settings = GetQuestSettings();
    return settings ? settings->EventQuestClaimGracePeriod : TimeSpan::Zero();
}

Routine QuestManager::Init(bool wasHotReload) {
    loadDataProgress = 0;
    // Creating quests and pruning saved ones both need the player's record, so nothing is built
    // before it has loaded.
    while (!CurrentPlayerOrNull() || !CurrentPlayerOrNull()->IsLoaded()) {
        co_await NextFrame();
    }
    loadDataProgress = 0.15f;
    // Each index is cleared together with its table. It holds shared pointers of its own, so
    // leaving it would keep the old quests alive and let script events activate them.
    PlayerPermanentQuestData().Clear();
    QuestManagerState::Get().PlayerPermanentQuestRecheckConditionByEvent.clear();
    PlayerEventQuestData().Clear();
    QuestManagerState::Get().PlayerEventQuestRecheckConditionByEvent.clear();
    PlayerDailyQuestData().Clear();

    const QuestSettings& settings = Deref(questHolder).questSettings;
    // Tick compares against these two values, so only a status change after this point makes it
    // build quests again.
    lastEventQuestStatus = settings.GetQuestTypeStatus(QuestType::Event);
    lastPermamentQuestStatus = settings.GetQuestTypeStatus(QuestType::Permanent);
    if (lastPermamentQuestStatus == QuestTypeStatus::Available) {
        InitPermanentQuests();
    }
    loadDataProgress = 0.25f;
    if (settings.GetQuestTypeStatus(QuestType::Daily) == QuestTypeStatus::Available) {
        // Waits until the daily quests are restored, so the steps below, including the notices to
        // other managers, find them in place.
        co_await RestoreDailyQuests();
    }
    loadDataProgress = 0.8f;
    EventDispatcher::Subscribe(ScriptEventComparatorConstants::kOnTimedQuestDataReceived,
                               {this, &QuestManager::OnTimedQuestDataEvent});
    // The subscription covers data that arrives later, and this direct call handles what has been
    // received already.
    OnTimedQuestDataReceived();
    // Told only after the tables have been filled, so that both managers can look quests up as
    // soon as they hear of it.
    if (FeatureUnlockManager* unlocks = FeatureUnlockManager::GetInstance()) {
        unlocks->NotifyQuestsReady();
    }
    if (FTUESettingsManager* tutorials = FTUESettingsManager::GetInstance()) {
        tutorials->NotifyQuestsReady();
    }
    if (wasHotReload) {
        if (GameClient* client = GameClient::GetInstance()) {
            client->DoRefresh(true, false);
        }
    }
    // The key tables are built here, on the main thread, so that no change of the tables can overlap.
    PlayerPermanentQuestData().BuildKeyIndexTable();
    PlayerDailyQuestData().BuildKeyIndexTable();
    PlayerEventQuestData().BuildKeyIndexTable();
    loadDataProgress = 1;
    // Set last, because from here on Update runs Tick, which relies on the holder, the tables and
    // the remembered statuses.
    isLoaded = true;
}

void QuestManager::OnTimedQuestDataEvent(std::span<const Arg>) {
    OnTimedQuestDataReceived();
}

// Works in two passes. The first creates each quest, indexes it and checks whether it is complete;
// the second activates those that are not. By the time any unlock condition is evaluated for
// activation, the table holds all the quests and their completion has been checked.
void QuestManager::InitPermanentQuests() {
    QuestManagerState& state = QuestManagerState::Get();
    for (const auto& [hashedId, questTemplate] : Deref(questHolder).PermanentQuestData) {
        const std::string id = hashedId.ToString();
        if (IsQuestForceDisabled(QuestType::Permanent, id) || !questTemplate) {
            continue;
        }
        // The template object itself becomes the live quest, since the factory hands back the
        // pointer that it was given. A repeated call sets the same objects up again.
        const std::shared_ptr<QuestData> quest =
            CreateQuest(QuestType::Permanent, id, questTemplate->Type(), questTemplate.Value);
        if (!quest) {
            continue;
        }
        PlayerPermanentQuestData().Overwrite(id, quest);
        QuestManagerState::AddToIndex(state.PlayerPermanentQuestRecheckConditionByEvent, quest);
        quest->CheckIfComplete();
    }
    // Loops over a snapshot, because activating a quest may change the table.
    for (const std::shared_ptr<QuestData>& quest : QuestManagerState::Snapshot(PlayerPermanentQuestData())) {
        if (!quest->IsComplete()) {
            quest->ActivateIfUnlockConditionsMet();
        }
    }
    PlayerData& player = CurrentPlayer();
    // Drops saved progress whose id has no template any more. A quest that is merely disabled
    // still has its template, so its progress survives until it is enabled again. The keys are
    // copied because pruning changes the table.
    const std::vector<std::string> saved = player.permanentQuests.Keys().ToList();
    for (const std::string& id : saved) {
        if (!IsValidQuestId(QuestType::Permanent, id)) {
            player.PruneQuestData(QuestType::Permanent, id);
        }
    }
}

// --- The factory ---

namespace {

// Makes a factory that creates nothing: it returns the same quest if it is of class Kind or
// derived from it, and null otherwise. A null quest also gives null.
template <class Kind>
QuestManager::QuestFactoryDelegate Accepting() {
    return [](QuestType, const std::string&, std::shared_ptr<QuestData> quest) -> std::shared_ptr<QuestData> {
        return std::dynamic_pointer_cast<Kind>(quest) ? quest : nullptr;
    };
}

const std::unordered_map<QuestCompletionType, QuestManager::QuestFactoryDelegate>& QuestFactoryDelegateTable() {
    using enum QuestCompletionType;
    // Pairs each completion type with the class its quests must have, so a new type needs an entry
    // here before CreateQuest accepts it. The first entry writes tsr:: because the using enum
    // above brings in an enumerator with the same name as the class.
    static const std::unordered_map<QuestCompletionType, QuestManager::QuestFactoryDelegate> kTable = {
        {CompleteAndClaimQuests, Accepting<tsr::CompleteAndClaimQuests>()},
        {CountEventsWhileRunning, Accepting<CountEventsWhileRunningQuest>()},
        {GainTotalSupportLevels, Accepting<GainTotalSupportLevelsQuest>()},
        {EnterChapter, Accepting<EnterChapterQuest>()},
        {HaveCharacterOfLevel, Accepting<HaveCharacterOfLevelQuest>()},
        {HaveCharacterOfRarity, Accepting<HaveCharacterOfRarityQuest>()},
        {MissionCompleted, Accepting<MissionCompletedQuest>()},
        {ReachPlayerLevel, Accepting<ReachPlayerLevelQuest>()},
        {ReferencePersistedCount, Accepting<ReferencePersistedCountQuest>()},
        {ViewAP, Accepting<ViewAPQuest>()},
        {ViewEnemyAbilities, Accepting<ViewEnemyAbilitiesQuest>()},
        {ViewLeaderboardPosition, Accepting<ViewLeaderboardPositionQuest>()},
        {ViewProgressionRewards, Accepting<ViewProgressionRewardsQuest>()},
    };
    return kTable;
}

bool IsQuestType(QuestType type) {
    return type == QuestType::Daily || type == QuestType::Event || type == QuestType::Permanent;
}

}  // namespace

// Checks the template against its completion type and sets that same object up as the live quest.
// Callers that need the template left untouched use CreateQuestCopy. Null means that the quest has
// to be skipped, as InitPermanentQuests does.
std::shared_ptr<QuestData> QuestManager::CreateQuest(QuestType type, const std::string& questId,
                                                     QuestCompletionType completionType,
                                                     std::shared_ptr<QuestData> questTemplate) {
    const auto factory = QuestFactoryDelegateTable().find(completionType);
    if (factory == QuestFactoryDelegateTable().end()) {
        // A type without an entry in the table is passed over without a log line, unlike a class
        // that does not match.
        return nullptr;
    }
    std::shared_ptr<QuestData> quest = factory->second(type, questId, std::move(questTemplate));
    if (!quest) {
        Log::Error("QuestManager::CreateQuest - quest {} is not of the class of its kind", questId);
        return nullptr;
    }
    quest->Setup(type, questId);
    return quest;
}

std::shared_ptr<QuestData> QuestManager::CreateQuestCopy(QuestType type, const std::string& questId,
                                                         std::shared_ptr<QuestData> questTemplate) {
    // Written out and read back, the copy shares no condition or comparator with the template, which listen apart.
    const RefPointer<QuestData> source(std::move(questTemplate));
    const std::shared_ptr<QuestData> quest = engine::FromJson<RefPointer<QuestData>>(engine::ToJson(source)).Value;
    // The result must be of the same type as its source. This is checked before Setup, so a failed
    // copy is never tied to a quest id.
    if (!quest || quest->Type() != source->Type()) {
        Log::Error("QuestManager::CreateQuestCopy - quest {} could not be copied", questId);
        return nullptr;
    }
    quest->Setup(type, questId);
    return quest;
}

bool QuestManager::IsValidQuestId(QuestType type, std::string_view questId) const {
    const QuestDataHolder::Templates* templates = questHolder ? questHolder->GetTemplates(type) : nullptr;
    return templates && templates->ContainsKey(HString(questId));
}

// A type other than daily, event or permanent counts as not disabled. For those three, a missing
// holder, an unknown id or an empty template counts as disabled, so a caller can skip the quest
// without a lookup of its own.
bool QuestManager::IsQuestForceDisabled(QuestType type, std::string_view questId) const {
    if (!IsQuestType(type)) {
        return false;
    }
    const QuestDataHolder::Templates* templates = questHolder ? questHolder->GetTemplates(type) : nullptr;
    const RefPointer<QuestData>* found = templates ? templates->Lookup(HString(questId)) : nullptr;
    if (!found || !*found) {
        return true;
    }
    // Tutorial quests have a shared switch on top of their own flag, and either one is enough to
    // disable them.
    if ((*found)->FTUE && !FTUESettingsManager::GetEnableFTUEQuests()) {
        return true;
    }
    return (*found)->forceDisabled;
}

// --- Queries ---

std::shared_ptr<QuestData> QuestManager::GetQuest(QuestType type, std::string_view questId) {
    // Both a type without a table and an id that the table lacks give null.
    const QuestTable* table = GetAllQuests(type);
    const std::shared_ptr<QuestData>* quest = table ? table->Lookup(std::string(questId)) : nullptr;
    return quest ? *quest : nullptr;
}

// Returns the live table, not a copy, and null for any other type. Code that may change quests
// while looping should go through Snapshot.
QuestTable* QuestManager::GetAllQuests(QuestType type) {
    switch (type) {
        case QuestType::Daily: return &PlayerDailyQuestData();
        case QuestType::Event: return &PlayerEventQuestData();
        case QuestType::Permanent: return &PlayerPermanentQuestData();
        default: return nullptr;
    }
}

// The result runs through permanent, daily and event quests in that order and is not sorted;
// CompareQuestsForSorting supplies the display order.
std::vector<std::shared_ptr<QuestData>> QuestManager::GatherAllVisibleQuests() {
    std::vector<std::shared_ptr<QuestData>> visible;
    for (QuestTable* table : {&PlayerPermanentQuestData(), &PlayerDailyQuestData(), &PlayerEventQuestData()}) {
        for (const auto& [questId, quest] : *table) {
            if (quest->IsVisible()) {
                visible.push_back(quest);
            }
        }
    }
    return visible;
}

// Counts quests that are complete but not claimed, and only for types whose status is Available.
// Daily and permanent quests must also be visible, while event quests count either way. Two
// visible claimable daily quests and one hidden claimable permanent quest give 2.
int QuestManager::GetUnclaimedQuestCount() const {
    const QuestSettings& settings = Deref(questHolder).questSettings;
    const auto claimable = [](const QuestData& quest) { return quest.IsComplete() && !quest.IsClaimed(); };
    int count = 0;
    for (const QuestType type : {QuestType::Daily, QuestType::Permanent}) {
        if (settings.GetQuestTypeStatus(type) == QuestTypeStatus::Available) {
            for (const auto& [questId, quest] : *GetAllQuests(type)) {
                count += claimable(*quest) && quest->IsVisible() ? 1 : 0;
            }
        }
    }
    if (settings.GetQuestTypeStatus(QuestType::Event) == QuestTypeStatus::Available) {
        for (const auto& [questId, quest] : PlayerEventQuestData()) {
            count += claimable(*quest) ? 1 : 0;
        }
    }
    return count;
}

DateTime QuestManager::GetNextDailyQuestResetTime() {
    return CurrentPlayer().GetNextDailyQuestResetTime();
}

namespace {

// Earlier end first. Equal ends fall back to the guid, so two different groups keep a fixed order.
int CompareByExpirationTimeAscending(const TimedQuestGroup& x, const TimedQuestGroup& y) {
    if (x.endsAt != y.endsAt) {
        return x.endsAt < y.endsAt ? -1 : 1;
    }
    return x.guid.compare(y.guid);
}

// Finds the latest end among the group itself and the other groups that share its identifier and
// have a recorded state. If x ends on day 3 and another group of its identifier ends on day 10,
// the result for x is day 10, and x sorts after a y whose latest end is day 7.
DateTime MasterEnd(const TimedQuestGroup& group, const TimedQuestGroup& x, const TimedQuestGroup& y) {
    const QuestManagerState& state = QuestManagerState::Get();
    DateTime end = group.endsAt;
    for (const auto& [guid, other] : state.timedQuestGroups) {
        if (state.timedQuestGroupStates.ContainsKey(guid) && guid != x.guid && guid != y.guid &&
            other->groupIdentifier == group.groupIdentifier) {
            end = std::max(end, other->endsAt);
        }
    }
    return end;
}

int CompareByMasterExpirationTimeAscending(const TimedQuestGroup& x, const TimedQuestGroup& y) {
    if (x.groupIdentifier == y.groupIdentifier) {
        return 0;
    }
    const DateTime endX = MasterEnd(x, x, y);
    const DateTime endY = MasterEnd(y, x, y);
    if (endX != endY) {
        return endX < endY ? -1 : 1;
    }
    // Equal ends are settled by identifier, so quests of two different identifiers do not mix in
    // the list.
    return x.groupIdentifier.compare(y.groupIdentifier);
}

int Sign(bool aFirst) {
    return aFirst ? -1 : 1;
}

}  // namespace

// Negative puts a first. Quests outside events come before event quests, and event quests without
// a timed group before those with one. Groups are then ordered by the latest end of their
// identifier and by their own end. What remains is decided by claim state, priority, sort number
// and id, in that order.
int QuestManager::CompareQuestsForSorting(const QuestData& a, const QuestData& b) {
    const bool aEvent = a.GetQuestType() == QuestType::Event;
    const bool bEvent = b.GetQuestType() == QuestType::Event;
    if (aEvent != bEvent) {
        return Sign(bEvent);
    }
    if (aEvent) {
        const TimedQuestGroup* ga = a.GetTimedQuestGroup().get();
        const TimedQuestGroup* gb = b.GetTimedQuestGroup().get();
        // The negations turn the pointers into booleans, so this asks whether exactly one of the
        // quests has a group.
        if (!ga != !gb) {
            return Sign(!ga);
        }
        if (ga && gb) {
            if (ga->groupIdentifier != gb->groupIdentifier) {
                if (const int master = CompareByMasterExpirationTimeAscending(*ga, *gb)) {
                    return master;
                }
            }
            // Reached for groups with the same identifier, whose shared latest end cannot separate
            // them, so each group's own end decides.
            if (ga->guid != gb->guid) {
                if (const int expiry = CompareByExpirationTimeAscending(*ga, *gb)) {
                    return expiry;
                }
            }
        }
    }
    // Together with the next check this gives three bands: complete and waiting to be claimed,
    // then unfinished, then claimed.
    const bool aClaimable = a.IsComplete() && !a.IsClaimed();
    const bool bClaimable = b.IsComplete() && !b.IsClaimed();
    if (aClaimable != bClaimable) {
        return Sign(aClaimable);
    }
    if (a.IsClaimed() != b.IsClaimed()) {
        return Sign(!a.IsClaimed());
    }
    // Higher values come first here and for the sort number: priority 5 is listed before priority
    // 2.
    if (a.GetSortPriority() != b.GetSortPriority()) {
        return Sign(a.GetSortPriority() > b.GetSortPriority());
    }
    if (a.GetSortNum() != b.GetSortNum()) {
        return Sign(a.GetSortNum() > b.GetSortNum());
    }
    // The last resort for quests equal in everything above, so that their order does not depend on
    // where they stood before sorting.
    return engine::Collate(a.GetID(), b.GetID());
}

// --- Status operations ---

std::shared_ptr<QuestStatus> QuestManager::GetQuestProgress(QuestType type, const std::string& questId) {
    return CurrentPlayer().GetQuestProgress(type, questId);
}

std::shared_ptr<QuestStatus> QuestManager::InitAndReturnQuestProgress(QuestType type, const std::string& questId,
                                                                      bool savesProgress) {
    return CurrentPlayer().InitAndReturnQuestProgress(type, questId, savesProgress);
}

std::shared_ptr<QuestStatus> QuestManager::ResetQuestProgress(QuestType type, const std::string& questId,
                                                              bool savesProgress) {
    PlayerData& player = CurrentPlayer();
    if (type == QuestType::Event) {
        // Has to come before the prune, which removes the quest's saved data.
        KeepClaimOfEndedRun(questId);
    }
    player.PruneQuestData(type, questId);
    return player.InitAndReturnQuestProgress(type, questId, savesProgress);
}

// The save is attempted whatever the record answers, and that answer is passed back to the caller.
// The three methods below follow the same pattern.
bool QuestManager::UpdateQuestProgress(QuestType type, const std::string& questId, int progress, bool complete) {
    const bool updated = CurrentPlayer().UpdateQuestProgress(type, questId, progress, complete);
    AttemptSave();
    return updated;
}

bool QuestManager::UpdateQuestUniqueKeys(QuestType type, const std::string& questId,
                                         SerializableDictionary<int, SerializableDictionary<std::string, bool>> keys) {
    const bool updated = CurrentPlayer().UpdateQuestProgressUniqueKeys(type, questId, std::move(keys));
    AttemptSave();
    return updated;
}

bool QuestManager::UpdateQuestTimedQuestGroupGuid(QuestType type, const std::string& questId, std::string_view guid) {
    const bool updated = CurrentPlayer().MarkQuestTimedQuestGroupGuid(type, questId, guid);
    AttemptSave();
    return updated;
}

bool QuestManager::MarkQuestClaimed(QuestType type, const std::string& questId) {
    const bool marked = CurrentPlayer().MarkQuestClaimed(type, questId);
    AttemptSave();
    return marked;
}

// Stores the quest's group in the record without attempting a save, unlike the update methods
// above. The second argument is ignored.
void QuestManager::SaveTimedQuestGroupForGracePeriod(const QuestData& quest, bool) {
    CurrentPlayer().SaveTimedQuestGroup(quest.GetTimedQuestGroup());
}

std::optional<QuestPermanentRecord> QuestManager::GetPermanentRecord(QuestType type, const std::string& questId) {
    return CurrentPlayer().GetQuestPermanentRecord(type, questId);
}

// Saves only outside a battle or once the battle has ended. A change made during a battle stays in
// the player's record in memory, and a later attempt writes it.
void QuestManager::AttemptSave() {
    const BattleFlow* battle = BattleFlow::Current();
    if (!battle || battle->HasGameEnded()) {
        CurrentPlayer().SaveToSaveGame(0.5f);
    }
}

// --- Script events ---

void QuestManager::RecheckQuestConditionsForEvent(std::string_view eventId) {
    QuestManagerState& state = QuestManagerState::Get();
    for (const std::shared_ptr<QuestData>& quest :
         QuestManagerState::Listed(state.PlayerPermanentQuestRecheckConditionByEvent, eventId)) {
        // Checked at the moment of the visit, because a quest can be listed twice and the first
        // entry may have activated it already.
        if (!quest->IsActive() && !quest->IsComplete()) {
            quest->ActivateIfUnlockConditionsMet();
        }
    }
    for (const std::shared_ptr<QuestData>& quest :
         QuestManagerState::Listed(state.PlayerEventQuestRecheckConditionByEvent, eventId)) {
        // An event quest also needs a timed group, so one that is not tied to a group stays
        // inactive even if its conditions are met.
        if (!quest->IsActive() && !quest->IsComplete() && quest->GetTimedQuestGroup()) {
            quest->ActivateIfUnlockConditionsMet();
        }
    }
    for (const std::shared_ptr<QuestData>& quest : QuestManagerState::Snapshot(PlayerPermanentQuestData())) {
        if (quest->IsActive() && quest->RecheckCompletionOnQuestEvent(eventId)) {
            quest->DeactivateIfUnlockConditionsNotMet();
        }
    }
    for (const std::shared_ptr<QuestData>& quest : QuestManagerState::Snapshot(PlayerEventQuestData())) {
        if (quest->IsActive() && quest->GetTimedQuestGroup() && quest->RecheckCompletionOnQuestEvent(eventId)) {
            quest->DeactivateIfUnlockConditionsNotMet();
        }
    }
}

// Covers all three tables and asks each active, unfinished quest whether the event concerns it,
// since the indexes list unlock conditions only. Snapshots are used because completing one quest
// may change the tables.
void QuestManager::RecheckQuestCompletionForEvent(std::string_view eventId) {
    for (QuestTable* table : {&PlayerDailyQuestData(), &PlayerPermanentQuestData(), &PlayerEventQuestData()}) {
        for (const std::shared_ptr<QuestData>& quest : QuestManagerState::Snapshot(*table)) {
            if (quest->IsActive() && !quest->IsComplete() && quest->RecheckCompletionOnQuestEvent(eventId)) {
                quest->CheckIfComplete();
            }
        }
    }
}

// --- Each frame ---

void QuestManager::Update() {
    // Until Init has finished, the holder may be missing and the tables half filled.
    if (isLoaded) {
        Tick();
    }
}

void QuestManager::Tick() {
    CheckAndRefreshDailyQuests();
    const QuestSettings& settings = Deref(questHolder).questSettings;
    const QuestTypeStatus permanent = settings.GetQuestTypeStatus(QuestType::Permanent);
    if (permanent != lastPermamentQuestStatus) {
        // Quests are built when the status changes from something other than Available. A change
        // away from Available only records the new status and leaves the table as it is.
        if (lastPermamentQuestStatus != QuestTypeStatus::Available) {
            InitPermanentQuests();
        }
        lastPermamentQuestStatus = permanent;
    }
    const QuestTypeStatus event = settings.GetQuestTypeStatus(QuestType::Event);
    if (event != lastEventQuestStatus) {
        // The same rule for event quests, which are rebuilt from the timed data received so far.
        if (lastEventQuestStatus != QuestTypeStatus::Available) {
            OnTimedQuestDataReceived();
        }
        lastEventQuestStatus = event;
    }
    // A date still in year 1 means that no change is scheduled; without this check it would count
    // as long past and run the update every frame. The comparison uses server time, so the
    // device's clock does not decide when event quests change.
    if (nextEventQuestChange.Year() >= 2 && GameClient::GetCurrentServerTime() >= nextEventQuestChange) {
        UpdateEventQuestActiveStates(false);
        UpdateEventQuestTiming();
        // Sent last, so that screens reacting to it read quest states and timing that are already
        // updated.
        UIManager::BroadcastEvent("OnEventQuestUpdate");
    }
}

}  // namespace tsr
