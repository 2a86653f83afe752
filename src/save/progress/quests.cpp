/*
 * Keeps a player's quest progress in one table for each quest type, along with the daily quest
 * records, the days set aside, the timed quest groups and the persisted counters. Methods that
 * take a quest type pick the table through GetQuestTableForType and then work on the shared
 * QuestStatus stored under the quest id, so whoever holds that pointer sees later updates. Daily
 * quests also feed dailyQuestRecords, whose counts live on when the daily table is cleared. The
 * update and mark methods change entries that already exist and return false otherwise, so a quest
 * has to be created first.
 */
#include <algorithm>

#include "content/records/quest_records.h"
#include "content/server_time.h"
#include "core/collections/period_records.h"
#include "save/player_data.h"

namespace tsr {

// The pointer refers to the member table itself, so changes made through it are changes to the
// player's data. A type outside the three cases gives null.
PlayerData::QuestTable* PlayerData::GetQuestTableForType(QuestType type) {
    switch (type) {
        case QuestType::Daily: return &dailyQuests;
        case QuestType::Event: return &eventQuests;
        case QuestType::Permanent: return &permanentQuests;
    }
    return nullptr;
}

std::shared_ptr<QuestStatus> PlayerData::InitAndReturnQuestProgress(QuestType type, const std::string& questId,
                                                                    bool savesProgress) {
    QuestTable& table = Deref(GetQuestTableForType(type));
    // A quest that already has a status is handed back untouched: savesProgress is ignored and the
    // daily record is not counted again. A key that holds a null pointer is treated as missing and
    // gets a new status.
    if (const auto* existing = table.Lookup(questId); existing && *existing) {
        return *existing;
    }
    auto status = std::make_shared<QuestStatus>();
    status->QuestId = questId;
    status->SavesProgress = savesProgress;
    table.Overwrite(questId, status);
    // The record is kept apart from the daily table, so it counts across resets. A quest created,
    // cleared by ResetDailyQuests and created again has its CreatedCount raised twice.
    if (type == QuestType::Daily) {
        QuestPermanentRecord& record = dailyQuestRecords.GetOrAdd(questId);
        ++record.CreatedCount;
        record.LastCreatedTime = server_time::Now();
    }
    return status;
}

// Unlike the update methods this adds an entry when the id is unknown, so the result is never
// null. The status made here is given no QuestId and leaves the daily records alone;
// InitAndReturnQuestProgress does both.
std::shared_ptr<QuestStatus> PlayerData::GetQuestProgress(QuestType type, const std::string& questId) {
    std::shared_ptr<QuestStatus>& status = Deref(GetQuestTableForType(type)).GetOrAdd(questId);
    if (!status) {
        status = std::make_shared<QuestStatus>();
    }
    return status;
}

bool PlayerData::UpdateQuestProgress(QuestType type, const std::string& questId, int progress, bool complete) {
    const auto* status = Deref(GetQuestTableForType(type)).Lookup(questId);
    // Two cases fail here: no entry for the id, and an entry whose pointer is null.
    if (!status || !*status) {
        return false;
    }
    (*status)->Progress = progress;
    (*status)->Complete = complete;
    return true;
}

bool PlayerData::MarkQuestTimedQuestGroupGuid(QuestType type, const std::string& questId, std::string_view groupGuid) {
    const auto* status = Deref(GetQuestTableForType(type)).Lookup(questId);
    if (!status || !*status) {
        return false;
    }
    (*status)->TimedQuestGroupGuid = groupGuid;
    return true;
}

bool PlayerData::UpdateQuestProgressUniqueKeys(QuestType type, const std::string& questId, UniqueKeyTable uniqueKeys) {
    const auto* status = Deref(GetQuestTableForType(type)).Lookup(questId);
    if (!status || !*status) {
        return false;
    }
    (*status)->ProgressUniqueKeys = std::move(uniqueKeys);
    return true;
}

bool PlayerData::MarkQuestClaimed(QuestType type, const std::string& questId) {
    const auto* status = Deref(GetQuestTableForType(type)).Lookup(questId);
    if (!status || !*status) {
        return false;
    }
    (*status)->RewardsClaimed = true;
    // Setting the flag again changes nothing, but ClaimedCount goes up with each successful daily
    // call.
    if (type == QuestType::Daily) {
        ++dailyQuestRecords.GetOrAdd(questId).ClaimedCount;
    }
    return true;
}

// Only daily quests keep a record; the others answer as if offered once.
std::optional<QuestPermanentRecord> PlayerData::GetQuestPermanentRecord(QuestType type, const std::string& questId) {
    if (type == QuestType::Daily) {
        // A daily quest without a record gives an empty optional; otherwise the caller gets a
        // copy, so editing it does not change the stored counts.
        const QuestPermanentRecord* record = dailyQuestRecords.Lookup(questId);
        return record ? std::optional(*record) : std::nullopt;
    }
    // The answer is built from the quest's status: 1 created and 1 claimed once the rewards are
    // taken, else 1 and 0. Reading through GetQuestProgress adds a status for an id not seen
    // before.
    return QuestPermanentRecord{.CreatedCount = 1,
                                .ClaimedCount = GetQuestProgress(type, questId)->RewardsClaimed ? 1 : 0};
}

// Drops the day's quests without setting them aside, which TakeUpDailyQuestsOfTheDay does. The
// per-quest records stay.
void PlayerData::ResetDailyQuests(DateTime nextReset) {
    dailyQuests.Clear();
    dailyQuestNextReset = nextReset;
}

bool PlayerData::TakeUpDailyQuestsOfTheDay(DateTime now, DateTime nextReset) {
    constexpr size_t kEndedDaysKept = 7;
    // A day covers the 24 hours before its end, start included and end excluded. One that ends on
    // the 5th at 00:00 holds from the 4th at 00:00 until just before the 5th at 00:00.
    const auto holds = [&](DateTime ends) { return ends.AddDays(-1) <= now && now < ends; };
    if (dailyQuestNextReset != DateTime() && !dailyQuests.IsEmpty()) {
        // An older copy with the same end gives way to the current table, so a day is not set
        // aside twice. If the day in hand still covers now, it is stored here and found again
        // below.
        std::erase_if(dailyQuestsOfOtherDays,
                      [&](const DailyQuestsOfDay& day) { return day.Ends == dailyQuestNextReset; });
        dailyQuestsOfOtherDays.push_back({.Ends = dailyQuestNextReset, .Quests = std::move(dailyQuests)});
    }
    // Needed after the move too, since a moved-from table has no promised content. It also empties
    // a table that had no reset time and so was not set aside.
    dailyQuests.Clear();
    dailyQuestNextReset = nextReset;
    const auto kept =
        std::ranges::find_if(dailyQuestsOfOtherDays, [&](const DailyQuestsOfDay& day) { return holds(day.Ends); });
    // Worked out before the erase below, which invalidates the iterator. A kept day brings back
    // its own end time in place of nextReset.
    const bool found = kept != dailyQuestsOfOtherDays.end();
    if (found) {
        dailyQuestNextReset = kept->Ends;
        dailyQuests = std::move(kept->Quests);
        dailyQuestsOfOtherDays.erase(kept);
    }
    KeepNewestEndedPeriods(dailyQuestsOfOtherDays, kEndedDaysKept, now.AddTicks(1),
                           [](const DailyQuestsOfDay& day) { return day.Ends; });
    return found;
}

void PlayerData::SetTimedQuestGroupSeen(std::string_view groupId, bool seen) {
    const auto found = std::ranges::find(seenTimedQuestGroups, groupId);
    // An id is added only when absent, so the list has no duplicates and one erase is enough to
    // forget a group.
    if (seen && found == seenTimedQuestGroups.end()) {
        seenTimedQuestGroups.emplace_back(groupId);
    } else if (!seen && found != seenTimedQuestGroups.end()) {
        seenTimedQuestGroups.erase(found);
    }
}

bool PlayerData::IsTimedQuestGroupSeen(std::string_view groupId) const {
    return std::ranges::find(seenTimedQuestGroups, groupId) != seenTimedQuestGroups.end();
}

SerializableDictionary<std::string, bool> PlayerData::GetKnownTimedQuestGroups() const {
    SerializableDictionary<std::string, bool> known;
    for (const std::string& id : seenTimedQuestGroups) {
        known.Overwrite(id, true);
    }
    return known;
}

void PlayerData::SaveTimedQuestGroup(std::shared_ptr<TimedQuestGroup> group) {
    if (group) {
        // The guid is copied first because the move empties the pointer, and the order in which
        // call arguments are evaluated is not fixed.
        const std::string guid = group->guid;
        savedTimedQuestGroups.Overwrite(guid, std::move(group));
    }
}

std::shared_ptr<TimedQuestGroup> PlayerData::GetSavedTimedQuestGroup(std::string_view guid) const {
    const auto* group = savedTimedQuestGroups.Lookup(guid);
    // The result is never null. The empty group given for an unknown guid is not stored, so
    // changes made to it do not reach the player's data.
    return group && *group ? *group : std::make_shared<TimedQuestGroup>();
}

void PlayerData::SetInitialPersistedCount(std::string_view counterId, int count) {
    persistedCounts.TryAdd(counterId, count);
}

void PlayerData::IncrementPersistedCount(std::string_view counterId, int increment) {
    int& count = persistedCounts.GetOrAdd(counterId);
    // Adding as unsigned makes overflow wrap instead of being undefined: 2147483647 plus 1 becomes
    // -2147483648. Negative increments work the same way and subtract.
    count = static_cast<int>(static_cast<uint32_t>(count) + static_cast<uint32_t>(increment));
}

PlayerData::UniqueKeyTable PlayerData::GetPersistedCountUniqueKeyTable(std::string_view counterId) const {
    const UniqueKeyTable* table = persistedCountUniqueKeys.Lookup(counterId);
    // Returns a copy; changes take effect only when the table is passed back through
    // UpdatePersistedCountUniqueKeyTable.
    return table ? *table : UniqueKeyTable();
}

void PlayerData::UpdatePersistedCountUniqueKeyTable(std::string_view counterId, UniqueKeyTable table) {
    persistedCountUniqueKeys.Overwrite(counterId, std::move(table));
}

}  // namespace tsr
