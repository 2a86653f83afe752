/*
 * Names the character stats for reflection in the header's order, with StrengthAuxiliary after
 * Count as it is there.
 */
#include "content/records/character_stat_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(CharacterStatType, StrengthWhite, StrengthRed, StrengthBlue, StrengthGreen, StrengthPurple, StrengthBlack,
         Resourcefulness, Precision, MaxHP, MinutesForFullHealthRecovery, MinutesUntilOffPatrol, EffectiveLevel,
         HealthFactor, MatchDamageFactor, AbilityDamageFactor, Count, StrengthAuxiliary);

}  // namespace tsr
