/*
 * Names the reward types for reflection and translates them to and from the server's spelling.
 */
#include "content/records/player_reward_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(PlayerRewardType, Generic, ProgressScore, ProgressScoreTarget, FinalRank, FinalScoreTarget, FinalAllianceRank,
         SinglePlayerScoreTarget, ProgressWins, ProgressWinsOrScore, FinalAttackStaminaUsed, FinalDefenseStaminaUsed,
         FinalControlledSegments, AllianceVsAllianceResult, Count);

// The two slash-separated lists pair up by position, so a new type needs an entry at the same
// place in both; their order need not follow the enum. The last three entries repeat types listed
// earlier, so that FinalAttackStaminaUsed and final_attack_stamina_used both stand for the same
// value. Count has no entry.
EnumConverter RewardTypeConverter() {
    return {
        "generic/progress_score/final_rank/final_score_target/final_alliance_rank/progress_score_target/"
        "single_player_score_target/progress_wins/progress_wins_or_score/final_attack_stamina_used/"
        "final_defense_stamina_used/final_controlled_segments/alliance_vs_alliance_result/"
        "FinalAttackStaminaUsed/FinalDefenseStaminaUsed/FinalControlledSegments",
        "Generic/ProgressScore/FinalRank/FinalScoreTarget/FinalAllianceRank/ProgressScoreTarget/"
        "SinglePlayerScoreTarget/ProgressWins/ProgressWinsOrScore/FinalAttackStaminaUsed/"
        "FinalDefenseStaminaUsed/FinalControlledSegments/AllianceVsAllianceResult/FinalAttackStaminaUsed/"
        "FinalDefenseStaminaUsed/FinalControlledSegments"};
}

}  // namespace tsr
