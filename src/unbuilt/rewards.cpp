#include "engine/content/asset_reference.h"
#include "rewards/pending_reward.h"
#include "rewards/reward_claim_context.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

QuestReward QuestReward::Claim(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

void QuestReward::Init() const {
    TSR_UNBUILT();
}

SpriteReference QuestReward::GetTokenIcon() const {
    TSR_UNBUILT();
    return {};
}

void QuestReward::CopyFrom(const QuestReward& other) {
    TSR_UNBUILT();
    type = other.type;
    amount = other.amount;
    comicID = other.comicID;
    autoRoster = other.autoRoster;
}

RewardClaimContext GetRewardClaimContextForPendingCharacterReward(std::string_view) {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr
