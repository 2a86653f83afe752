/*
 * Names the ranked-strength stats for reflection in the header's order. Count stands last and so
 * equals the number of stats before it, 16.
 */
#include "content/records/abstract_character_stat_type.h"

#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(AbstractCharacterStatType, Strength1, Strength2, Strength3, Strength4, Strength5, Strength6, Resourcefulness,
         Precision, MaxHP, MinutesForFullHealthRecovery, MinutesUntilOffPatrol, EffectiveLevel, HealthFactor,
         MatchDamageFactor, AbilityDamageFactor, AbilityValue, Count);

}  // namespace tsr
