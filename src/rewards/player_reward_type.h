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

}  // namespace tsr
