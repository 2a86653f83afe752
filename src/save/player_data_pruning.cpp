/*
 * Drops entries from a player's record once the content, time window or order behind them is gone.
 * Compact goes through chapters, missions and win counts, and passes over what the managers at
 * hand cannot answer for; the Prune methods deal with one kind of entry at a time. Skip counts,
 * scroll positions and the mission table are replaced only while the record is loaded and no save
 * is running. Windows, missions and orders are judged by the server's time, win counts by the
 * device's clock.
 */
#include <algorithm>

#include "content/game_settings/game_settings_manager.h"
#include "content/records/quest_records.h"
#include "content/server_time.h"
#include "content/services/playing_with_rewards.h"
#include "core/collections/lists.h"
#include "core/collections/period_records.h"
#include "core/dictionary/remove_where.h"
#include "engine/scene/clock.h"
#include "heroes/progress/player_mission_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_events.h"
#include "save/player_missions.h"

namespace tsr {
namespace {

// A floor under the number of days that a caller passes.
constexpr int kMinDaysToKeepCompletedIAPs = 5;

constexpr size_t kKeptEndedWindows = 32;

// A record of a window that has ended by the clock stays among the newest few, so that a start with the clock ahead
// and one at the right time again find the running window's whole: a bundle bought in it is not sold again.
template <class Record>
void RemoveEnded(OrderedSet<Record>& records) {
    // The test that comes back sees an end time and nothing else, so records that end together are
    // kept or dropped together.
    std::vector<DateTime> ends;
    for (const Record& record : records.Items()) {
        ends.push_back(record.endTime);
    }
    const auto drops = EndedPeriodsBeyond(std::move(ends), kKeptEndedWindows, server_time::Now());
    // Runs over a copy, because Remove changes the set that is being read.
    for (const Record& record : std::vector(records.Items())) {
        if (drops(record.endTime)) {
            records.Remove(record);
        }
    }
}

// A chapter goes by its identifier and, for an event, by its context as well, so both names count
// as known. Without events, identifiers alone count.
void ForgetUnknownChapters(PlayerData& player, const PlayerMissions& missions, const PlayerEvents* events) {
    OrderedSet<std::string> known;
    for (const std::string& chapter : missions.GetChapterIdentifiers()) {
        known.Add(chapter);
        if (const std::string context = events ? events->GetChapterContext(chapter) : ""; !context.empty()) {
            known.Add(context);
        }
    }
    // With no chapter known, everything below would look unknown and the player's unlocked
    // chapters would be wiped.
    if (known.empty()) {
        return;
    }
    if (player.isLoaded && !player.isSaving) {
        RemoveWhere(player.chapterSkipCountTable, [&](const std::string& key, int) { return !known.Contains(key); });
        RemoveWhere(player.mapScrollPositions, [&](const std::string& key, Vec2) {
            // A position's key needs only to begin with a known name: "ch1" keeps "ch1/map", and
            // "ch10" too.
            return std::ranges::none_of(known, [&](const std::string& prefix) { return key.starts_with(prefix); });
        });
    }
    // The index stays put after a removal, since another entry then stands at i and has not been
    // looked at.
    for (int i = 0; i < Count(player.unlockedChapters);) {
        if (known.Contains(player.unlockedChapters[i])) {
            ++i;
        } else {
            ListExtension::RemoveAtPushBack(player.unlockedChapters, i);
        }
    }
}

// The story's missions never age, nor do those of an event that the server still lists.
bool IsCurrent(const PlayerMissions& missions, std::string_view missionId, const PlayerEvents& events, DateTime now) {
    if (missions.IsMissionInPrologue(missionId)) {
        return true;
    }
    const std::shared_ptr<Leaderboard> event = events.GetChapterLeaderboard(missions.GetMissionChapterId(missionId));
    // A valid event with an end time set is current even past that time. Otherwise the end must
    // still lie ahead. A chapter without an event is not current.
    return event && ((event->isValid && event->endTime != DateTime()) || event->endTime > now);
}

void ForgetOldMissions(PlayerData& player, const PlayerMissions& missions, const PlayerEvents& events) {
    const DateTime now = server_time::Now();
    const int maxAge = GameSettingsManager::settings().eventDataExpirationTimeInSec;
    decltype(player.missionData) kept;
    for (const auto& [id, data] : player.missionData) {
        if (!data) {
            continue;
        }
        const bool isKnown = missions.IsMissionIdentifierValid(id.ToString());
        // Touching comes before the age test below, so a current mission passes it. A negative age
        // means a stamp ahead of the clock, which is brought back to now.
        if ((isKnown && IsCurrent(missions, id.ToString(), events, now)) || data->CalculateAge(now) < 0) {
            data->Touch(now);
        }
        // Without an attempt, visibility or a completed context, an entry goes whatever its age,
        // even for a current mission.
        const bool holdsProgress = data->attemptInProgress || data->visible ||
                                   (data->completedContexts && !data->completedContexts->IsEmpty());
        if (holdsProgress && data->CalculateAge(now) <= maxAge) {
            kept.Add(id, data);
        }
    }
    // Equal counts mean that nothing fell out, and the table is left as it is.
    if (kept.Count() < player.missionData.Count() && player.isLoaded && !player.isSaving) {
        player.missionData = std::move(kept);
    }
}

}  // namespace

void PlayerData::Compact() {
    const PlayerEvents* events = PlayerEvents::Find();
    if (const PlayerMissions* missions = PlayerMissions::Find()) {
        ForgetUnknownChapters(*this, *missions, events);
        // Without events, no event's mission could be shown to be current, so missions wait for a
        // later call.
        if (events) {
            ForgetOldMissions(*this, *missions, *events);
        }
    }
    // Counts outlast their expiry by the configured time: with 3600 seconds, one that expired at
    // 10:00 goes from 11:00 on.
    const DateTime limit = Clock::UtcNow().AddSeconds(-GameSettingsManager::settings().eventDataExpirationTimeInSec);
    RemoveWhere(missionWins, [&](const auto&, const MissionWinLossCount& count) { return count.expiresAt <= limit; });
}

void PlayerData::PruneExpiredPurchasedBundles() {
    RemoveEnded(purchasedBundles);
}

void PlayerData::PruneMapViewedRecords() {
    RemoveEnded(mapViewedRecords);
}

void PlayerData::PrunePlayingWithData() {
    const auto isGone = [](std::string_view category) {
        return !PlayingWithRewardsManager::GetPlayingWithReward(category);
    };
    RemoveWhere(lastAwardedDayForPlayingWithTable, [&](const std::string& category, int) { return isGone(category); });
    std::erase_if(pendingPlayingWithRewards, [&](const auto& reward) { return isGone(reward.category); });
}

DateTime PlayerData::CompletedIAPsPrunedUpTo(int daysToKeep) {
    // Asked for 2 days, it still goes back 5; asked for 30, it goes back 30.
    return server_time::Now().AddDays(-std::max(kMinDaysToKeepCompletedIAPs, daysToKeep));
}

bool PlayerData::PruneCompletedIAPs(int daysToKeep) {
    const DateTime limit = CompletedIAPsPrunedUpTo(daysToKeep);
    // How far it forgot is the newest order that it prunes, not the clock, which may stand ahead: put right, the orders
    // paid since are still granted.
    for (const auto& [id, time] : completedIAPTable) {
        if (time <= limit) {
            completedIAPsPrunedTo = std::max(completedIAPsPrunedTo, time);
        }
    }
    const bool pruned = RemoveWhere(completedIAPTable, [&](const auto&, DateTime time) { return time <= limit; }) > 0;
    // Both tables share the order ids of completedIAPTable, which must be pruned first: they drop
    // whatever it no longer lists.
    RemoveWhere(completedIAPPurchases,
                [&](const std::string& id, const std::string&) { return !completedIAPTable.ContainsKey(id); });
    RemoveWhere(grantedOrders, [&](const std::string& id, const std::shared_ptr<PlayerPurchaseData>&) {
        return !completedIAPTable.ContainsKey(id);
    });
    return pruned;
}

bool PlayerData::PrunePersistedCount(std::string_view key) {
    // The keys behind the count go with it; the result tells of the count alone.
    persistedCountUniqueKeys.Remove(key);
    return persistedCounts.Remove(key);
}

bool PlayerData::PruneQuestData(QuestType type, std::string_view questId) {
    switch (type) {
        // The result tells whether the quest itself was there, not its record.
        case QuestType::Daily: dailyQuestRecords.Remove(questId); return dailyQuests.Remove(questId);
        case QuestType::Event: return eventQuests.Remove(questId);
        case QuestType::Permanent: return permanentQuests.Remove(questId);
    }
    return false;
}

}  // namespace tsr
