#pragma once

namespace tsr {

// What an event reward was earned for.
enum class PlayerRewardType {
    Generic,
    ProgressScore,
    ProgressScoreTarget,
    FinalRank,
    FinalScoreTarget,
    FinalAllianceRank,
    SinglePlayerScoreTarget,
    ProgressWins,
    ProgressWinsOrScore,
    FinalAttackStaminaUsed,
    FinalDefenseStaminaUsed,
    FinalControlledSegments,
    AllianceVsAllianceResult,
    Count,
};

namespace EnumUtils {

// Whether it is given for where the player, or the alliance, ended up.
constexpr bool IsPlacementReward(PlayerRewardType type) {
    using enum PlayerRewardType;
    return type == FinalRank || type == FinalScoreTarget || type == FinalAllianceRank ||
           type == AllianceVsAllianceResult;
}

}  // namespace EnumUtils
}  // namespace tsr
