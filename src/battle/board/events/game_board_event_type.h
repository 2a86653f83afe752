#pragma once

namespace tsr {

// What happened on the board. Each type is followed by its delayed twin, which is sent once the board has settled.
enum class GameBoardEventType {
    Null = -1,
    None,
    TileSwapped,
    TileSwappedDelayed,
    TurnStarted,
    TurnStartedDelayed,
    TurnAboutToEnd,
    TurnAboutToEndDelayed,
    EnemyTurnStarted,
    EnemyTurnStartedDelayed,
    EnemyTurnAboutToEnd,
    EnemyTurnAboutToEndDelayed,
    AllCharactersLoaded,
    AllCharactersLoadedDelayed,
    BattleStarted,
    BattleStartedDelayed,
    FriendlyWaveStarted,
    FriendlyWaveStartedDelayed,
    EnemyWaveStarted,
    EnemyWaveStartedDelayed,
    ActionAllowed,
    ActionAllowedDelayed,
    EnemyActionAllowed,
    EnemyActionAllowedDelayed,
    Match,
    MatchDelayed,
    AbilityTriggered,
    AbilityTriggeredDelayed,
    AbilityFired,
    AbilityFiredDelayed,
    AboutToBeDamaged,
    AboutToBeDamagedDelayed,
    Damaged,
    DamagedDelayed,
    AboutToBeHealed,
    AboutToBeHealedDelayed,
    Healed,
    HealedDelayed,
    AboutToBeDowned,
    AboutToBeDownedDelayed,
    Downed,
    DownedDelayed,
    FollowUp,
    FollowUpDelayed,
    HealthChangedOverTime,
    HealthChangedOverTimeDelayed,
    StatusChanged,
    StatusChangedDelayed,
    RandomFire,
    RandomFireDelayed,
    TilesConverted,
    TilesConvertedDelayed,
    TileDrop,
    TileDropDelayed,
    TilesDestroyed,
    TilesDestroyedDelayed,
    CheckEndGame,
    CheckEndGameDelayed,
    Dummy,
    Count
};

// A fact of an event that an effect can store in a variable.
enum class GameBoardEventParamType {
    None,
    CharAbsoluteIndex,
    DamageAmount,
    DamageAmountNoMaxClamp,
    PendingDamageAmount,
    PreOwnerEffectsPendingDamageAmount,
    HealAmount,
    NumTiles,
    NumTilesPostConvert,
    AttackingCharAbsoluteIndex,
    MatchTargetCharAbsoluteIndex,
    NumTilesStrength,
    NumTilesStrengthPostConvert,
    MatchColor,
    AbilityColor
};

namespace GameBoardEventTypeExtension {

constexpr bool HasTwin(GameBoardEventType type) {
    return type >= GameBoardEventType::TileSwapped && type <= GameBoardEventType::CheckEndGameDelayed;
}

// The first of the type's pair.
constexpr GameBoardEventType GetImmediateVersion(GameBoardEventType type) {
    return HasTwin(type) ? static_cast<GameBoardEventType>((static_cast<int>(type) - 1) | 1) : type;
}

// A tile drop is never sent again, so its twin does not count as delayed.
constexpr bool IsDelayType(GameBoardEventType type) {
    return type != GetImmediateVersion(type) && type != GameBoardEventType::TileDropDelayed;
}

constexpr GameBoardEventType GetDelayVersion(GameBoardEventType type) {
    const auto next = static_cast<GameBoardEventType>(static_cast<int>(type) + 1);
    return IsDelayType(next) ? next : type;
}

// The events that make an ability fire. AbilityFired only reports one, and is not among them.
constexpr bool IsAbilityFiredType(GameBoardEventType type) {
    const GameBoardEventType first = GetImmediateVersion(type);
    return first == GameBoardEventType::AbilityTriggered || first == GameBoardEventType::RandomFire;
}

// An active event gathers the ability's inputs; a passive one runs the set that its comparator names.
constexpr bool IsActiveType(GameBoardEventType type) {
    return IsAbilityFiredType(type) || GetImmediateVersion(type) == GameBoardEventType::TileSwapped;
}

constexpr bool IsPassiveType(GameBoardEventType type) {
    return HasTwin(type) && !IsActiveType(type) && GetImmediateVersion(type) != GameBoardEventType::TileDrop;
}

}  // namespace GameBoardEventTypeExtension

}  // namespace tsr
