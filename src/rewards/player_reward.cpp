#include "rewards/player_reward.h"

#include "engine/reflect/describe.h"
#include "rewards/reward_spec.h"

namespace tsr {

TSR_TYPE(PlayerReward) {
    TSR_FIELD(guid);
    TSR_FIELD(name);
    TSR_FIELD(description);
    TSR_FIELD(rewardIDs).Key("rewards");
    TSR_FIELD(progressionReward).Key("is_progression_reward");
    TSR_FIELD(type).With(RewardTypeConverter());
    TSR_FIELD(isChoiceReward).Key("is_choice_reward");
    TSR_FIELD(displayNames);
    TSR_FIELD(tier);
    TSR_FIELD(displayFlags).Key("display_flags");
    TSR_FIELD(rewardSpecGuid).Key("reward_spec_guid");
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    TSR_FIELD(leaderboardName).Key("leaderboard_name");
    TSR_FIELD(leaderboardInternalName).Key("leaderboard_internal_name");
    TSR_FIELD(leaderboardType).Key("leaderboard_type");
    TSR_FIELD(threshold);
    TSR_FIELD(threshold2).Key("threshold_2");
    TSR_FIELD(dayAwarded).Key("DayAwarded");
    TSR_FIELD(gifterGuid).Key("GifterGuid");
    TSR_FIELD(gifterName).Key("GifterName");
    TSR_FIELD(gifterPlayerName).Key("GifterPlayerName");
    TSR_FIELD(gifterAllianceName).Key("GifterAllianceName");
    TSR_FIELD(gifterAllianceGuid).Key("GifterAllianceGuid");
    TSR_FIELD(gifterAllianceRole).Key("GifterAllianceRole").With(EnumConverter());
    TSR_FIELD(singlePlayerScoreTargetRound).Key("single_player_score_target_round");
    TSR_FIELD(deprecatedRewardSpec).Key("reward_spec");
}

}  // namespace tsr
