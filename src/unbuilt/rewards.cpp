#include "rewards/reward_claim_context.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

RewardClaimContext GetRewardClaimContextForPendingCharacterReward(std::string_view) {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr
