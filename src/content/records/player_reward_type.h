#pragma once

#include "engine/json/converter.h"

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

// Stores a PlayerRewardType under the server's name for it.
EnumConverter RewardTypeConverter();

}  // namespace tsr
