#pragma once

namespace tsr {

// The kind of an owner effect, which decides the rule that consults it.
enum class TileCharacterEffectType {
    None,
    GrantGuard,
    GrantProtector,
    GrantHealing,
    GrantDamaging,
    ReduceDamageByPercent,
    ReduceDamageByValue,
    ReduceDamageEntirely,
    ReduceDamageToPreventDowned,
    IncreaseDamageByPercent,
    IncreaseDamageByValue,
    ApplyPermanentStatusToDamage,
    PreventDamageModification,
    ReduceHealByPercent,
    ReduceHealByValue,
    ReduceHealEntirely,
    IncreaseHealByPercent,
    IncreaseHealByValue,
    ChangeAPCost,
    ChangeAbilityLevel,
    PreventAbilityEffect,
    Trap,
    Shapeshift,
    MatchTrigger,
    Target,
    TagOnly,
    IncreaseAPMatchGainByValue,
    ReduceAPMatchGainByValue,
    IncreaseAPMatchGainByPercent,
    ReduceAPMatchGainByPercent,
    PreventAbilityActivation,
    BlockAPGain,
    ModifyStatusChangeTurns,
    StatusChangeImmunity,
    ModifyMinMatchSizeForRowColumnClear,
    ChangeAPGainColor,
    ModifyMatch5DestinationTileType,
    Count
};

// What a tile can do for a character.
enum class TileCharacterActionType {
    None,
    Guard,
    Protect,
    Heal,
    Damage,
    ReduceDamageByPercent,
    ReduceDamageByValue,
    ReduceDamageEntirely,
    IncreaseDamageByPercent,
    IncreaseDamageByValue,
    ReduceHealByPercent,
    ReduceHealByValue,
    ReduceHealEntirely,
    IncreaseHealByPercent,
    IncreaseHealByValue,
    ChangeAPCost,
    ChangeAbilityLevel,
    RunEffectSet,
    Trap,
    Shapeshift,
    MatchTrigger,
    Target,
    TagOnly
};

// Where a change of AP comes from.
enum class APChangeContext { None = -1, Match, Minion, Ability, ActivateAbility, Any, Count };

namespace TileCharacterEffectTypeExtension {

// Whether abilities must be refreshed when a tile that carries such an effect freezes or thaws.
constexpr bool RequiresSpecialUpdate(TileCharacterEffectType type) {
    return type == TileCharacterEffectType::ChangeAPCost || type == TileCharacterEffectType::ChangeAbilityLevel;
}

}  // namespace TileCharacterEffectTypeExtension

namespace APChangeContextExtension {

constexpr bool IsMatchOrMinionGenerated(APChangeContext context) {
    return context == APChangeContext::Match || context == APChangeContext::Minion;
}

// Any stands for everything but None.
constexpr bool Matches(APChangeContext a, APChangeContext b) {
    return a == b || (a == APChangeContext::Any && b != APChangeContext::None) ||
           (b == APChangeContext::Any && a != APChangeContext::None);
}

}  // namespace APChangeContextExtension

}  // namespace tsr
