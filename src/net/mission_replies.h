#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace tsr {

class PlayerReward;

// What the game client hands on to the events and missions managers of the server's replies. The net owns this, so
// that it includes none of the missions above it; the missions implement it, and set themselves up as the answer as
// the program starts. Each goes to its manager while that manager runs, and is dropped otherwise, as a reply with no
// manager to take it always was. A reply with nobody to answer it is a fault, and throws.
class MissionReplies {
public:
    static MissionReplies& Get();
    static void SetAnswer(MissionReplies* answer);

    // To the events manager.
    virtual void OnGetPlayerRewards(const std::vector<std::shared_ptr<PlayerReward>>& rewards, bool bFromServer) = 0;
    virtual void UpdateLeaderboardNameReplacementStrings() = 0;
    // To the missions manager.
    virtual void TrackLastCompletedMissionPoints(std::string_view missionId, int points, int scoreAfterMission,
                                                 int parentScoreAfterMission, int winsAfterMission,
                                                 int parentWinsAfterMission, bool won) = 0;

protected:
    ~MissionReplies() = default;
};

}  // namespace tsr
