#include "missions/events_manager.h"
#include "missions/mission_manager.h"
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
    void TrackLastCompletedMissionPoints(std::string_view missionId, int points, int scoreAfterMission,
                                         int parentScoreAfterMission, int winsAfterMission, int parentWinsAfterMission,
                                         bool won) override {
        if (MissionManager* missions = MissionManager::GetInstance()) {
            missions->TrackLastCompletedMissionPoints(missionId, points, scoreAfterMission, parentScoreAfterMission,
                                                      winsAfterMission, parentWinsAfterMission, won);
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
