#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "missions/team_up_manager.h"
#include "net/mission_replies.h"

namespace tsr {
namespace {

// The missions answer what the game client hands on, each manager that runs taking its part as it did before the
// game client owned the interface.
class MissionsNetReplies final : public MissionReplies {
public:
    void OnGetPlayerRewards(const std::vector<std::shared_ptr<PlayerReward>>& rewards, bool bFromServer) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->OnGetPlayerRewards(rewards, bFromServer);
        }
    }
    void UpdateLeaderboardNameReplacementStrings() override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->UpdateLeaderboardNameReplacementStrings();
        }
    }
    void RefreshEvents() override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->RefreshEvents();
        }
    }
    void UpdateLeaderboardWidget(std::string_view guid, bool bAvALeaderboard) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->UpdateLeaderboardWidget(guid, bAvALeaderboard);
        }
    }
    void SetAlertAllianceCountdown(std::string_view guid, DateTime time) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->SetAlertAllianceCountdown(guid, time);
        }
    }
    void SetAllianceVsAllianceOptInState(OptInState state) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->SetAllianceVsAllianceOptInState(state);
        }
    }
    void SetAllianceVsAllianceInfo(std::shared_ptr<OperationSchedule> schedule) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->SetAllianceVsAllianceInfo(std::move(schedule));
        }
    }
    void CacheAllianceVsAllianceRank(const LeaderboardData* data, bool offensiveRank) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->CacheAllianceVsAllianceRank(data, offensiveRank);
        }
    }
    void SetAllianceVsAllianceBuffSelection(std::shared_ptr<BuffSelectionResult> selection) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->SetAllianceVsAllianceBuffSelection(std::move(selection));
        }
    }
    bool SetAllianceVsAllianceBuffSelection(std::string_view buffId, std::string_view affiliationId) override {
        EventsManager* events = EventsManager::GetInstance();
        if (events) {
            events->SetAllianceVsAllianceBuffSelection(buffId, affiliationId);
        }
        return events;
    }
    void TrackLastCompletedMissionPoints(std::string_view missionId, int points, int scoreAfterMission,
                                         int parentScoreAfterMission, int winsAfterMission, int parentWinsAfterMission,
                                         bool won) override {
        if (MissionManager* missions = MissionManager::GetInstance()) {
            missions->TrackLastCompletedMissionPoints(missionId, points, scoreAfterMission, parentScoreAfterMission,
                                                      winsAfterMission, parentWinsAfterMission, won);
        }
    }
    void OnReceiveTeamUpRequests(std::vector<TeamUpRequest> requests) override {
        if (TeamUpManager* teamUps = TeamUpManager::GetInstance()) {
            teamUps->OnReceiveTeamUpRequests(std::move(requests));
        }
    }
};

const bool kAnswersTheGameClient = [] {
    static MissionsNetReplies answer;
    MissionReplies::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
