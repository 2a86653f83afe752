#pragma once

namespace tsr {

// The stats of a character.
enum class CharacterStatType {
    StrengthWhite,
    StrengthRed,
    StrengthBlue,
    StrengthGreen,
    StrengthPurple,
    StrengthBlack,
    Resourcefulness,
    Precision,
    MaxHP,
    MinutesForFullHealthRecovery,
    MinutesUntilOffPatrol,
    EffectiveLevel,
    HealthFactor,
    MatchDamageFactor,
    AbilityDamageFactor,
    Count,
    StrengthAuxiliary,  // Outside the counted range.
};

}  // namespace tsr
