#include "rewards/reward_claim_context.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(RewardClaimContext, None, Recruit, TrainPower, BankCover, ChampionAddLevel, ClaimTeamUp);

TSR_ENUM(PendingComicConsumption, Confirm, Cancel);

}  // namespace tsr
