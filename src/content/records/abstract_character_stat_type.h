#pragma once

#include "engine/base/checked.h"

namespace tsr {

// A stat as content tables name it: the colours' strengths go by rank.
enum class AbstractCharacterStatType {
    Strength1,
    Strength2,
    Strength3,
    Strength4,
    Strength5,
    Strength6,
    Resourcefulness,
    Precision,
    MaxHP,
    MinutesForFullHealthRecovery,
    MinutesUntilOffPatrol,
    EffectiveLevel,
    HealthFactor,
    MatchDamageFactor,
    AbilityDamageFactor,
    AbilityValue,
    Count
};

}  // namespace tsr
