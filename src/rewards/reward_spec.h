#pragma once

#include <string>
#include <vector>

#include "content/records/player_reward_type.h"

namespace tsr {

// One step of an event's rewards, as the server sends it.
class RewardSpec {
public:
    // The text that states the step's target; `iPrevThreshold` is the last rank of the step before.
    std::string GetTargetText(int iPrevThreshold) const;
    // Final rank, final score target or final alliance rank.
    bool IsFinalReward() const;

    std::string name;
    std::string guid;
    std::string description;
    std::string leaderboardGuid;
    int threshold = 0;  // A score, a rank, or a count of wins or segments.
    int threshold2 = 0;
    int target = 0;
    std::vector<std::string> rewardIDs;
    std::vector<int> dynamicRewardAmounts;
    std::string additionalReward;
    std::string previewDescription;
    bool progressionReward = false;
    PlayerRewardType rewardType = PlayerRewardType::Generic;
    int tier = -1;
    int singlePlayerScoreTargetRound = 0;
    std::vector<std::string> displayFlags;
};

}  // namespace tsr
