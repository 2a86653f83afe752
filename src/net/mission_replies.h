#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/date_time.h"
#include "net/replies/team_up_records.h"
#include "net/war/ava_request_result.h"

namespace tsr {

class Leaderboard;
class OperationSchedule;
class PlayerReward;
struct BuffSelectionResult;
struct ChapterContext;
struct CompleteMissionScore;
struct LeaderboardAlliancesResult;
struct LeaderboardByGuidResult;
struct LeaderboardData;
struct LeaderboardPlayer;
struct LeaderboardPlayersResult;
struct LeaderboardTotalScore;
struct MissionCooldown;
struct PVPReceiveInfo;
struct PVPRemoteBattleResult;
struct ServerMessage;
struct VisibilityFlag;

// What the game client hands on to the events, missions and team-ups managers of the server's replies. The net owns
// this, so that it includes none of the missions above it; the missions implement it, and set themselves up as the
// answer as the program starts. Each goes to its manager while that manager runs, and is dropped otherwise, as a reply
// with no manager to take it always was. A reply with nobody to answer it is a fault, and throws.
class MissionReplies {
public:
    static MissionReplies& Get();
    static void SetAnswer(MissionReplies* answer);

    // To the events manager.
    virtual void OnRefreshComplete(bool bSuccess) = 0;
    virtual void OnReceiveServerMessage(const std::vector<ServerMessage>& messages) = 0;
    virtual void OnReceiveLeaderboardGuids(bool bSuccess, const std::vector<std::string>& vLeaderboardGuids) = 0;
    virtual void OnReceiveLeaderboards(bool bSuccess,
                                       const std::vector<std::shared_ptr<Leaderboard>>& vLeaderboards) = 0;
    virtual void OnGetLeaderboardRank(bool success, std::string_view guid, const LeaderboardPlayer& rank) = 0;
    virtual void OnGetExpiredLeaderboardRank(std::string_view guid, const LeaderboardPlayer& rank) = 0;
    virtual void OnReceivedLeaderboardScores(bool success, const LeaderboardPlayersResult& page) = 0;
    virtual void OnReceivedLeaderboardScores(bool success, const LeaderboardAlliancesResult& page) = 0;
    virtual void OnReceivedLeaderboardTotalScore(bool success, const LeaderboardTotalScore& total) = 0;
    virtual void OnReceiveLeaderboardByGuidResult(const LeaderboardByGuidResult& result) = 0;
    virtual void OnReceiveChapterContexts(const std::vector<ChapterContext>& vContexts) = 0;
    virtual void UpdateTotalScores(const std::vector<LeaderboardTotalScore>& vTotalScores) = 0;
    virtual void CheckForCompletingFtueEvent() = 0;
    // The chapters of the event's chain; none without the events manager.
    virtual std::vector<std::string> GetLeaderboardChain(std::string_view guid) = 0;
    // The chapter of a running event that is none of the story's chapters, which the player's record keeps by name;
    // empty otherwise.
    virtual std::string GetEventChapterToName(std::string_view leaderboardGuid) = 0;
    virtual void OnGetPlayerRewards(const std::vector<std::shared_ptr<PlayerReward>>& rewards, bool bFromServer) = 0;
    virtual void UpdateLeaderboardNameReplacementStrings() = 0;
    virtual void RefreshEvents() = 0;
    virtual void UpdateLeaderboardWidget(std::string_view guid, bool bAvALeaderboard) = 0;
    // The rank kept may be older than a result that the server has just counted: the next rank display asks again.
    virtual void ForceRankRefresh() = 0;
    virtual void SetAlertAllianceCountdown(std::string_view guid, DateTime time) = 0;
    virtual void SetAllianceVsAllianceOptInState(OptInState state) = 0;
    virtual void SetAllianceVsAllianceInfo(std::shared_ptr<OperationSchedule> schedule) = 0;
    virtual void CacheAllianceVsAllianceRank(const LeaderboardData* data, bool offensiveRank) = 0;
    virtual void SetAllianceVsAllianceBuffSelection(std::shared_ptr<BuffSelectionResult> selection) = 0;
    // Whether the events manager ran to take it.
    virtual bool SetAllianceVsAllianceBuffSelection(std::string_view buffId, std::string_view affiliationId) = 0;
    // To the missions manager.
    virtual void OnReceiveServerVisibilityFlags(const std::vector<VisibilityFlag>& flags) = 0;
    virtual void OnReceiveCompleteMissionScores(const std::vector<CompleteMissionScore>& scores) = 0;
    virtual void UpdateSinglePlayerScoreVisFlagsAndTargets(const CompleteMissionScore& score) = 0;
    virtual void ResetMissionCooldowns(const std::vector<MissionCooldown>& cooldowns) = 0;
    virtual void UpdateMissionCooldowns(const std::vector<MissionCooldown>& cooldowns) = 0;
    virtual void TrackLastCompletedMissionPoints(std::string_view missionId, int points, int scoreAfterMission,
                                                 int parentScoreAfterMission, int winsAfterMission,
                                                 int parentWinsAfterMission, bool won) = 0;
    // The server refused the result of the battle tracked under the key, for good.
    virtual void RefuseTrackedMissionPoints(std::string_view missionId) = 0;
    // The versus battles of an event that the server has changed leave the missions manager's queue, or, while it
    // does not run, the versus missions manager's.
    virtual void ClearPVPMissionsForLeaderboard(std::string_view leaderboardGuid) = 0;
    // The opponent's rating after a battle against them, for the battles held or queued against them.
    virtual void UpdatePVPOpponentRating(std::string_view leaderboardGuid, std::string_view opponentGuid,
                                         int rating) = 0;
    // To the versus missions manager.
    virtual void OnReceivePVPBattles(std::vector<PVPReceiveInfo>& battles) = 0;
    virtual void OnReceivePVPRemoteBattleResults(std::vector<PVPRemoteBattleResult>& results) = 0;
    // To the team-ups manager.
    virtual void OnReceiveTeamUpRequests(std::vector<TeamUpRequest> requests) = 0;

protected:
    ~MissionReplies() = default;
};

}  // namespace tsr
