/*
 * Declares one set of outcomes for an ability attempt, in which separate values tell apart the
 * shortages and rules that can stop it.
 */
#pragma once

namespace tsr {

// How an attempt to use an ability ended.
enum class AbilityActivationResult {
    // This is the zero value, so a value-initialised result does not read as Success.
    None,
    Success,
    InvalidAbility,
    CantActivate,
    ConditionsNotMet,
    NeedsInput,
    NoEffect,
    NotEnoughAP,
    NoAPChangeForAllyTeam,
    NoAPChangeForEnemyTeam,
    NoAPChangeForEitherTeam,
    NotEnoughValidTiles,
    NotEnoughValidCharacters,
    NotEnoughValidEffectsSets,
    NotEnoughValidPatternInputChoices,
    NotEnoughValidAbilities,
    NotEnoughValidTargets,
    CannotDamage,
    CannotHeal,
    StatusChangeNotAllowed,
    StatusChangeNoValidTargets,
    StatusChangeImmuneCharacter,
    AbilityEffectPrevented
};

}  // namespace tsr
