#include "rewards/reward_spec.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(RewardSpec) {
    TSR_FIELD(name);
    TSR_FIELD(guid);
    TSR_FIELD(description);
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    TSR_FIELD(threshold);
    TSR_FIELD(threshold2).Key("threshold_2");
    TSR_FIELD(target);
    TSR_FIELD(rewardIDs).Key("rewards");
    TSR_FIELD(dynamicRewardAmounts).Key("dynamic_reward_amounts");
    TSR_FIELD(additionalReward).Key("additional_reward");
    TSR_FIELD(previewDescription).Key("preview_description");
    TSR_FIELD(progressionReward).Key("is_progression_reward");
    TSR_FIELD(rewardType).Key("type").With(RewardTypeConverter());
    TSR_FIELD(tier);
    TSR_FIELD(singlePlayerScoreTargetRound).Key("single_player_score_target_round");
    TSR_FIELD(displayFlags).Key("display_flags");
}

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
