#include "rewards/pending_reward.h"
#include "rewards/reward_claim_context.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

QuestReward QuestReward::Claim(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

RewardClaimContext GetRewardClaimContextForPendingCharacterReward(std::string_view) {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr
