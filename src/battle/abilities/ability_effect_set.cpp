/*
 * Describes the effect set types and the prevention rule to the reflection layer, under the
 * content keys Type and Template.
 */
#include "battle/abilities/ability_effect_set.h"

#include "engine/reflect/describe.h"

namespace tsr {

// Repeats the header's enumerators in the same order.
TSR_ENUM(AbilityEffectSetType, None, Base, CountdownTick, CountdownExpired, RepeaterTick, RepeaterExpired,
         AllyTrapMatched, EnemyTrapMatched, TargetReached, TileDestroyed, AllyTileDestroyed, EnemyTileDestroyed,
         TileFrozen, TileUnfrozen, FollowUp, Passive, SpecialClass1, SpecialClass2, SpecialClass3, SpecialClass4,
         SpecialClass5);

TSR_TYPE(AbilityEffectPrevention) {
    TSR_FIELD(abilityEffectType).Key("Type");
    TSR_FIELD(abilityEffectTemplateName).Key("Template");
}

}  // namespace tsr
