/*
 * Hands the names of three enums to the reflection macro: the kinds of owner effect, what a tile
 * can do for a character, and where a change of AP comes from. Each list repeats the header's
 * enumerators in the same order, so one added there needs its place here too.
 */
#include "battle/board/owner_effects/owner_effect_types.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(TileCharacterEffectType, None, GrantGuard, GrantProtector, GrantHealing, GrantDamaging, ReduceDamageByPercent,
         ReduceDamageByValue, ReduceDamageEntirely, ReduceDamageToPreventDowned, IncreaseDamageByPercent,
         IncreaseDamageByValue, ApplyPermanentStatusToDamage, PreventDamageModification, ReduceHealByPercent,
         ReduceHealByValue, ReduceHealEntirely, IncreaseHealByPercent, IncreaseHealByValue, ChangeAPCost,
         ChangeAbilityLevel, PreventAbilityEffect, Trap, Shapeshift, MatchTrigger, Target, TagOnly,
         IncreaseAPMatchGainByValue, ReduceAPMatchGainByValue, IncreaseAPMatchGainByPercent, ReduceAPMatchGainByPercent,
         PreventAbilityActivation, BlockAPGain, ModifyStatusChangeTurns, StatusChangeImmunity,
         ModifyMinMatchSizeForRowColumnClear, ChangeAPGainColor, ModifyMatch5DestinationTileType, Count);
TSR_ENUM(TileCharacterActionType, None, Guard, Protect, Heal, Damage, ReduceDamageByPercent, ReduceDamageByValue,
         ReduceDamageEntirely, IncreaseDamageByPercent, IncreaseDamageByValue, ReduceHealByPercent, ReduceHealByValue,
         ReduceHealEntirely, IncreaseHealByPercent, IncreaseHealByValue, ChangeAPCost, ChangeAbilityLevel, RunEffectSet,
         Trap, Shapeshift, MatchTrigger, Target, TagOnly);
// None is -1 in the header, so Match is 0 and Count is 5; this list holds names alone.
TSR_ENUM(APChangeContext, None, Match, Minion, Ability, ActivateAbility, Any, Count);

}  // namespace tsr
