#include "content/records/player_reward_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(PlayerRewardType, Generic, ProgressScore, ProgressScoreTarget, FinalRank, FinalScoreTarget, FinalAllianceRank,
         SinglePlayerScoreTarget, ProgressWins, ProgressWinsOrScore, FinalAttackStaminaUsed, FinalDefenseStaminaUsed,
         FinalControlledSegments, AllianceVsAllianceResult, Count);

}  // namespace tsr
