/*
 * Drives event quests through the life of their timed groups. A list from the server is merged
 * with the groups in the player's save into the table of known groups; each known group is then
 * moved by the server clock from no state to running, to its grace period and back to no state,
 * and its quests are made live or dropped on the way. The live table and the recheck index are
 * changed together, so that script events do not reach dropped quests. A status belongs to one run
 * of a group: it sits under the quest's own id while that run holds it, and under an id made with
 * the run's guid while another does.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "core/collections/period_records.h"
#include "engine/base/checked.h"
#include "engine/base/sort.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "triggers/quest_manager.h"
#include "triggers/quest_manager_state.h"

namespace tsr {

namespace {

// Content ids must not contain this character, because the template id is cut off at its first
// occurrence. Quest q1 of run g7 is kept as q1@g7, which leads back to q1.
constexpr char kEndedRunSeparator = '@';

// Five minutes. An unlisted group counts as withdrawn only with more than this left to run; one
// nearer its end is left to run out, with its statuses and grace.
constexpr TimeSpan kWithdrawnGroupMargin = TimeSpan(300 * TimeSpan::kTicksPerSecond);

// Of each group's series, the runs whose grace has ended that the save keeps with their statuses, so that a clock set
// ahead and put right, or set back, finds each run that it stands in with what was played and claimed in it.
constexpr size_t kEndedRunsKept = 4;

DateTime GraceEnd(const TimedQuestGroup& group) {
    return group.endsAt + QuestManager::GetEventQuestClaimGracePeriod();
}

// UpdateEventQuestTiming starts from a default DateTime and takes a year below 2 to mean that no
// moment has been found yet.
bool IsUnset(DateTime time) {
    return time.Year() < 2;
}

bool Lists(const std::vector<std::string>& ids, std::string_view id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

// Returns null while content is not loaded, and for a template that is missing, null or
// force-disabled. The switch is tested by the template's id, so it also stops the quests kept
// under ended runs' ids.
std::shared_ptr<QuestData> QuestManager::MakeEventQuest(const std::string& questId) const {
    const std::string_view templateId = TemplateQuestId(questId);
    const RefPointer<QuestData>* questTemplate =
        questHolder ? questHolder->EventQuestData.Lookup(HString(templateId)) : nullptr;
    if (!questTemplate || !*questTemplate || IsQuestForceDisabled(QuestType::Event, templateId)) {
        return nullptr;
    }
    // An id with a run's guid in it gets a quest of its own, so that it can be live beside the
    // later run's quest of the same template.
    if (templateId != questId) {
        return CreateQuestCopy(QuestType::Event, questId, questTemplate->Value);
    }
    return CreateQuest(QuestType::Event, questId, (*questTemplate)->Type(), questTemplate->Value);
}

std::string QuestManager::EndedRunQuestId(std::string_view questId, std::string_view guid) {
    return std::string(questId) + kEndedRunSeparator + std::string(guid);
}

std::string_view QuestManager::TemplateQuestId(std::string_view questId) {
    // Without a separator, find gives npos and the whole id comes back. The result is a view into
    // the argument and must not outlive it.
    return questId.substr(0, questId.find(kEndedRunSeparator));
}

// False when nothing is live under the id, or when the live quest has no group, as with those that
// FinalizeEventQuestSet brings back: such a quest gives way to the run that asks.
bool QuestManager::HeldByAnotherGroup(std::string_view questId, std::string_view guid) {
    const std::shared_ptr<QuestData> live = GetQuest(QuestType::Event, questId);
    return live && live->GetTimedQuestGroup() && live->GetTimedQuestGroup()->guid != guid;
}

// Adds a second entry for the same status object and leaves the shared id's entry in place;
// TakeUpRunStatus prunes that one afterwards. A status with no group, or whose group is not saved,
// gets no second entry and is lost in that prune.
void QuestManager::KeepClaimOfEndedRun(const std::string& questId) {
    PlayerData& player = CurrentPlayer();
    const std::shared_ptr<QuestStatus>* found = player.eventQuests.Lookup(questId);
    const std::shared_ptr<QuestStatus> status = found ? *found : nullptr;
    if (!status || status->TimedQuestGroupGuid.empty()) {
        return;
    }
    const std::string guid = status->TimedQuestGroupGuid;
    if (!player.GetSavedTimedQuestGroups().ContainsKey(guid)) {
        return;
    }
    // Every status of the run is kept under its run's id, claimed or not, won or not: the run takes it up again when
    // the clock stands in it once more.
    std::shared_ptr<TimedQuestGroup> group = player.GetSavedTimedQuestGroup(guid);
    const std::string kept = EndedRunQuestId(questId, guid);
    player.eventQuests.Overwrite(kept, status);
    const QuestManager* manager = GetInstance();
    // A live quest is needed only for an unclaimed win whose group has already entered its grace.
    // For a group that has yet to enter it, ActivateGracePeriodQuests finds the kept status and
    // makes the quest then.
    if (!manager || !status->Complete || status->RewardsClaimed ||
        GameClient::GetCurrentServerTime() > GraceEnd(*group) ||
        GetTimedQuestGroupState(guid) != TimedQuestGroupState::GracePeriod) {
        return;
    }
    // The group is in its grace period already: its quest, which the later run's took the id of, lives on beside it.
    QuestManagerState& state = QuestManagerState::Get();
    // The known group is preferred to the saved one, so that the quest points at the object whose
    // state is being tracked.
    if (const std::shared_ptr<TimedQuestGroup>* known = state.timedQuestGroups.Lookup(guid); known && *known) {
        group = *known;
    }
    if (const std::shared_ptr<QuestData> quest = manager->MakeEventQuest(kept)) {
        PlayerEventQuestData().Overwrite(kept, quest);
        QuestManagerState::AddToIndex(state.PlayerEventQuestRecheckConditionByEvent, quest);
        quest->SetTimedQuestGroup(group);
    }
}

// Say q1 holds run A's status and run B starts: A's status moves to q1@A, q1 is pruned, and q1@B,
// if there is one, comes back as q1. A status without a guid, or with B's own, is not set aside.
void QuestManager::TakeUpRunStatus(const std::string& questId, const std::string& guid) {
    PlayerData& player = CurrentPlayer();
    const std::shared_ptr<QuestStatus>* shared = player.eventQuests.Lookup(questId);
    if (shared && *shared && !(*shared)->TimedQuestGroupGuid.empty() && (*shared)->TimedQuestGroupGuid != guid) {
        KeepClaimOfEndedRun(questId);
        player.PruneQuestData(QuestType::Event, questId);
    }
    const std::string own = EndedRunQuestId(questId, guid);
    const std::shared_ptr<QuestStatus>* kept = player.eventQuests.Lookup(own);
    if (!kept || !*kept) {
        return;
    }
    // Takes its own reference to the status, because the prune below drops the entry that it was
    // found through.
    const std::shared_ptr<QuestStatus> status = *kept;
    status->QuestId = questId;
    // The run's separate live quest has to go, or the status would be shown by two quests once the
    // shared id has it again.
    if (const std::shared_ptr<QuestData> quest = GetQuest(QuestType::Event, own)) {
        QuestManagerState::RemoveFromIndex(QuestManagerState::Get().PlayerEventQuestRecheckConditionByEvent, *quest);
        PlayerEventQuestData().Remove(own);
    }
    player.PruneQuestData(QuestType::Event, own);
    player.eventQuests.Overwrite(questId, status);
}

// Sorts the saved groups by series, lets each series drop its oldest ended runs, and removes
// whatever was dropped. With six ended runs in a series, two are removed.
void QuestManager::PruneEndedRuns() {
    PlayerData& player = CurrentPlayer();
    const DateTime now = GameClient::GetCurrentServerTime();
    SerializableDictionary<std::string, std::vector<std::shared_ptr<TimedQuestGroup>>> bySeries;
    for (const auto& [guid, group] : player.GetSavedTimedQuestGroups()) {
        if (group) {
            bySeries.GetOrAdd(group->groupIdentifier).push_back(group);
        }
    }
    // These references keep the groups alive while ForceRemoveTimedQuestGroup takes them out of
    // the save.
    std::vector<std::shared_ptr<TimedQuestGroup>> pruned;
    for (const auto& [series, runs] : bySeries) {
        std::vector<std::shared_ptr<TimedQuestGroup>> kept = runs;
        KeepNewestEndedPeriods(kept, kEndedRunsKept, now, [](const auto& group) { return GraceEnd(*group); });
        for (const std::shared_ptr<TimedQuestGroup>& group : runs) {
            if (std::ranges::find(kept, group) == kept.end()) {
                pruned.push_back(group);
            }
        }
    }
    for (const std::shared_ptr<TimedQuestGroup>& group : pruned) {
        ForceRemoveTimedQuestGroup(*group);
    }
}

std::optional<TimedQuestGroupState> QuestManager::GetTimedQuestGroupState(std::string_view guid) {
    const TimedQuestGroupState* state = QuestManagerState::Get().timedQuestGroupStates.Lookup(std::string(guid));
    return state ? std::optional(*state) : std::nullopt;
}

// --- The groups' states ---

void QuestManager::UpdateEventQuestActiveStates(bool forcePrune) {
    // Each known group makes at most one change of state here. The comparisons are strict, so a
    // running group at exactly its end, or at exactly the end of its grace, stays as it is until a
    // later pass.
    QuestManagerState& state = QuestManagerState::Get();
    const DateTime now = GameClient::GetCurrentServerTime();
    std::vector<std::shared_ptr<QuestData>> created;
    bool changed = false;
    const std::vector<std::string> guids = state.timedQuestGroups.Keys().ToList();
    for (const std::string& guid : guids) {
        const std::shared_ptr<TimedQuestGroup>* known = state.timedQuestGroups.Lookup(guid);
        if (!known || !*known) {
            continue;
        }
        const std::shared_ptr<TimedQuestGroup> group = *known;
        const DateTime graceEnd = GraceEnd(*group);
        const std::optional<TimedQuestGroupState> current = GetTimedQuestGroupState(guid);
        if (current == TimedQuestGroupState::Running) {
            if (now > group->endsAt && now < graceEnd) {
                // The quests must go before the new state is written, since
                // DeactivateQuestsInGroup does nothing for a group that is not running.
                DeactivateQuestsInGroup(guid, *group);
                ActivateGracePeriodQuests(group);
                state.timedQuestGroupStates.Overwrite(guid, TimedQuestGroupState::GracePeriod);
                changed = true;
            } else if (now > graceEnd) {
                // The clock jumped over the whole grace period, as after a long pause: with an end
                // at 12:00 and an hour of grace, a first pass at 13:05 lands here and no grace
                // quests are made.
                DeactivateQuestsInGroup(guid, *group);
                state.timedQuestGroupStates.Remove(guid);
                changed = true;
            }
        } else if (current == TimedQuestGroupState::GracePeriod) {
            if (now > graceEnd) {
                DeactivateGracePeriodQuests(*group);
                state.timedQuestGroupStates.Remove(guid);
                changed = true;
            }
        } else if (now > group->startsAt && now < group->endsAt) {
            for (const std::string& questId : group->quests) {
                // The run that the clock stands in plays its own statuses: those of another run that hold the id are
                // set aside under that run's id, and this run's own, set aside by another, are taken up again.
                if (!HeldByAnotherGroup(questId, guid)) {
                    TakeUpRunStatus(questId, guid);
                }
                const std::shared_ptr<QuestData> quest = MakeEventQuest(questId);
                if (!quest) {
                    continue;
                }
                // The quest being replaced leaves the index first; otherwise script events would
                // go on reaching a quest that is no longer in the table.
                if (const std::shared_ptr<QuestData> present = GetQuest(QuestType::Event, questId)) {
                    QuestManagerState::RemoveFromIndex(state.PlayerEventQuestRecheckConditionByEvent, *present);
                }
                PlayerEventQuestData().Overwrite(quest->GetID(), quest);
                QuestManagerState::AddToIndex(state.PlayerEventQuestRecheckConditionByEvent, quest);
                quest->CheckIfComplete();
                // Only noted for now: activation waits for the end of the method, when all groups
                // have their quests and the observation links have been rebuilt.
                created.push_back(quest);
                quest->SetTimedQuestGroup(group);
                quest->CheckForTimedQuestGroupExpiration();
            }
            state.timedQuestGroupStates.Overwrite(guid, TimedQuestGroupState::Running);
            changed = true;
        } else if (now > group->startsAt && now < graceEnd) {
            // A group first met after its end goes straight to its grace, so that quests won in it
            // can still be claimed.
            ActivateGracePeriodQuests(group);
            state.timedQuestGroupStates.Overwrite(guid, TimedQuestGroupState::GracePeriod);
            changed = true;
        }
    }
    // A caller forces the final pass when the set of groups may have changed without a change of
    // state, as when a group was removed.
    if (changed || forcePrune) {
        FinalizeEventQuestSet();
    }
    if (changed) {
        UIManager::BroadcastEvent("OnEventQuestUpdate");
    }
    for (const std::shared_ptr<QuestData>& quest : created) {
        if (!quest->IsComplete()) {
            quest->ActivateIfUnlockConditionsMet();
        }
    }
}

// Ends the play of a running group: its quests leave the table and the index, while their statuses
// stay in the record. Callers must run it before they change or remove the group's state. A shared
// id whose live quest belongs to another group is left alone.
void QuestManager::DeactivateQuestsInGroup(const std::string& guid, const TimedQuestGroup& group) {
    if (GetTimedQuestGroupState(guid) != TimedQuestGroupState::Running) {
        return;
    }
    QuestManagerState& state = QuestManagerState::Get();
    for (const std::string& questId : group.quests) {
        const std::shared_ptr<QuestData> quest = GetQuest(QuestType::Event, questId);
        if (!quest || HeldByAnotherGroup(questId, guid)) {
            continue;
        }
        if (quest->IsActive()) {
            quest->DeactivateQuest();
        }
        QuestManagerState::RemoveFromIndex(state.PlayerEventQuestRecheckConditionByEvent, *quest);
        PlayerEventQuestData().Remove(questId);
    }
}

void QuestManager::ActivateGracePeriodQuests(const std::shared_ptr<TimedQuestGroup>& group) {
    QuestManagerState& state = QuestManagerState::Get();
    const PlayerData& player = CurrentPlayer();
    for (const std::string& shared : Deref(group).quests) {
        // The quest of this run lives under an id of its own when a later run holds the shared one; the shared id
        // that records another run, or that another group's live quest holds, is that run's.
        std::string questId = EndedRunQuestId(shared, group->guid);
        // A status set aside under the run's own id is looked for first, because then the shared
        // id belongs to another run.
        if (const std::shared_ptr<QuestStatus>* kept = player.eventQuests.Lookup(questId); kept && *kept) {
            // Only a quest won in the run has anything to show in its grace.
            if (!(*kept)->Complete) {
                continue;
            }
        } else {
            questId = shared;
            const std::shared_ptr<QuestStatus>* status = player.eventQuests.Lookup(shared);
            // Nothing was set aside, so the shared id serves, unless its status names another run
            // or its live quest is another group's. If q1 records run B, run A's grace passes over
            // it.
            if ((status && *status && !(*status)->TimedQuestGroupGuid.empty() &&
                 (*status)->TimedQuestGroupGuid != group->guid) ||
                HeldByAnotherGroup(shared, group->guid)) {
                continue;
            }
        }
        const std::shared_ptr<QuestData> quest = MakeEventQuest(questId);
        if (!quest) {
            continue;
        }
        // A quest that another group shares, or that the final pass kept, is replaced rather than added twice.
        if (const std::shared_ptr<QuestData> present = GetQuest(QuestType::Event, questId)) {
            QuestManagerState::RemoveFromIndex(state.PlayerEventQuestRecheckConditionByEvent, *present);
        }
        PlayerEventQuestData().Overwrite(quest->GetID(), quest);
        QuestManagerState::AddToIndex(state.PlayerEventQuestRecheckConditionByEvent, quest);
        quest->SetTimedQuestGroup(group);
        quest->CheckForTimedQuestGroupExpiration();
    }
}

// Takes both possible quests of each id off the live set: the one under the run's own id, and the
// shared one when no other group holds it. It tests no state and passes over what is not live, so
// the final pass can call it for every expired saved group.
void QuestManager::DeactivateGracePeriodQuests(const TimedQuestGroup& group) {
    QuestManagerState& state = QuestManagerState::Get();
    for (const std::string& questId : group.quests) {
        // An ended run's quests are over with its grace: nothing can claim them any more. Their statuses stay with the
        // run's saved group, for a clock that comes back into the run, until the run is one of the ended runs pruned.
        const std::string kept = EndedRunQuestId(questId, group.guid);
        if (const std::shared_ptr<QuestData> quest = GetQuest(QuestType::Event, kept)) {
            QuestManagerState::RemoveFromIndex(state.PlayerEventQuestRecheckConditionByEvent, *quest);
            PlayerEventQuestData().Remove(kept);
        }
        if (HeldByAnotherGroup(questId, group.guid)) {
            continue;
        }
        if (const std::shared_ptr<QuestData> quest = GetQuest(QuestType::Event, questId)) {
            QuestManagerState::RemoveFromIndex(state.PlayerEventQuestRecheckConditionByEvent, *quest);
            PlayerEventQuestData().Remove(questId);
        }
    }
}

// Finds the earliest moment at which a group will next change state. It goes by the recorded
// states, so it must follow UpdateEventQuestActiveStates. With one group starting at 10:00,
// another's grace ending at 11:00 and a third's run ending at 12:00, the result is 10:00; with
// nothing to come it stays unset.
void QuestManager::UpdateEventQuestTiming() {
    const QuestManagerState& state = QuestManagerState::Get();
    const DateTime now = GameClient::GetCurrentServerTime();
    DateTime next;
    for (const auto& [guid, group] : state.timedQuestGroups) {
        const std::optional<TimedQuestGroupState> current = GetTimedQuestGroupState(guid);
        if (current == TimedQuestGroupState::GracePeriod) {
            // A grace end that falls on this very moment is still to come: the group leaves its grace on the tick after
            // it.
            const DateTime t = GraceEnd(*group);
            if (t >= now && (IsUnset(next) || t < next)) {
                next = t;
            }
        } else if (current == TimedQuestGroupState::Running) {
            if (IsUnset(next) || group->endsAt < next) {
                next = group->endsAt;
            }
        } else if (group->endsAt > now && (IsUnset(next) || group->startsAt < next)) {
            // A group without a state counts only while its end is ahead; one that is over has
            // nothing more to wait for.
            next = group->startsAt;
        }
    }
    nextEventQuestChange = next;
}

// Settles the live set after the groups have moved. It drops expired runs, brings back quests that
// exist only as statuses so that live quests can observe them, rebuilds the links, and then
// removes those that nothing observes.
void QuestManager::FinalizeEventQuestSet() {
    QuestManagerState& state = QuestManagerState::Get();
    for (const std::shared_ptr<QuestData>& quest : QuestManagerState::Snapshot(PlayerEventQuestData())) {
        quest->ClearQuestObservationData();
    }
    PlayerData& player = CurrentPlayer();
    const DateTime now = GameClient::GetCurrentServerTime();
    std::vector<std::shared_ptr<TimedQuestGroup>> expired;
    for (const auto& [guid, group] : player.GetSavedTimedQuestGroups()) {
        if (group && now > GraceEnd(*group)) {
            expired.push_back(group);
        }
    }
    for (const std::shared_ptr<TimedQuestGroup>& group : expired) {
        DeactivateGracePeriodQuests(*group);
        // The group leaves the tables of this session but not the save; PruneEndedRuns decides how
        // long it stays there.
        state.timedQuestGroupStates.Remove(group->guid);
        state.timedQuestGroups.Remove(group->guid);
    }
    PruneEndedRuns();
    std::vector<std::shared_ptr<QuestData>> revived;
    const std::vector<std::string> statuses = player.eventQuests.Keys().ToList();
    for (const std::string& questId : statuses) {
        if (!IsValidQuestId(QuestType::Event, questId) || PlayerEventQuestData().ContainsKey(questId)) {
            continue;
        }
        // The status of a run that the save keeps waits for its run while the run is not over, as one that the clock
        // has been set back from; an ended run's lives on while a live quest counts it.
        const std::shared_ptr<QuestStatus>& status = player.eventQuests[questId];
        // A null status, or one whose group is not saved, finds no run here and goes on to be
        // brought back.
        const std::shared_ptr<TimedQuestGroup>* run =
            status ? player.GetSavedTimedQuestGroups().Lookup(status->TimedQuestGroupGuid) : nullptr;
        if (run && *run && !(now > GraceEnd(**run))) {
            continue;
        }
        const std::shared_ptr<QuestData> quest = MakeEventQuest(questId);
        if (!quest) {
            continue;
        }
        // It is given no group here, so a run that starts later may take over its id.
        PlayerEventQuestData().Add(quest->GetID(), quest);
        QuestManagerState::AddToIndex(state.PlayerEventQuestRecheckConditionByEvent, quest);
        quest->CheckIfComplete();
        revived.push_back(quest);
    }
    // The links are built in a second walk because each quest looks for the ones it observes in
    // the table, which has to be full by then.
    for (const std::shared_ptr<QuestData>& quest : QuestManagerState::Snapshot(PlayerEventQuestData())) {
        quest->GenerateAndApplyObservationSet(PlayerEventQuestData());
    }
    bool removed = true;
    // Repeats until a pass removes nothing, since removing one quest can free another. If revived
    // A observes revived B and nothing observes A, A goes first, and B follows once A has stopped
    // observing it.
    while (removed && !revived.empty()) {
        removed = false;
        // Runs from the back so that erasing an entry does not shift those still to be visited.
        for (size_t i = revived.size(); i-- > 0;) {
            // Holds a reference of its own: the quest is still used after it has been erased from
            // the list and removed from the table.
            const std::shared_ptr<QuestData> quest = revived[i];
            if (quest->AreQuestsObservingThisQuest()) {
                continue;
            }
            quest->StopObservingAllObservedQuests();
            revived.erase(revived.begin() + static_cast<std::ptrdiff_t>(i));
            QuestManagerState::RemoveFromIndex(state.PlayerEventQuestRecheckConditionByEvent, *quest);
            PlayerEventQuestData().Remove(quest->GetID());
            // The status of a run that the save keeps stays with it.
            const std::shared_ptr<QuestStatus>* status = player.eventQuests.Lookup(quest->GetID());
            if (!status || !*status || !player.GetSavedTimedQuestGroups().ContainsKey((*status)->TimedQuestGroupGuid)) {
                player.PruneQuestData(QuestType::Event, quest->GetID());
            }
            removed = true;
        }
    }
}

std::vector<std::shared_ptr<TimedQuestGroup>> QuestManager::GetActiveTimedQuestGroups() {
    const QuestManagerState& state = QuestManagerState::Get();
    std::vector<std::shared_ptr<TimedQuestGroup>> running;
    for (const auto& [guid, group] : state.timedQuestGroups) {
        if (GetTimedQuestGroupState(guid) == TimedQuestGroupState::Running) {
            running.push_back(group);
        }
    }
    // Soonest end first. The guid settles equal ends, so the order does not hang on that of the
    // table.
    engine::StableSort(running, [](const auto& a, const auto& b) {
        return a->endsAt != b->endsAt ? a->endsAt < b->endsAt : a->guid < b->guid;
    });
    return running;
}

// --- Receiving the server's groups ---

bool QuestManager::AreTimedQuestGroupsForTheSameGroupAndQuests(const TimedQuestGroup& a, const TimedQuestGroup& b) {
    if (a.groupIdentifier != b.groupIdentifier || a.quests.size() != b.quests.size()) {
        return false;
    }
    // The order of the quests does not matter, and neither guid nor times are compared: two runs
    // of one group with the same quests match.
    return std::ranges::all_of(a.quests, [&](const std::string& questId) { return Lists(b.quests, questId); });
}

bool QuestManager::IsTimedQuestGroupUnchanged(const TimedQuestGroup& before, const TimedQuestGroup& after) {
    if (before.groupIdentifier != after.groupIdentifier ||
        !std::ranges::all_of(before.quests, [&](const std::string& id) { return Lists(after.quests, id); }) ||
        before.startsAt != after.startsAt || before.endsAt != after.endsAt) {
        return false;
    }
    // A new description alone counts as a change, which makes OnTimedQuestDataReceived start the
    // group over.
    return before.descriptionToken == after.descriptionToken;
}

// Erases a run completely: its live quests, its statuses under both ids, its state and its saved
// group. Use it for runs that were withdrawn or pruned; a run that may be played or claimed again
// would lose its progress here.
void QuestManager::ForceRemoveTimedQuestGroup(const TimedQuestGroup& group) {
    QuestManagerState& state = QuestManagerState::Get();
    PlayerData& player = CurrentPlayer();
    const std::string guid = group.guid;
    for (const std::string& questId : group.quests) {
        const std::string kept = EndedRunQuestId(questId, guid);
        if (const std::shared_ptr<QuestData> quest = GetQuest(QuestType::Event, kept)) {
            QuestManagerState::RemoveFromIndex(state.PlayerEventQuestRecheckConditionByEvent, *quest);
            PlayerEventQuestData().Remove(kept);
        }
        player.PruneQuestData(QuestType::Event, kept);
        // The quest and status of the shared id go only when they are this run's: another run's stay its own.
        if (!HeldByAnotherGroup(questId, guid)) {
            if (const std::shared_ptr<QuestData> quest = GetQuest(QuestType::Event, questId)) {
                quest->DeactivateQuest();
                QuestManagerState::RemoveFromIndex(state.PlayerEventQuestRecheckConditionByEvent, *quest);
                PlayerEventQuestData().Remove(questId);
            }
        }
        const std::shared_ptr<QuestStatus>* status = player.eventQuests.Lookup(questId);
        // A status that names no run is pruned along with this run's, as nothing ties it to
        // another.
        if (!status || !*status || (*status)->TimedQuestGroupGuid.empty() || (*status)->TimedQuestGroupGuid == guid) {
            player.PruneQuestData(QuestType::Event, questId);
        }
    }
    state.timedQuestGroups.Remove(guid);
    state.timedQuestGroupStates.Remove(guid);
    player.PruneSavedTimedQuestGroup(guid);
}

// Merges the server's list with the saved groups, brings the known groups into line and, if
// something changed, runs the state passes. It returns early, leaving the received flag untouched,
// while the list or the content is missing or event quests are not available.
void QuestManager::OnTimedQuestDataReceived() {
    GameStateData* gameState = GameStateData::GetInstance();
    if (!gameState || !gameState->timedQuestGroups || !questHolder ||
        questHolder->questSettings.GetQuestTypeStatus(QuestType::Event) != QuestTypeStatus::Available) {
        return;
    }
    QuestManagerState& state = QuestManagerState::Get();
    // Read before the flag is set. The first list forces a pass even when it changes nothing, so
    // that statuses in the record are settled once.
    const bool firstList = !TimedQuestGroupDataReceived;
    TimedQuestGroupDataReceived = true;
    const DateTime now = GameClient::GetCurrentServerTime();
    // A reference to the game state's own list: the cleaned entries and the saved groups added
    // below are written back into it.
    std::vector<std::shared_ptr<TimedQuestGroup>>& list = *gameState->timedQuestGroups;
    PlayerData& player = CurrentPlayer();
    bool changed = false;

    // The server is expected to list each group once: a later occurrence of a guid replaces the earlier one.
    std::vector<std::shared_ptr<TimedQuestGroup>> unique;
    for (const std::shared_ptr<TimedQuestGroup>& group : list) {
        if (!group) {
            continue;
        }
        // Null entries are gone by now, so guids can be compared directly, here and below. A
        // repeated guid replaces the earlier entry in place and keeps its position.
        const auto earlier = std::ranges::find_if(unique, [&](const auto& kept) { return kept->guid == group->guid; });
        if (earlier == unique.end()) {
            unique.push_back(group);
        } else {
            *earlier = group;
        }
    }
    list = std::move(unique);
    const auto listed = [&](std::string_view guid) {
        return std::ranges::any_of(list, [&](const auto& group) { return group->guid == guid; });
    };
    // Hands out a copy, because ForceRemoveTimedQuestGroup takes groups out of the saved table
    // while the loop below is walking them.
    const auto savedGroups = [&] {
        std::vector<std::shared_ptr<TimedQuestGroup>> groups;
        for (const auto& [guid, group] : player.GetSavedTimedQuestGroups()) {
            if (group) {
                groups.push_back(group);
            }
        }
        return groups;
    };

    // PruneEndedRuns returns nothing, so a smaller count is how a removal is noticed.
    const int savedBefore = player.GetSavedTimedQuestGroups().Count();
    PruneEndedRuns();
    changed = changed || player.GetSavedTimedQuestGroups().Count() != savedBefore;
    // A saved run whose start the clock has not reached was not withdrawn: the clock has been set back from it.
    for (const std::shared_ptr<TimedQuestGroup>& group : savedGroups()) {
        // At 12:00, an unlisted group that has started and ends at 12:30 is removed. One that ends
        // at 12:04 stays because of the margin, and one that starts at 13:00 stays because its
        // start is still ahead.
        if (!listed(group->guid) && group->endsAt > now + kWithdrawnGroupMargin && now > group->startsAt) {
            ForceRemoveTimedQuestGroup(*group);
            changed = true;
        }
    }
    // A run that a later run of its group supersedes stays saved with its statuses, as the ended runs do: the clock
    // may come back into it.

    std::vector<std::string> listedGuids;
    for (const std::shared_ptr<TimedQuestGroup>& group : list) {
        listedGuids.push_back(group->guid);
        // Refreshes groups that are already saved with the server's version; a group new to the
        // save is not added here.
        if (player.GetSavedTimedQuestGroups().ContainsKey(group->guid)) {
            player.SaveTimedQuestGroup(group);
        }
    }
    // Saved groups that the server no longer lists join the list, so that an ended run keeps its
    // grace. For a guid in both, the server's version stands.
    for (const std::shared_ptr<TimedQuestGroup>& group : savedGroups()) {
        if (!Lists(listedGuids, group->guid)) {
            listedGuids.push_back(group->guid);
            list.push_back(group);
        }
    }

    SerializableDictionary<std::string, std::shared_ptr<TimedQuestGroup>> tGroupsThatChanged;
    for (const std::shared_ptr<TimedQuestGroup>& group : list) {
        if (const std::shared_ptr<TimedQuestGroup>* known = state.timedQuestGroups.Lookup(group->guid)) {
            if (!IsTimedQuestGroupUnchanged(**known, *group)) {
                tGroupsThatChanged.Overwrite(group->guid, group);
                changed = true;
            }
        } else {
            // Enters with no state; the pass below gives it one by the clock.
            state.timedQuestGroups.Add(group->guid, group);
            changed = true;
        }
    }
    for (const auto& [guid, group] : tGroupsThatChanged) {
        // Works on the old version, so that the quests it listed are the ones taken down, and must
        // precede the removal of the state. With the state gone, the next pass starts the new
        // version afresh, by its new times.
        DeactivateQuestsInGroup(guid, *state.timedQuestGroups[guid]);
        state.timedQuestGroupStates.Remove(guid);
        state.timedQuestGroups.Overwrite(guid, group);
    }

    // Gathered first, since the table cannot lose entries while it is being walked. These groups
    // are neither listed by the server nor saved.
    std::vector<std::string> asGuidsToRemove;
    for (const auto& [guid, group] : state.timedQuestGroups) {
        if (!Lists(listedGuids, guid)) {
            asGuidsToRemove.push_back(guid);
        }
    }
    for (const std::string& guid : asGuidsToRemove) {
        DeactivateQuestsInGroup(guid, *state.timedQuestGroups[guid]);
        changed = true;
    }
    for (const std::string& guid : asGuidsToRemove) {
        state.timedQuestGroups.Remove(guid);
        state.timedQuestGroupStates.Remove(guid);
    }

    if (changed) {
        // The order matters: the timing reads the states that this pass sets, and the seen marks
        // are pruned against the groups that remain.
        UpdateEventQuestActiveStates(true);
        UpdateEventQuestTiming();
        PruneTimedQuestGroupSeenData();
        UIManager::BroadcastEvent("OnEventQuestUpdate");
    } else if (firstList) {
        UpdateEventQuestActiveStates(true);
    }
}

// --- Seen marks ---

bool QuestManager::HasUnseenTimedQuestGroups() {
    const DateTime now = GameClient::GetCurrentServerTime();
    const PlayerData& player = CurrentPlayer();
    for (const auto& [guid, group] : QuestManagerState::Get().timedQuestGroups) {
        // Goes by the times, not the states, and includes both the first and the last moment. A
        // group in its grace period no longer counts as unseen.
        if (group->startsAt <= now && now <= group->endsAt && !player.IsTimedQuestGroupSeen(guid)) {
            return true;
        }
    }
    return false;
}

void QuestManager::MarkAllTimedQuestGroupsSeen() {
    PlayerData& player = CurrentPlayer();
    // Covers groups that have not started as well, so they are not reported as unseen when they
    // do.
    for (const auto& [guid, group] : QuestManagerState::Get().timedQuestGroups) {
        player.SetTimedQuestGroupSeen(guid, true);
    }
}

void QuestManager::PruneTimedQuestGroupSeenData() {
    PlayerData& player = CurrentPlayer();
    // The guids are copied out first, so that clearing marks cannot disturb the walk.
    const std::vector<std::string> known = player.GetKnownTimedQuestGroups().Keys().ToList();
    for (const std::string& guid : known) {
        if (!QuestManagerState::Get().timedQuestGroups.ContainsKey(guid)) {
            player.SetTimedQuestGroupSeen(guid, false);
        }
    }
}

}  // namespace tsr
