/*
 * Keeps the record's progress in missions, chapters and events, in tables on the record keyed by
 * id. An event's metrics are created at the first completed mission or replay in it, gather counts
 * while it runs, and after its end decide whether the server is asked for the final results. The
 * accumulated event info is a separate table, where the parts of a story event are gathered under
 * their parent's guid. The events, missions and server are looked up at each use, since they may
 * be absent. Some methods save the record at once; others change it in memory and leave saving to
 * the caller.
 */
#include <algorithm>

#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/mission_replies.h"
#include "content/server_time.h"
#include "content/ui_requests.h"
#include "engine/scene/clock.h"
#include "heroes/progress/player_mission_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/player_events.h"
#include "save/player_missions.h"
#include "save/player_reports.h"
#include "save/player_server.h"
#include "save/player_store.h"

namespace tsr {
namespace {

constexpr char kEnteredNewPlayerEvent[] = "SCRIPT_OnEnteredNewPlayerEvent";
constexpr char kCompletedNewPlayerEvent[] = "SCRIPT_OnCompletedNewPlayerEvent";
constexpr int64_t kSecondsPerDay = 86400;

int WholeDaysBetween(DateTime from, DateTime to) {
    // Both divisions truncate toward zero: 47 hours give 1 day, and a span of minus 23 hours gives
    // 0.
    return static_cast<int>((to - from).Ticks() / TimeSpan::kTicksPerSecond / kSecondsPerDay);
}

bool IsSet(DateTime time) {
    // A default DateTime stands for a time that was not given.
    return time != DateTime();
}

std::shared_ptr<Leaderboard> CurrentLeaderboard(std::string_view guid) {
    const PlayerEvents* events = PlayerEvents::Find();
    return events && !guid.empty() ? events->GetLeaderboardInfo(guid, false) : nullptr;
}

int PlayerLevel(const PlayerData& player) {
    return player.playerXPState.playerLevel;
}

}  // namespace

std::shared_ptr<PlayerMissionData> PlayerData::LookupMissionData(HString missionId) const {
    // Null until the record is loaded, unlike GetMissionData, which reads the table in any state.
    return isLoaded ? missionData[missionId] : nullptr;
}

std::shared_ptr<PlayerMissionData> PlayerData::LookupMissionData(std::string_view missionId) const {
    return LookupMissionData(HString::Create(missionId));
}

std::shared_ptr<PlayerMissionData> PlayerData::AcquireMissionData(HString missionId) {
    // A reference to the table's own slot, so the assignment below stores the new data; a slot
    // that exists but holds null is filled as well.
    std::shared_ptr<PlayerMissionData>& stored = missionData.GetOrAdd(missionId);
    if (!stored) {
        stored = std::make_shared<PlayerMissionData>(missionId.ToString());
    }
    return stored;
}

std::shared_ptr<PlayerMissionData> PlayerData::AcquireMissionData(std::string_view missionId) {
    return AcquireMissionData(HString::Create(missionId));
}

std::shared_ptr<PlayerMissionData> PlayerData::GetMissionData(std::string_view missionId) const {
    return missionData[HString::Create(missionId)];
}

void PlayerData::RemoveMissionData(std::string_view missionId) {
    missionData.Remove(HString::Create(missionId));
}

bool PlayerData::HasMissionDataAndCompletedMission(std::string_view missionId) const {
    const std::shared_ptr<PlayerMissionData> data = missionData[HString::Create(missionId)];
    const auto& contexts = data ? data->GetCompletedContexts() : nullptr;
    // Looked up with the mission's own id as the context, so a completion noted only under another
    // context does not count.
    return contexts && (*contexts)[missionId];
}

void PlayerData::OnMissionManagerReadFromProgressComplete() {
    // The flag makes this a single grant for the record; without it each read of the missions
    // would append the starting team-ups again.
    if (receivedStartingTeamUps) {
        return;
    }
    const auto& starting = GameSettingsManager::settings().GetStartingTeamUps();
    teamUpTokens.insert(teamUpTokens.end(), starting.begin(), starting.end());
    receivedStartingTeamUps = true;
}

MissionWinLossCount PlayerData::GetMissionWinLossCount(std::string_view missionId) const {
    const MissionWinLossCount* stored = missionWins.Lookup(missionId);
    // An expired entry reads as zeros but stays in the table. An expiry equal to the present
    // moment already counts as expired.
    return stored && stored->expiresAt > server_time::Now() ? *stored : MissionWinLossCount();
}

int PlayerData::GetMissionWins(std::string_view missionId) const {
    return GetMissionWinLossCount(missionId).wins;
}

// A write after expiry adds to the old counts: the mission rules always pass the event's end anew.
void PlayerData::SetMissionWins(std::string_view missionId, int wins, DateTime expiry) {
    MissionWinLossCount& count = missionWins.GetOrAdd(missionId);
    count.wins = wins;
    count.expiresAt = expiry;
}

void PlayerData::SetServersMissionWins(std::string_view missionId, int wins, std::string seal, DateTime expiry) {
    MissionWinLossCount& count = missionWins.GetOrAdd(missionId);
    // The server's count and its seal are replaced together and leave `wins` alone; the expiry is
    // shared by all counts of the mission.
    count.sealedWins = wins;
    count.winsSeal = std::move(seal);
    count.expiresAt = expiry;
}

void PlayerData::IncrementMissionLosses(std::string_view missionId, DateTime eventEnd) {
    MissionWinLossCount& count = missionWins.GetOrAdd(missionId);
    ++count.losses;
    count.expiresAt = eventEnd;
}

void PlayerData::SetMissionWinLossCountAtEventReplay(std::string_view missionId, int wins, int losses,
                                                     DateTime expiry) {
    MissionWinLossCount& count = missionWins.GetOrAdd(missionId);
    // A snapshot of the counts at the replay, kept beside the running wins and losses, which stay
    // as they are.
    count.winsAtLastEventReplay = wins;
    count.lossesAtLastEventReplay = losses;
    count.expiresAt = expiry;
}

void PlayerData::AddUnlockedChapter(std::string_view chapterName) {
    const PlayerMissions* missions = PlayerMissions::Find();
    if (!missions || !missions->HasChapter(chapterName)) {
        return;
    }
    // Chapters are kept by context, not by name: two names with the same context unlock once, and
    // the flag for a new chapter is raised only for a context not yet in the list.
    const std::string context = missions->GetChapterContext(chapterName);
    if (std::ranges::find(unlockedChapters, context) == unlockedChapters.end()) {
        unlockedChapters.push_back(context);
        unlockedNewChapter = true;
    }
}

void PlayerData::SetChapterName(std::string_view name) {
    // Compared before the assignment. A name set before the load is finished is kept but not
    // saved, so that an unfinished record is not written out.
    const bool changed = chapterName != name;
    chapterName = name;
    if (changed && isLoaded) {
        SaveToSaveGame();
    }
}

Vec2 PlayerData::GetArcScrollPos(int arcNumber) const {
    // The sign is tested before the cast, because -1 as a size_t would be a huge index. An arc
    // outside the list gives (-1, -1).
    return arcNumber >= 0 && arcNumber < static_cast<int>(arcScrollPositions.size())
               ? arcScrollPositions[static_cast<size_t>(arcNumber)]
               : Vec2(-1, -1);
}

void PlayerData::SetChapterMapScrollPos(std::string_view chapterContext, float x, float y) {
    if (!chapterContext.empty()) {
        mapScrollPositions.Overwrite(chapterContext, Vec2(x, y));
    }
}

// (0, 0) counts as no position.
std::optional<Vec2> PlayerData::GetChapterMapScrollPos(std::string_view chapterContext) const {
    const Vec2* stored = mapScrollPositions.Lookup(chapterContext);
    // Tests the squared length, so positions within 0.00001 of the origin are dropped too:
    // (0.000001, 0) gives 1e-12, which is below 1e-10.
    if (!stored || stored->x * stored->x + stored->y * stored->y < 1e-10f) {
        return std::nullopt;
    }
    return *stored;
}

int PlayerData::GetChapterContextSkipCount(std::string_view chapterContext) const {
    return chapterSkipCountTable[chapterContext];
}

void PlayerData::ClearChapterContextMissionSkips(std::string_view chapterContext) {
    chapterSkipCountTable.Remove(chapterContext);
}

std::optional<std::string> PlayerData::GetLastSelectedChapter(std::string_view listId) const {
    const std::string* chapter = lastSelectedChapterByChapterListId.Lookup(listId);
    return chapter ? std::optional(*chapter) : std::nullopt;
}

bool PlayerData::HasMapBeenViewed(const MapViewedRecord& record) const {
    return PlayerDataLoader::GetInstance() && mapViewedRecords.Contains(record);
}

bool PlayerData::HasMapBeenViewed(std::string_view leaderboardId, DateTime endTime) const {
    return HasMapBeenViewed(MapViewedRecord{std::string(leaderboardId), endTime});
}

// The best team score of the roster in the chapter, kept for the running event.
int PlayerData::GetPveChapterRating(std::string_view chapterId) {
    const PlayerEvents* events = PlayerEvents::Find();
    const std::shared_ptr<Leaderboard> board = events ? events->GetChapterLeaderboard(chapterId) : nullptr;
    const bool valid = board && board->isValid;
    const std::string guid = valid ? board->guid : std::string();
    // A stored rating holds until it expires, provided it belongs to the chapter's present event;
    // one stored without a guid fits any event.
    if (const ChapterRating* stored = chapterRatings.Lookup(chapterId);
        stored && stored->expiresAt > Clock::UtcNow() && (stored->eventGuid.empty() || stored->eventGuid == guid)) {
        return stored->rating;
    }
    PlayerMissions* missions = PlayerMissions::Find();
    const ComicManager* comics = ComicManager::GetInstance();
    // Comes after the stored rating is tried, which needs neither the missions nor the comics. The
    // 0 given here is not stored, so the next call tries again.
    if (!valid || !missions || !comics) {
        return 0;
    }
    Characters roster;
    comics->CopyCharacterDataList(roster, true);
    const int rating = missions->GetBestTeamScoreForChapter(chapterId, roster);
    // Tied to this event and its end: a stronger roster gathered later does not raise the rating
    // while the entry holds.
    ChapterRating& entry = chapterRatings.GetOrAdd(chapterId);
    entry.rating = rating;
    entry.eventGuid = guid;
    entry.expiresAt = board->endTime;
    return rating;
}

void PlayerData::CreatePerEventMetricsForLeaderboard(const Leaderboard& leaderboard) {
    if (eventParticipationInfo.ContainsKey(leaderboard.guid)) {
        return;
    }
    const DateTime now = server_time::Now();
    // An event without final rewards starts as if they had been received, since there are none to
    // wait for.
    PerEventMetrics metrics{.firstPlayTime = now,
                            .eventEndTime = leaderboard.endTime,
                            .disappearTime = leaderboard.disappearTime,
                            .receivedRewards = !leaderboard.HasFinalRewards()};
    if (IsSet(leaderboard.startTime)) {
        // Joining on day 3 of the event marks day 3 as already sent, so CompletedMissionInEvent
        // moves the mark only from day 4 on.
        if (const int days = WholeDaysBetween(leaderboard.startTime, now); days >= 1) {
            metrics.lastEventCenteredRetentionSentDay = days;
        }
    }
    eventParticipationInfo.Add(leaderboard.guid, metrics);
}

// A mission counts once for each level of its event, and never twice for one leaderboard.
void PlayerData::CompletedMissionInEvent(const Leaderboard& event, bool won) {
    std::vector<std::string> visited;
    const Leaderboard* board = &event;
    std::shared_ptr<Leaderboard> parent;
    // Climbs from the event to its parents, so a win in a part of a story event counts for the
    // part and for the story. If parent links form a ring, the walk ends at the first guid that
    // comes round again.
    while (board && board->isValid && std::ranges::find(visited, board->guid) == visited.end()) {
        visited.push_back(board->guid);
        const DateTime now = server_time::Now();
        if (PerEventMetrics* metrics = eventParticipationInfo.Lookup(board->guid); metrics && metrics->IsValid()) {
            metrics->winCount += won ? 1 : 0;
            ++metrics->playCount;
            // Days are counted from the player's own first play. With 2 as the last day, two
            // missions on day 5 set the day to 5 and raise the count once, not by the three days
            // passed.
            if (const int days = WholeDaysBetween(metrics->firstPlayTime, now);
                days >= 1 && days > metrics->lastPlayerCenteredRetentionSentDay) {
                metrics->lastPlayerCenteredRetentionSentDay = days;
                ++metrics->lastPlayerCenteredRetentionSentCount;
            }
            if (IsSet(board->startTime)) {
                if (const int days = WholeDaysBetween(board->startTime, now);
                    days >= 1 && days > metrics->lastEventCenteredRetentionSentDay) {
                    metrics->lastEventCenteredRetentionSentDay = days;
                }
            }
        } else {
            CreatePerEventMetricsForLeaderboard(*board);
            // Looked up afresh, since the creation returns nothing. No player-centred day is set
            // here, because the first play is only now.
            if (PerEventMetrics* created = eventParticipationInfo.Lookup(board->guid)) {
                created->winCount += won ? 1 : 0;
                ++created->playCount;
            }
        }
        // `parent` owns the board that the raw pointer walks on. The right side is evaluated in
        // full before the assignment lets go of the previous board, whose parentGuid it reads.
        parent = board->parentGuid.empty() ? nullptr : CurrentLeaderboard(board->parentGuid);
        board = parent.get();
    }
}

void PlayerData::IncrementLeaderboardEventReplayIndex(std::string_view leaderboardGuid) {
    if (leaderboardGuid.empty()) {
        return;
    }
    // A replay can come before any finished mission has created the metrics. If the leaderboard is
    // not known either, the replay is not counted.
    if (!eventParticipationInfo.ContainsKey(leaderboardGuid)) {
        if (const std::shared_ptr<Leaderboard> board = CurrentLeaderboard(leaderboardGuid)) {
            CreatePerEventMetricsForLeaderboard(*board);
        }
    }
    if (PerEventMetrics* metrics = eventParticipationInfo.Lookup(leaderboardGuid)) {
        ++metrics->eventReplayIndex;
    }
}

int PlayerData::GetLeaderboardEventReplayIndex(std::string_view leaderboardGuid) const {
    const PerEventMetrics* metrics = leaderboardGuid.empty() ? nullptr : eventParticipationInfo.Lookup(leaderboardGuid);
    return metrics ? metrics->eventReplayIndex : 0;
}

void PlayerData::MarkEventReported(std::string_view leaderboardGuid) {
    if (PerEventMetrics* metrics = eventParticipationInfo.Lookup(leaderboardGuid)) {
        metrics->reported = true;
    }
}

void PlayerData::OnReportEventEnd(const Leaderboard& leaderboard) {
    PerEventMetrics* metrics = eventParticipationInfo.Lookup(leaderboard.guid);
    if (metrics && metrics->reported) {
        return;
    }
    // Marked before the report goes out, so that a call back into this method from there would
    // return early.
    if (metrics) {
        metrics->reported = true;
    }
    PlayerReports::Get().OnEventEnded(leaderboard);
    SaveToSaveGame();
}

namespace {

// Asks once a session for the final results of each event that ended with a win of the player's.
void RequestEndedEvents(PlayerData& player, bool checkExtendedEvents) {
    const PlayerEvents* events = PlayerEvents::Find();
    PlayerServer* client = PlayerServer::FindServer();
    if (!events || !client) {
        return;
    }
    const DateTime now = Clock::UtcNow();
    const int delayHours = GameSettingsManager::settings().GetEventEndMaxSendDelayHours();
    std::vector<std::string> ended;
    for (const auto& [guid, metrics] : player.eventParticipationInfo) {
        // Either window is enough: an unreported event within the delay after its end, or any
        // event that has not yet disappeared, even a reported one. With a delay of 48 hours, one
        // that ended 50 hours ago is asked for only if its disappearing time is still ahead.
        const bool reportable = (!metrics.reported && now < metrics.eventEndTime.AddHours(delayHours)) ||
                                (IsSet(metrics.disappearTime) && now < metrics.disappearTime);
        // An event whose end equals the present moment still counts as running.
        if (!IsSet(metrics.eventEndTime) || now <= metrics.eventEndTime || metrics.winCount < 1 ||
            player.requestedExpiredLeaderboards.Contains(guid) || !reportable) {
            continue;
        }
        // The metrics keep the end known when they were created. If the board now shows a later
        // end, the event was extended and is left for a later check.
        if (checkExtendedEvents) {
            if (const auto board = events->GetLeaderboardInfo(guid, false);
                board && IsSet(board->endTime) && board->endTime > now) {
                continue;
            }
        }
        ended.push_back(guid);
    }
    // The requests go out only after the walk, so that nothing the client does in turn can change
    // the table under the loop.
    for (const std::string& guid : ended) {
        client->GetExpiredLeaderboardByGuid(guid);
        player.requestedExpiredLeaderboards.Add(guid);
    }
}

}  // namespace

void PlayerData::CheckForNewlyExpiredEvents() {
    RequestEndedEvents(*this, true);
}

void PlayerData::TryRequestExpiredEvents() {
    RequestEndedEvents(*this, false);
}

// The parts of one story event share one entry.
std::string PlayerData::GetLBGuidForAccumulatedEventInfo(std::string_view leaderboardGuid) const {
    const std::shared_ptr<Leaderboard> board = CurrentLeaderboard(leaderboardGuid);
    // A PvP leaderboard keeps an entry of its own even with a parent, and a guid whose leaderboard
    // is not known is used as it stands.
    return board && !board->isPvp && !board->parentGuid.empty() ? board->parentGuid : std::string(leaderboardGuid);
}

void PlayerData::CreateAccumulatedEventInfo(std::string_view leaderboardGuid, DateTime joinTime, DateTime endTime,
                                            int league, bool isAllianceWar, std::string_view enemyAlliance,
                                            std::string_view blessingAffiliation, std::string_view blessingType) {
    // An entry that exists is left alone, so joining a second part of a story event keeps the
    // first join time and the counts so far.
    accumulatedEventInfo.TryAdd(
        GetLBGuidForAccumulatedEventInfo(leaderboardGuid),
        AccumulatedEventInfo(joinTime, endTime, league, isAllianceWar, std::string(enemyAlliance),
                             std::string(blessingAffiliation), std::string(blessingType)));
}

AccumulatedEventInfo* PlayerData::GetAccumulatedEventInfo(std::string_view leaderboardGuid) {
    // The key is used as given: for a part of a story event the caller has to pass the guid from
    // GetLBGuidForAccumulatedEventInfo. The increments below expect the same. The pointer is into
    // the table, which CheckForExpiredAvAEvents removes entries from.
    return accumulatedEventInfo.Lookup(leaderboardGuid);
}

void PlayerData::AccumulatedEventInfoIncrementBattles(std::string_view eventId, bool won, bool retreated,
                                                      float minutes) {
    if (AccumulatedEventInfo* info = accumulatedEventInfo.Lookup(eventId)) {
        ++info->battlesPlayed;
        info->battlesWon += won ? 1 : 0;
        // A retreat is not a loss: it adds to the battles played and retreated only.
        info->battlesLost += !won && !retreated ? 1 : 0;
        info->battlesRetreated += retreated ? 1 : 0;
        info->totalBattleTimeMin += minutes;
    }
}

void PlayerData::AccumulatedEventInfoIncrementPvpAttacks(std::string_view leaderboardGuid, bool localPlayerWon) {
    if (AccumulatedEventInfo* info = accumulatedEventInfo.Lookup(leaderboardGuid)) {
        // The remote battles are counted from the local player's side: `pvpRemoteBattlesWon` rises
        // when the local player won.
        ++(localPlayerWon ? info->pvpRemoteBattlesWon : info->pvpRemoteBattlesLost);
    }
}

void PlayerData::AccumulatedEventInfoIncrementHpSpent(const std::string& leaderboardGuid, int heroPoints) {
    if (AccumulatedEventInfo* info = accumulatedEventInfo.Lookup(leaderboardGuid)) {
        // Added as unsigned, because signed overflow is undefined in C++. A sum past the top wraps
        // around: 2147483647 plus 1 gives -2147483648.
        info->hpSpent = static_cast<int>(static_cast<uint32_t>(info->hpSpent) + static_cast<uint32_t>(heroPoints));
    }
}

void PlayerData::CheckForExpiredAvAEvents() {
    const PlayerEvents* events = PlayerEvents::Find();
    const std::string scheduleId = events ? events->GetAllianceVsAllianceScheduleId() : std::string();
    // An empty id means that the current war is not known. Going on would drop each war's entry,
    // since no stored guid would match.
    if (scheduleId.empty()) {
        return;
    }
    std::vector<std::string> ended;
    for (const auto& [guid, info] : accumulatedEventInfo) {
        if (info.IsAvAEvent() && guid != scheduleId) {
            ended.push_back(guid);
        }
    }
    // Removal waits until the walk is over, since it would upset the loop, and follows the report,
    // so that the report can still read the entry.
    for (const std::string& guid : ended) {
        PlayerReports::Get().OnAvAEventEnded(guid);
        accumulatedEventInfo.Remove(guid);
    }
}

void PlayerData::SetNewPlayerEventGuid(std::string_view guid) {
    // Sent only when the record had no event before; a change from one guid to another is silent.
    // OnJoinedNewPlayerEvent below sends it on every call.
    if (newPlayerEventGuid.empty()) {
        ui_requests::BroadcastEvent(kEnteredNewPlayerEvent);
    }
    newPlayerEventGuid = guid;
}

void PlayerData::OnJoinedNewPlayerEvent(std::string_view guid) {
    ui_requests::BroadcastEvent(kEnteredNewPlayerEvent);
    newPlayerEventGuid = guid;
}

void PlayerData::SetNewPlayerEventComplete() {
    if (!newPlayerEventComplete) {
        // Set before the broadcast, so that a listener called at once finds the event complete and
        // cannot cause a second broadcast.
        newPlayerEventComplete = true;
        ui_requests::BroadcastEvent(kCompletedNewPlayerEvent);
    }
}

// Keeps the missions of other chapters; drops records that are empty or of missions that no longer exist.
void PlayerData::DeleteNewPlayerEventMissionProgress() {
    if (missionData.IsEmpty()) {
        return;
    }
    const PlayerMissions* missions = PlayerMissions::Find();
    // Filled beside the live table, which stays whole until the decision at the end.
    SerializableDictionary<HString, std::shared_ptr<PlayerMissionData>> kept;
    int dropped = 0;
    for (const auto& [missionId, record] : missionData) {
        const std::string id = missionId.ToString();
        if (!record || !missions || !missions->HasMission(id)) {
            continue;
        }
        if (const std::string chapter = missions->GetMissionChapterId(id);
            missions->HasChapter(chapter) && missions->IsNewPlayerEventChapter(chapter)) {
            ++dropped;
            continue;
        }
        kept.Add(missionId, record);
    }
    // Empty and unknown records go only along with at least one mission of the event. Without the
    // missions nothing is kept or counted as dropped, so this test is what saves the table from
    // being emptied. The table is not replaced while a load or a save is running.
    if (dropped > 0 && !isLoading && !isSaving) {
        missionData = std::move(kept);
    }
}

void PlayerData::CheatOnResetNewPlayerEvent() {
    DeleteNewPlayerEventMissionProgress();
    newPlayerEventComplete = false;
    newPlayerEventGuid.clear();
    SaveToSaveGame(0);
}

// A preference is kept only below a tier that the player could enter.
void PlayerData::OnChoseEventTier(int chosenIndex, const std::vector<LeaderboardTier>& tiers) {
    if (tiers.size() < 2) {
        return;
    }
    const int last = static_cast<int>(tiers.size()) - 1;
    // The last tier has none above it, so choosing it stores no preference. With requirements 1,
    // 20 and 40 and a player of level 25, index 0 is kept, since 25 reaches 20, but index 1 is
    // not, since 25 is short of 40.
    if (chosenIndex >= 0 && chosenIndex < last) {
        preferredTier =
            PlayerLevel(*this) >= tiers[static_cast<size_t>(chosenIndex) + 1].levelRequirement ? chosenIndex : -1;
    } else {
        preferredTier = -1;
    }
}

int PlayerData::GetPreferredTierSelection(const std::vector<LeaderboardTier>& tiers) const {
    if (tiers.empty()) {
        return -1;
    }
    const int level = PlayerLevel(*this);
    // The first tier's bounds act as the gate to the whole choice; the limits of the higher tiers
    // are not tested.
    if (level < tiers.front().levelRequirement || level > tiers.front().maxAllowedLevel) {
        return -1;
    }
    const int last = static_cast<int>(tiers.size()) - 1;
    if (preferredTier != -1) {
        // The preference may come from an event with more tiers: 3 in a list of two starts at 1.
        // It then steps down to a tier that the level reaches, and index 0 needs no test after the
        // gate above.
        int index = std::min(preferredTier, last);
        while (index > 0 && level < tiers[static_cast<size_t>(index)].levelRequirement) {
            --index;
        }
        return index;
    }
    // Without a preference, the highest tier within reach is taken: with requirements 1, 20 and
    // 40, level 25 stops at the second.
    for (int index = last; index >= 0; --index) {
        if (level >= tiers[static_cast<size_t>(index)].levelRequirement) {
            return tiers[static_cast<size_t>(index)].tier;
        }
    }
    return -1;
}

bool PlayerData::HasEnteredPaidTournament(std::string_view guid) const {
    return !guid.empty() && std::ranges::find(paidTournamentsEnteredList, guid) != paidTournamentsEnteredList.end();
}

void PlayerData::EnterPaidTournament(std::string_view guid) {
    // Keeps the list free of duplicates and of empty guids, which HasEnteredPaidTournament never
    // reports as entered.
    if (!guid.empty() && !HasEnteredPaidTournament(guid)) {
        paidTournamentsEnteredList.emplace_back(guid);
    }
}

void PlayerData::ClearAvABattle(std::string_view battleId) {
    // A clear that names another battle is ignored, so a late one cannot wipe the battle that has
    // become active since, and costs no save.
    if (!activeAVABattleId.empty() && activeAVABattleId == battleId) {
        ClearAvABattle();
    }
}

void PlayerData::ClearAvABattle() {
    activeAVABattleId.clear();
    SaveToSaveGame();
}

void PlayerData::SetLatestAvALogSeenDate(DateTime time) {
    latestAVAActivityLog = time;
    SaveToSaveGame();
}

void PlayerData::OnReportNewDLC(const std::vector<std::string>& itemIds) {
    // Fetched before the loop, so that a store that was never set throws before any item is
    // granted.
    PlayerStore& store = PlayerStore::Get();
    for (const std::string& itemId : itemIds) {
        if (std::ranges::find(ownedDLC, itemId) == ownedDLC.end()) {
            // Granted before it is noted as owned: if the grant throws, the item stays off the
            // list and a later report tries it again. An id that appears twice in one report is
            // granted once, since the search finds the entry just added.
            store.GrantDLCStoreBundleForItem(itemId);
            ownedDLC.push_back(itemId);
        }
    }
    // Saves even when all the items were owned already.
    SaveToSaveGame(0, true);
}

}  // namespace tsr
