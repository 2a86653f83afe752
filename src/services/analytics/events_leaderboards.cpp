/*
 * Reports how the player joins, finishes and is rewarded for leaderboard events and alliance
 * operations. Joining creates an accumulated info entry in the player's save, keyed by leaderboard
 * guid or operation ID, and the end reports read it back. AnalyticsEvents handlers send flat keys
 * through Send, while the Analytics functions fill typed maps and call TrackEvent.
 * Analytics::OnEventEnd clears the entry, so whatever else needs the entry for that leaderboard
 * must run before it.
 */
#include <cmath>

#include "content/records/event_records.h"
#include "engine/scene/clock.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/war/operation_schedule.h"
#include "rewards/player_reward.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/event_sending.h"

namespace tsr {

using EventSending::Send;

namespace {

// A join time as the plain date-and-time text.
std::string PlainTime(DateTime time) {
    return time.ToString();
}

std::string_view EventType(const Leaderboard& leaderboard) {
    return leaderboard.isPvp ? "PVP" : "PVE";
}

}  // namespace

// Adds the totals gathered since the player joined. Without a player or an entry for the ID it
// adds nothing, and the calling event still goes out with its own keys.
void AnalyticsEvents::AttachEventInfo(GenericAnalyticsSource& record, std::string_view eventId) {
    PlayerData* player = EventSending::LoadedPlayer();
    const AccumulatedEventInfo* info = player ? player->GetAccumulatedEventInfo(eventId) : nullptr;
    if (!info) {
        return;
    }
    record.Set("blessingAffiliation", info->blessingAffiliation);
    record.Set("blessingType", info->blessingType);
    record.Set("enemyAlliance", info->enemyAlliance);
    record.Set("joinTime", PlainTime(info->joinTime));
    record.Set("league", info->league);
    record.Set("hpSpent", info->hpSpent);
    record.Set("battlesLost", info->battlesLost);
    record.Set("battlesWon", info->battlesWon);
    record.Set("battlesRetreated", info->battlesRetreated);
    record.Set("remoteBattlesLost", info->pvpRemoteBattlesLost);
    record.Set("remoteBattlesWon", info->pvpRemoteBattlesWon);
    // Rounded to whole minutes. In the default rounding mode a half goes to the even neighbour, so
    // 2.5 becomes 2 and 3.5 becomes 4.
    record.Set("totalBattleTimeMin", static_cast<int>(std::nearbyint(info->totalBattleTimeMin)));
}

void AnalyticsEvents::OnEventStart(const Leaderboard& leaderboard, int league) {
    // Read once, so that the join time stored in the save and the one sent with the event are the
    // same.
    const DateTime now = Clock::UtcNow();
    if (PlayerData* player = EventSending::LoadedPlayer()) {
        player->CreateAccumulatedEventInfo(leaderboard.guid, now, leaderboard.endTime, league, false, "", "", "");
    }
    Send("eventStart", [&](GenericAnalyticsSource& record) {
        // The alliance keys stay empty for a leaderboard but are sent all the same, so both kinds
        // of "eventStart" have the same keys.
        record.Set("blessingAffiliation", "");
        record.Set("blessingType", "");
        record.Set("enemyAlliance", "");
        record.Set("eventType", EventType(leaderboard));
        record.Set("event", leaderboard.internalName);
        record.Set("totalPlayers", leaderboard.totalPlayers);
        record.Set("placement", leaderboard.player.standing);
        record.Set("joinTime", PlainTime(now));
        record.Set("league", league);
        record.Set("eventTier", leaderboard.tier);
    });
}

void AnalyticsEvents::OnAvAEventStart(const OperationSchedule* operation) {
    PlayerData* player = EventSending::LoadedPlayer();
    // The null test has to come first because the later ones read through the pointer. An
    // operation is reported only in its offensive phase, and only while the player has no entry
    // for its ID, which keeps repeated calls from sending the start again.
    if (!operation || operation->currentPhase != AVAOperationPhase::Offensive || operation->operationId.empty() ||
        !player || player->GetAccumulatedEventInfo(operation->operationId)) {
        return;
    }
    const DateTime now = Clock::UtcNow();
    // Creates the entry that the check above looks for, and that OnAvAEventEnded later reads by
    // the same operation ID.
    player->CreateAccumulatedEventInfo(operation->operationId, now, operation->endsAtUTC, 0, true,
                                       operation->opponentAllianceName, operation->affiliation, operation->buff);
    Send("eventStart", [&](GenericAnalyticsSource& record) {
        record.Set("blessingAffiliation", operation->affiliation);
        record.Set("blessingType", operation->buff);
        record.Set("enemyAlliance", operation->opponentAllianceName);
        record.Set("eventType", "AVA");
        record.Set("event", operation->leaderboardType);
        // An operation has no player count, placement, league or tier here, so zeros fill those
        // keys.
        record.Set("totalPlayers", 0);
        record.Set("placement", 0);
        record.Set("joinTime", PlainTime(now));
        record.Set("league", 0);
        record.Set("eventTier", 0);
    });
}

void AnalyticsEvents::OnEventEnded(const Leaderboard& leaderboard) {
    Send("eventEnded", [&](GenericAnalyticsSource& record) {
        record.Set("eventType", EventType(leaderboard));
        record.Set("event", leaderboard.internalName);
        record.Set("totalPlayers", leaderboard.totalPlayers);
        record.Set("placement", leaderboard.player.standing);
        record.Set("eventTier", leaderboard.tier);
        // Needs the entry made in OnEventStart under the same guid. Once that entry has been
        // cleared, the event goes out without the accumulated keys.
        AttachEventInfo(record, leaderboard.guid);
    });
}

void AnalyticsEvents::OnAvAEventEnded(std::string_view operationId) {
    Send("eventEnded", [&](GenericAnalyticsSource& record) {
        record.Set("eventType", "AVA");
        record.Set("event", OperationSchedule::kEventId);
        record.Set("totalPlayers", 0);
        record.Set("placement", 0);
        record.Set("eventTier", 0);
        AttachEventInfo(record, operationId);
    });
}

void AnalyticsEvents::OnEventRewardClaimed(const PlayerReward& reward) {
    const EventsManager* events = EventsManager::GetInstance();
    std::string eventType;
    std::string event;
    // Set only for alliance rewards, so other rewards leave the "avaOperation" key out altogether.
    // An alliance reward with no events manager still sends the key, with an empty text.
    std::optional<std::string> operation;
    int tier = reward.tier;
    if (reward.IsAnAvAReward()) {
        eventType = "AVA";
        event = OperationSchedule::kEventId;
        operation = events ? events->GetAllianceVsAllianceOperationId() : std::string();
    } else {
        const std::shared_ptr<Leaderboard> leaderboard =
            events ? events->GetLeaderboardInfo(reward.leaderboardGuid, true) : nullptr;
        // A leaderboard that cannot be found is reported as "PVE". The && binds before the ?:, so
        // isPvp is read only when the pointer is set.
        eventType = leaderboard && leaderboard->isPvp ? "PVP" : "PVE";
        if (leaderboard && !leaderboard->guid.empty()) {
            event = leaderboard->internalName;
            // The leaderboard's own tier replaces the one from the reward. When there is no usable
            // leaderboard, the reward supplies both the tier and the event name.
            tier = leaderboard->tier;
        } else {
            event = reward.GetLeaderboardNameForAnalytics();
        }
    }
    std::string rewardIDs;
    for (size_t i = 0; i < reward.rewardIDs.size(); ++i) {
        // The separator goes before every ID but the first: a, b and c become "a;b;c", and an
        // empty list gives an empty text.
        rewardIDs += (i ? ";" : "") + reward.rewardIDs[i];
    }
    Send("eventRewardClaimed", [&](GenericAnalyticsSource& record) {
        record.Set("eventType", eventType);
        record.Set("event", event);
        if (operation) {
            record.Set("avaOperation", *operation);
        }
        record.Set("eventTier", tier);
        record.Set("rewardIDs", rewardIDs);
    });
}

// Adds the leaderboard's description to a record that the caller goes on to fill and send. Parts
// that depend on a manager, a player or an entry are left out when those are absent. It can also
// write to the player's entry, so it is more than a read.
void Analytics::AddEventInfoToEventAdditionData(const Leaderboard& leaderboard, GenericAnalyticsSource& record) {
    record.stringData.Add("event_type", leaderboard.isPvp ? "PVP" : "PVE");
    record.stringData.Add("event_name", leaderboard.internalName);
    record.stringData.Add("leaderboard_GUID", leaderboard.guid);
    record.intData.Add("offset_minutes", leaderboard.offsetDeltaMinutes);
    record.stringData.Add("instance_type", GameClient::GetInstanceTypeForAnalytics(leaderboard.instanceType));
    // An instance type without tiers sends -1, which keeps it apart from a real tier number.
    record.intData.Add("tier", Leaderboard::IsTiered(leaderboard.instanceType) ? leaderboard.tier : -1);
    const EventsManager* events = EventsManager::GetInstance();
    if (events) {
        const LeaderboardPlayer rank = events->GetCachedLeaderboardRank(leaderboard.guid);
        // Placement and score go out together or not at all, so a missing rank is not reported as
        // zero.
        if (rank.HasStandingAndScore()) {
            record.intData.Add("placement", rank.standing);
            record.intData.Add("score", rank.score);
        }
    }
    record.stringData.Add("total_players", std::to_string(leaderboard.totalPlayers));
    PlayerData* player = EventSending::LoadedPlayer();
    if (!player) {
        return;
    }
    MissionManager* missions = MissionManager::GetInstance();
    // For PvP the rating comes from the mission manager, or is 0 without one; for PvE it comes
    // from the player's chapter rating. It is sent only if the entry below exists.
    int rating = leaderboard.isPvp
                     ? (missions ? missions->FillPvpEventBestServerCharacterData(leaderboard.guid, nullptr) : 0)
                     : player->GetPveChapterRating(leaderboard.chapter);
    if (AccumulatedEventInfo* info = player->GetAccumulatedEventInfo(leaderboard.guid)) {
        record.stringData.Add("join_time", PlainTime(info->joinTime));
        record.intData.Add("league", info->league);
        // A rating below 1 counts as unknown and the stored one is used; any other value replaces
        // the stored one for later calls. With 40 stored, a fresh 0 sends 40, while a fresh 55
        // sends 55 and stores it.
        if (rating < 1) {
            rating = info->difficultyAdjustRating;
        } else {
            info->difficultyAdjustRating = rating;
        }
        record.intData.Add("difficulty_adjust_rating", rating);
    }
}

// Sends the closing summary and then drops the player's entry for this leaderboard. Without an
// entry it returns early, so a leaderboard that was never joined, or is already closed, sends
// nothing.
void Analytics::OnEventEnd(const Leaderboard& leaderboard) {
    PlayerData* player = EventSending::LoadedPlayer();
    const AccumulatedEventInfo* info = player ? player->GetAccumulatedEventInfo(leaderboard.guid) : nullptr;
    if (!info) {
        return;
    }
    GenericAnalyticsSource record("EventEnd");
    AddEventInfoToEventAdditionData(leaderboard, record);
    record.intData.Add("battles_played", info->battlesPlayed);
    record.intData.Add("battles_won", info->battlesWon);
    record.intData.Add("battles_lost", info->battlesLost);
    record.intData.Add("battles_retreated", info->battlesRetreated);
    record.intData.Add("remote_battles_won", info->pvpRemoteBattlesWon);
    record.intData.Add("remote_battles_lost", info->pvpRemoteBattlesLost);
    record.intData.Add("hp_spent", info->hpSpent);
    record.floatData.Add("total_battle_time_min", info->totalBattleTimeMin);
    // Comes after the last use of info, which points at the entry being cleared. Moving it up
    // would take the totals away before they were copied into the record.
    player->ClearAccumulatedEventInfo(leaderboard.guid);
    TrackEvent(record, true);
}

}  // namespace tsr
