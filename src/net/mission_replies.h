#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/time/date_time.h"
#include "net/replies/team_up_records.h"
#include "net/war/ava_request_result.h"

namespace tsr {

class OperationSchedule;
class PlayerReward;
struct BuffSelectionResult;
struct LeaderboardData;

// What the game client hands on to the events, missions and team-ups managers of the server's replies. The net owns
// this, so that it includes none of the missions above it; the missions implement it, and set themselves up as the
// answer as the program starts. Each goes to its manager while that manager runs, and is dropped otherwise, as a reply
// with no manager to take it always was. A reply with nobody to answer it is a fault, and throws.
class MissionReplies {
public:
    static MissionReplies& Get();
    static void SetAnswer(MissionReplies* answer);

    // To the events manager.
    virtual void OnGetPlayerRewards(const std::vector<std::shared_ptr<PlayerReward>>& rewards, bool bFromServer) = 0;
    virtual void UpdateLeaderboardNameReplacementStrings() = 0;
    virtual void RefreshEvents() = 0;
    virtual void UpdateLeaderboardWidget(std::string_view guid, bool bAvALeaderboard) = 0;
    virtual void SetAlertAllianceCountdown(std::string_view guid, DateTime time) = 0;
    virtual void SetAllianceVsAllianceOptInState(OptInState state) = 0;
    virtual void SetAllianceVsAllianceInfo(std::shared_ptr<OperationSchedule> schedule) = 0;
    virtual void CacheAllianceVsAllianceRank(const LeaderboardData* data, bool offensiveRank) = 0;
    virtual void SetAllianceVsAllianceBuffSelection(std::shared_ptr<BuffSelectionResult> selection) = 0;
    // Whether the events manager ran to take it.
    virtual bool SetAllianceVsAllianceBuffSelection(std::string_view buffId, std::string_view affiliationId) = 0;
    // To the missions manager.
    virtual void TrackLastCompletedMissionPoints(std::string_view missionId, int points, int scoreAfterMission,
                                                 int parentScoreAfterMission, int winsAfterMission,
                                                 int parentWinsAfterMission, bool won) = 0;
    // To the team-ups manager.
    virtual void OnReceiveTeamUpRequests(std::vector<TeamUpRequest> requests) = 0;

protected:
    ~MissionReplies() = default;
};

}  // namespace tsr
