/*
 * Holds the mission state that the server and the clock drive: visibility windows, tags earned by
 * score, cooldowns and the points of the last battle. The receiving methods store what arrived and
 * set nextClockBasedTasksUpdate to the minimum date, which marks a refresh as due.
 * UpdateClockBasedTasks then compares the state with the previous pass, sends mission events and
 * works out when the next pass is needed. Score tracking runs apart from this:
 * ResetMissionScoreTracking names the battle, ExpectTrackMission adds replies to wait for, the
 * track and refuse methods settle them, and GetReceivedScoreAndDelta is polled for the result.
 */
#include <algorithm>

#include "content/game_settings/game_settings_manager.h"
#include "engine/scene/clock.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "missions/mission_task.h"
#include "net/game_client.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

namespace {

// No clock reading is earlier than this, so storing it as the time of the next refresh makes that
// refresh due without delay.
constexpr DateTime kDueNow = DateTime::MinValue();

// Both bounds are exclusive: a window from 10:00 to 12:00 holds 10:01 but neither 10:00 nor 12:00.
bool StrictlyInside(const VisibilityFlag& window, DateTime now) {
    return window.startTime < now && window.endTime > now;
}

}  // namespace

// --- Server flags and score tags ---

void MissionManager::OnReceiveServerVisibilityFlags(const std::vector<VisibilityFlag>& flags) {
    // Each delivery replaces the whole set. A flag that the server no longer lists loses its
    // windows here, and FlagTask reports it as off if it was on in the pass before.
    serverVisibilityFlags.Clear();
    for (const VisibilityFlag& window : flags) {
        serverVisibilityFlags.GetOrAdd(window.flag).push_back(window);
    }
    nextClockBasedTasksUpdate = kDueNow;
}

// A flag is on if one of its windows holds the server's current time, or if an event has granted a
// score tag of the same name. The answer is worked out on each call and doesn't depend on the
// status that FlagTask stored.
bool MissionManager::IsServerVisibilityFlagActive(std::string_view name) const {
    const DateTime now = GameClient::GetCurrentServerTime();
    if (const std::vector<VisibilityFlag>* windows = serverVisibilityFlags.Lookup(std::string(name))) {
        if (std::ranges::any_of(*windows,
                                [now](const VisibilityFlag& window) { return StrictlyInside(window, now); })) {
            return true;
        }
    }
    for (const auto& [guid, tags] : activeScoreBasedVisibilityTags) {
        if (tags.Contains(name)) {
            return true;
        }
    }
    return false;
}

// Picks the one window that stands for the flag. An active window beats an inactive one; between
// two in the same state the one with the nearer edge wins, and on a tie the earlier entry stays.
// Score tags have no window, so a flag known only as a tag gives nullopt.
std::optional<VisibilityFlag> MissionManager::GetVisibilityFlag(std::string_view name) const {
    const std::vector<VisibilityFlag>* windows = serverVisibilityFlags.Lookup(std::string(name));
    if (!windows) {
        return std::nullopt;
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    // The distance is to the nearer of the two edges, past or future. At 12:00 a window from 9:00
    // to 10:00 is 2 hours away and one from 15:00 to 18:00 is 3, so the finished one would be
    // returned.
    const auto distance = [now](const VisibilityFlag& window) {
        const auto away = [now](DateTime time) { return time > now ? time - now : now - time; };
        return std::min(away(window.startTime), away(window.endTime));
    };
    std::optional<VisibilityFlag> best;
    for (const VisibilityFlag& window : *windows) {
        if (!best) {
            best = window;
            continue;
        }
        const bool active = StrictlyInside(window, now);
        const bool bestActive = StrictlyInside(*best, now);
        if ((active && !bestActive) || (active == bestActive && distance(window) < distance(*best))) {
            best = window;
        }
    }
    return best;
}

void MissionManager::UpdateSinglePlayerScoreVisFlagsAndTargets(const CompleteMissionScore& score) {
    // The tags are rebuilt from nothing, so a tag whose score range the player has left
    // disappears.
    activeScoreBasedVisibilityTags.Clear();
    const EventsManager* events = EventsManager::GetInstance();
    if (events) {
        // The list is copied, but its pointers still lead to the same Leaderboard objects, so the
        // targets written below reach the events themselves.
        for (const std::shared_ptr<Leaderboard>& event : std::vector(events->GetActiveEvents())) {
            // An empty guid has to be skipped: it would match an empty leaderboardGuid or
            // parentLeaderboardGuid in the score and take points that aren't its own.
            if (!event || event->guid.empty()) {
                continue;
            }
            int64_t points = 0;
            // The reply for the finished mission has the newest totals for its own leaderboard and
            // the parent's. Other events fall back on their cached rank.
            if (event->guid == score.leaderboardGuid) {
                points = score.scoreAfterMission;
            } else if (event->guid == score.parentLeaderboardGuid) {
                points = score.parentScoreAfterMission;
            } else {
                points = events->GetCachedLeaderboardRank(event->guid).score;
            }
            for (const ScoreBasedVisibilityTagThreshold& threshold : event->scoreBasedVisibilityTagThresholdList) {
                // Both ends are inclusive and the ranges may overlap. With ranges 0 to 100 and 100
                // to 200, a score of 100 earns both tags.
                if (threshold.thresholdMin <= points && points <= threshold.thresholdMax) {
                    activeScoreBasedVisibilityTags.GetOrAdd(event->guid).Add(threshold.visibilityTag);
                }
            }
            const std::vector<SinglePlayerScoreTarget>& targets = event->singlePlayerScoreTargetList;
            if (targets.empty()) {
                continue;
            }
            // The first target above the score is chosen, and the last one stays chosen once all
            // are reached. With targets 100, 300 and 600 and a score of 350, index 2 is chosen.
            size_t chosen = targets.size() - 1;
            for (size_t i = 0; i < targets.size(); ++i) {
                if (targets[i].target > points) {
                    chosen = i;
                    break;
                }
            }
            activeScoreBasedVisibilityTags.GetOrAdd(event->guid).Add(targets[chosen].visibilityTag);
            // The target and the progress are counted from the previous target, not from zero.
            // With 100, 300, 600 and a score of 350, previous is 300, so targetScore is 300, the
            // round is 3 and totalScore is 50. At a score of 700 totalScore is 400, which is more
            // than the target.
            const int64_t previous = chosen == 0 ? 0 : targets[chosen - 1].target;
            event->targetScore = std::max<int64_t>(targets[chosen].target - previous, 0);
            event->targetScoreRound = event->targetScore == 0 ? 0 : static_cast<int>(chosen) + 1;
            // Progress within the band: what the player has scored since its start.
            event->totalScore = std::max<int64_t>(points - previous, 0);
        }
    }
    nextClockBasedTasksUpdate = kDueNow;
}

// --- Cooldowns ---

void MissionManager::ResetMissionCooldowns(const std::vector<MissionCooldown>& cooldowns) {
    // With nothing held and nothing received there is no change, so no refresh is asked for.
    // Otherwise the received list replaces the held one, and an empty list clears it.
    if (missionCooldowns.empty() && cooldowns.empty()) {
        return;
    }
    missionCooldowns = cooldowns;
    nextClockBasedTasksUpdate = kDueNow;
}

void MissionManager::UpdateMissionCooldowns(const std::vector<MissionCooldown>& cooldowns) {
    if (cooldowns.empty()) {
        return;
    }
    // A rest's end is the server's: read against the server's time on the device's calendar, as the map's pins count
    // down to it, so that a moved calendar frees or keeps the mission at once.
    const DateTime now = GameClient::GetServerTimeOnDeviceClock();
    // Merges a partial update into the held list. A running cooldown is appended beside any
    // earlier entry of the same mission, while an expired one removes every entry of its mission.
    for (const MissionCooldown& cooldown : cooldowns) {
        if (cooldown.ExpiresAt() > now) {
            missionCooldowns.push_back(cooldown);
        } else {
            std::erase_if(missionCooldowns,
                          [&cooldown](const MissionCooldown& held) { return held.mission == cooldown.mission; });
        }
    }
    nextClockBasedTasksUpdate = kDueNow;
}

// Returns the latest end among the group's running cooldowns, or the minimum date when it has
// none. Expired entries of all groups are erased first, an end equal to now included, so this
// query changes missionCooldowns and must not be called while that list is being iterated.
DateTime MissionManager::GetMissionCooldownEnd(std::string_view cooldownGroup) {
    const DateTime now = GameClient::GetServerTimeOnDeviceClock();
    std::erase_if(missionCooldowns, [now](const MissionCooldown& held) { return held.ExpiresAt() <= now; });
    DateTime latest = DateTime::MinValue();
    for (const MissionCooldown& held : missionCooldowns) {
        if (held.mission == cooldownGroup) {
            latest = std::max(latest, held.ExpiresAt());
        }
    }
    return latest;
}

// --- The clock refresh ---

bool MissionManager::UpdateClockBasedTasks(DateTime now) {
    // This is the latest time for the next refresh and has to be set first, because the two tasks
    // below only move it earlier.
    nextClockBasedTasksUpdate = now.AddHours(1);
    // Both results are taken before they are combined. Calling the tasks inside the || would skip
    // CooldownTask whenever a flag had changed.
    const bool flags = FlagTask(now);
    const bool cooldowns = CooldownTask(now);
    return flags || cooldowns;
}

// Builds a new flag status, sends an event for each difference from the previous pass and returns
// true if it sent one.
bool MissionManager::FlagTask(DateTime now) {
    SerializableDictionary<std::string, bool> status;
    for (const auto& [name, windows] : serverVisibilityFlags) {
        for (const VisibilityFlag& window : windows) {
            if (!status.ContainsKey(name)) {
                status.Overwrite(name, window.startTime <= now && window.endTime >= now);
            }
            for (const DateTime edge : {window.startTime, window.endTime}) {
                // Edges already past are ignored. At 14:00, with the limit at 15:00, a window from
                // 13:30 to 14:20 moves the next refresh to 14:20.
                if (edge > now && edge < nextClockBasedTasksUpdate) {
                    nextClockBasedTasksUpdate = edge;
                }
            }
        }
    }
    for (const auto& [guid, tags] : activeScoreBasedVisibilityTags) {
        for (const std::string& tag : tags) {
            // A tag overrides the result of the windows, so a flag earned by score is on outside
            // its times too.
            status.Overwrite(tag, true);
        }
    }
    bool changed = false;
    for (const auto& [name, active] : status) {
        const bool* before = lastVisFlagTaskStatus.Lookup(name);
        // A name that the previous pass didn't have is reported even when it is off, which gives
        // listeners a first value.
        if (!before || *before != active) {
            NotifyMissionEvent(MissionEventVisFlagChanged(name, active));
            changed = true;
        }
    }
    for (const auto& [name, active] : lastVisFlagTaskStatus) {
        // These names have lost their windows and tags. Only those last reported as on need an
        // event, as the others are already known to be off.
        if (active && !status.ContainsKey(name)) {
            NotifyMissionEvent(MissionEventVisFlagChanged(name, false));
            changed = true;
        }
    }
    // Replaced last, since both loops above compare against the previous pass.
    lastVisFlagTaskStatus = std::move(status);
    return changed;
}

// Reports each held group on every pass, changed or not, so the result is true as long as a
// cooldown is held.
bool MissionManager::CooldownTask(DateTime now) {
    SerializableDictionary<std::string, bool> status;
    for (const MissionCooldown& held : std::vector(missionCooldowns)) {
        const DateTime end = held.ExpiresAt();
        if (!status.ContainsKey(held.mission)) {
            status.Overwrite(held.mission, now <= end);
        }
        // A cooldown that ends exactly now still counts as running, so the next refresh is set to
        // now as well and the pass after this one can report its end.
        if (end >= now && end < nextClockBasedTasksUpdate) {
            nextClockBasedTasksUpdate = end;
        }
    }
    bool changed = false;
    for (const auto& [group, coolingDown] : status) {
        NotifyMissionEvent(MissionEventCooldownChanged(group, coolingDown));
        changed = true;
    }
    for (const auto& [group, coolingDown] : lastCooldownTaskStatus) {
        // The group's entries have been removed since the last pass. It is reported as free once,
        // because the status stored below no longer has it.
        if (!status.ContainsKey(group)) {
            NotifyMissionEvent(MissionEventCooldownChanged(group, false));
            changed = true;
        }
    }
    lastCooldownTaskStatus = std::move(status);
    return changed;
}

// --- The score of the last battle ---

void MissionManager::ResetMissionScoreTracking(std::string_view missionOrLeaderboard) {
    // Points are counted only for replies that match this identifier. A horde's waves match
    // through the horde's identifier, not their own.
    trackingMissionIdentifier = missionOrLeaderboard;
    missionScoreDelta = 0;
    missionWinsDelta = 0;
    // -1 means that no total has arrived. GetReceivedScoreAndDelta shows it as 0, and a true total
    // of 0 still wins the comparison made for wave replies.
    missionScoreFinal = -1;
    parentScoreFinal = -1;
    missionWinsFinal = -1;
    parentWinsFinal = -1;
    missionPointsRefused = false;
    hordeWaveCompletionEventPoints.Clear();
    missionPointsReceived.Reset();
    stopWaitingForPointsAfter = DateTime::MinValue();
}

// The key must be the id that the reply will carry. For a wave that is the wave's own id, since
// the latch is triggered before the id is mapped to the horde.
void MissionManager::ExpectTrackMission(std::string_view key) {
    missionPointsReceived.Require(key);
}

// Enters the wave's completion score ahead of its reply, which later overwrites it. A single entry
// is enough to make GetReceivedScoreAndDelta answer from the waves' points.
void MissionManager::InitializeHordeWaveEventPoints(std::string_view waveId) {
    if (const Mission* wave = GetMission(waveId)) {
        hordeWaveCompletionEventPoints.Overwrite(std::string(waveId), wave->GetCompletionEventScore());
    }
}

void MissionManager::TrackLastCompletedMissionPoints(std::string_view missionId, int points, int scoreAfterMission,
                                                     int parentScoreAfterMission, int winsAfterMission,
                                                     int parentWinsAfterMission, bool won) {
    // Triggered before the identifier is checked, so that an awaited reply stops the wait even
    // when its points aren't counted below.
    missionPointsReceived.Trigger(missionId);
    std::string key(missionId);
    const Mission* mission = GetMission(missionId);
    const bool wave = mission && !mission->owningHordeMission.IsEmpty();
    if (wave) {
        key = mission->owningHordeMission.ToString();
    }
    // A reply for another battle, such as a late one, must not add to the tracked deltas and
    // totals.
    if (key != trackingMissionIdentifier) {
        return;
    }
    if (wave) {
        hordeWaveCompletionEventPoints.Overwrite(std::string(missionId), points);
    }
    // The deltas add up over the waves: 50, 30 and 20 points give 100. The final values are totals
    // after the battle and are never summed.
    missionScoreDelta += points;
    if (won) {
        ++missionWinsDelta;
    }
    if (wave) {
        // Wave replies may come in any order: the largest totals stay.
        missionScoreFinal = std::max(missionScoreFinal, scoreAfterMission);
        parentScoreFinal = std::max(parentScoreFinal, parentScoreAfterMission);
        missionWinsFinal = std::max(missionWinsFinal, winsAfterMission);
        parentWinsFinal = std::max(parentWinsFinal, parentWinsAfterMission);
    } else {
        missionScoreFinal = scoreAfterMission;
        parentScoreFinal = parentScoreAfterMission;
        missionWinsFinal = winsAfterMission;
        parentWinsFinal = parentWinsAfterMission;
    }
}

void MissionManager::RefuseTrackedMissionPoints(std::string_view missionId) {
    // A horde's wave is tracked under its horde, whose other waves may have counted: its latch is let go alone.
    missionPointsReceived.Trigger(missionId);
    if (missionId == trackingMissionIdentifier) {
        missionPointsRefused = true;
    }
}

void MissionManager::StartWaitingForScore() {
    const int seconds = GameSettingsManager::settings().blockForScoreTimeoutSeconds;
    // A setting of 0 means no time limit, so the wait ends only when the latch closes.
    stopWaitingForPointsAfter = seconds != 0 ? engine::Clock::UtcNow().AddSeconds(seconds) : DateTime::MinValue();
}

// Meant to be polled: it turns true when the latch has closed or when the time limit has passed.
// With no limit set, only the latch can end the wait.
bool MissionManager::HasReceivedScoreAndDelta() {
    const DateTime now = engine::Clock::UtcNow();
    if (missionPointsReceived.GetStatus() == ELatchStatus::LatchClosed) {
        stopWaitingForPointsAfter = now;
        return true;
    }
    if (stopWaitingForPointsAfter == DateTime::MinValue()) {
        return false;
    }
    if (now > stopWaitingForPointsAfter) {
        // The deadline moves to now, so a poll at a later time finds it passed again and the
        // answer stays true after the reset of the latch.
        stopWaitingForPointsAfter = now;
        missionPointsReceived.Reset();
        return true;
    }
    return false;
}

bool MissionManager::GetReceivedScoreAndDelta(std::string_view missionId, ReceivedScore& received) {
    // Read before HasReceivedScoreAndDelta, which resets the latch on a timeout. This way counted
    // rests on what the server answered and not on the time running out.
    const bool serverAnswered = missionPointsReceived.GetStatus() == ELatchStatus::LatchClosed;
    const bool answered = HasReceivedScoreAndDelta();
    received.counted = serverAnswered && !missionPointsRefused;
    received.score = std::max(missionScoreFinal, 0);
    received.wins = std::max(missionWinsFinal, 0);
    received.parentScore = std::max(parentScoreFinal, 0);
    received.parentWins = std::max(parentWinsFinal, 0);
    received.winsDelta = 0;
    received.refused = missionPointsRefused;
    if (hordeWaveCompletionEventPoints.Count() == 0) {
        received.scoreDelta = missionScoreDelta;
        received.winsDelta = missionWinsDelta;
        return answered;
    }
    received.scoreDelta = 0;
    // For a single wave its own points replace the sum so far, and the result is true at once,
    // even if other replies are awaited. For any other id the waves are summed: 50, 30 and 20 give
    // 100.
    for (const auto& [wave, points] : hordeWaveCompletionEventPoints) {
        if (wave == missionId) {
            received.scoreDelta = points;
            return true;
        }
        received.scoreDelta += points;
    }
    return answered;
}

void MissionManager::OnReceiveCompleteMissionScores(const std::vector<CompleteMissionScore>& scores) {
    EventsManager* events = EventsManager::GetInstance();
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    for (const CompleteMissionScore& score : scores) {
        Mission* mission = GetMissionPointer(score.missionID);
        if (!mission) {
            continue;
        }
        const std::shared_ptr<Leaderboard> event =
            events ? events->GetChapterLeaderboard(mission->chapter.ToString()) : nullptr;
        // The event's end time marks the run that a win count belongs to, so wins are stored only
        // while the chapter has a valid event.
        if (mission->SavesMissionWins() && event && event->isValid) {
            // The server's count is taken over the save's, but never below what the save counts of this run: a count
            // that the server has lost is no loss of the player's. Nor is the count that it sealed, which a server that
            // has lost the player takes back from the save.
            if (player) {
                const std::string id = mission->identifier.ToString();
                const MissionWinLossCount saved = player->GetMissionWinLossCount(id);
                // In the same run 5 saved wins stand against 3 from the server. With another end
                // time the 3 replace them.
                const bool sameRun = saved.expiresAt == event->endTime;
                player->SetMissionWins(id, sameRun ? std::max(saved.wins, score.winCount) : score.winCount,
                                       event->endTime);
                // Within a run the sealed count never goes down: a sealed 4 stays when the server
                // sends 3, while 4 or more replaces it together with its seal. A new run takes the
                // server's count whatever it is.
                if (!sameRun || score.winCount >= saved.sealedWins) {
                    player->SetServersMissionWins(id, score.winCount, score.winCountSeal, event->endTime);
                }
            }
            if (mission->useDifficultyAdjustment) {
                mission->AdjustDifficulty();
            }
        }
        mission->SetCompletionEventScore(score.pointValue, score.maxPossibleScore);
        mission->SetDiminishingReturnsMinutes(score.diminishingReturnsMinutes);
        mission->SetFullPointsReturnTime(score.scoreFullAt);
        mission->SetChildLeaderboardGuid(score.leaderboardEntrantsGuid);
        if (!score.leaderboardEntrantsGuid.empty() && events) {
            events->SetLeaderboardUsesEntrants(score.leaderboardEntrantsGuid);
        }
    }
}

}  // namespace tsr
