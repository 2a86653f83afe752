#pragma once

#include <memory>
#include <string>

#include "battle/abilities/ability_effect_set.h"
#include "battle/board/fwd.h"
#include "content/records/color_type.h"
#include "content/records/tile_location.h"
#include "engine/base/delegate.h"
#include "heroes/status_type.h"

namespace tsr {

// How tiles and statuses call back into the ability that made them. The integer after the battle is the absolute index
// of the owner.
using CounterDelegateType =
    Delegate<void(GameModeGameBoard*, int, TileLocation, const AbilityEffectSet&, bool activatedEarly)>;
using TrapDelegateType = Delegate<void(GameModeGameBoard*, int, TileLocation, const AbilityEffectSet&)>;
using TargetDelegateType = Delegate<void(GameModeGameBoard*, int, TileLocation, const AbilityEffectSet&)>;
// `frozen` is 0 when the tile froze and 1 when it thawed.
using FrozenDelegateType = Delegate<void(GameModeGameBoard*, int, TileLocation, const AbilityEffectSet&, int frozen)>;
using StatusExpirationDelegateType =
    Delegate<void(GameModeGameBoard*, int, const AbilityEffectSet&, StatusType oldStatus, StatusType newStatus)>;

// The tokens that replace the texts of a tile's info panel and of its owner's ability.
struct TileTextOverrides {
    ColorType GetLocOverrideAbilColor() const { return locOverrideAbilColor; }
    const std::string& GetLocOverrideAbilName() const { return locOverrideAbilName; }
    const std::string& GetLocOverrideAbilDesc() const { return locOverrideAbilDesc; }
    bool GetLocOverrideAbilIgnoreFrozen() const { return locOverrideAbilIgnoreFrozen; }
    const std::string& GetLocOverrideTileName() const { return locOverrideTileName; }
    const std::string& GetLocOverrideTileDesc() const { return locOverrideTileDesc; }
    const std::string& GetLocOverrideTileFriendlyPreamble() const { return locOverrideTileFriendlyPreamble; }
    const std::string& GetLocOverrideTileEnemyPreamble() const { return locOverrideTileEnemyPreamble; }

    ColorType locOverrideAbilColor = ColorType::None;
    bool locOverrideAbilIgnoreFrozen = false;
    std::string locOverrideAbilName;
    std::string locOverrideAbilDesc;
    std::string locOverrideTileName;
    std::string locOverrideTileDesc;
    std::string locOverrideTileFriendlyPreamble;
    std::string locOverrideTileEnemyPreamble;
};

// The effect sets that a special tile fires. "Ally" is the owner's team.
struct TileEffectSets {
    const AbilityEffectSet& GetCounterEffectSet() const { return counterEffectSet; }
    const AbilityEffectSet& GetCounterTickEffectSet() const { return counterTickEffectSet; }
    const AbilityEffectSet& GetAllyTrapEffectSet() const { return allyTrapEffectSet; }
    const AbilityEffectSet& GetEnemyTrapEffectSet() const { return enemyTrapEffectSet; }
    const AbilityEffectSet& GetTargetReachedEffectSet() const { return targetReachedEffectSet; }
    const AbilityEffectSet& GetTileDestroyedEffectSet() const { return tileDestroyedEffectSet; }
    const AbilityEffectSet& GetAllyTileDestroyedEffectSet() const { return allyTileDestroyedEffectSet; }
    const AbilityEffectSet& GetEnemyTileDestroyedEffectSet() const { return enemyTileDestroyedEffectSet; }
    const AbilityEffectSet& GetTileFrozenEffectSet() const { return tileFrozenEffectSet; }
    const AbilityEffectSet& GetTileUnfrozenEffectSet() const { return tileUnfrozenEffectSet; }

    AbilityEffectSet counterEffectSet;
    AbilityEffectSet counterTickEffectSet;
    AbilityEffectSet allyTrapEffectSet;
    AbilityEffectSet enemyTrapEffectSet;
    AbilityEffectSet targetReachedEffectSet;
    AbilityEffectSet tileDestroyedEffectSet;
    AbilityEffectSet allyTileDestroyedEffectSet;
    AbilityEffectSet enemyTileDestroyedEffectSet;
    AbilityEffectSet tileFrozenEffectSet;
    AbilityEffectSet tileUnfrozenEffectSet;
};

// The text overrides of a tile or a modification, held apart: few have any, and tiles are copied as snapshots many
// times a cascade. Reading one that holds none reads the empty overrides; writing makes them.
class TileTexts {
public:
    TileTexts() = default;
    TileTexts(const TileTexts& other)
        : texts(other.texts ? std::make_unique<TileTextOverrides>(*other.texts) : nullptr) {}
    TileTexts(TileTexts&&) noexcept = default;
    TileTexts& operator=(const TileTexts& other) {
        if (this != &other) {
            texts = other.texts ? std::make_unique<TileTextOverrides>(*other.texts) : nullptr;
        }
        return *this;
    }
    TileTexts& operator=(TileTexts&&) noexcept = default;
    ~TileTexts() = default;

    const TileTextOverrides& Get() const { return texts ? *texts : kNone; }
    TileTextOverrides& Edit() {
        if (!texts) {
            texts = std::make_unique<TileTextOverrides>();
        }
        return *texts;
    }
    // Null when no override was ever written.
    TileTextOverrides* Written() { return texts.get(); }

private:
    static inline const TileTextOverrides kNone;
    std::unique_ptr<TileTextOverrides> texts;
};

// What makes a special tile act: a tile holds it, and a modification carries it there.
struct TileBehaviour : TileEffectSets {
    ColorType GetLocOverrideAbilColor() const { return texts.Get().locOverrideAbilColor; }
    const std::string& GetLocOverrideAbilName() const { return texts.Get().locOverrideAbilName; }
    const std::string& GetLocOverrideAbilDesc() const { return texts.Get().locOverrideAbilDesc; }
    bool GetLocOverrideAbilIgnoreFrozen() const { return texts.Get().locOverrideAbilIgnoreFrozen; }
    const std::string& GetLocOverrideTileName() const { return texts.Get().locOverrideTileName; }
    const std::string& GetLocOverrideTileDesc() const { return texts.Get().locOverrideTileDesc; }
    const std::string& GetLocOverrideTileFriendlyPreamble() const {
        return texts.Get().locOverrideTileFriendlyPreamble;
    }
    const std::string& GetLocOverrideTileEnemyPreamble() const { return texts.Get().locOverrideTileEnemyPreamble; }
    const TileTextOverrides& GetTexts() const { return texts.Get(); }
    const CounterDelegateType& GetCounterDelegate() const { return counterDelegate; }
    const CounterDelegateType& GetCounterTickDelegate() const { return counterTickDelegate; }
    const TrapDelegateType& GetTrapDelegate() const { return trapDelegate; }
    const TargetDelegateType& GetTargetDelegate() const { return targetDelegate; }
    const FrozenDelegateType& GetFrozenDelegate() const { return frozenDelegate; }
    bool GetTargetUseRowOnly() const { return targetUseRowOnly; }
    bool GetTargetUseColOnly() const { return targetUseColOnly; }
    bool DoesTargetUseRowOnly() const { return targetUseRowOnly; }
    bool DoesTargetUseColOnly() const { return targetUseColOnly; }
    bool GetKeepAlive() const { return keepAlive; }
    bool GetKeepAdvancing() const { return keepAdvancing; }
    int GetSubtypeValue() const { return subtypeValue; }
    int GetMinionBaseStrengthValue() const { return minionBaseStrengthValue; }
    int GetMinionStrengthValue() const { return minionStrengthValue; }
    int GetMinionDecayValue() const { return minionDecayValue; }
    float GetMinionPercentStrengthDamageValue() const { return minionPercentStrengthDamageValue; }
    const OwnerEffectList& GetOwnerEffects() const { return ownerEffects; }

    CounterDelegateType counterDelegate;
    CounterDelegateType counterTickDelegate;
    TrapDelegateType trapDelegate;
    TargetDelegateType targetDelegate;
    FrozenDelegateType frozenDelegate;
    bool targetUseRowOnly = false;
    bool targetUseColOnly = false;
    bool keepAlive = false;      // The tile outlives its owner.
    bool keepAdvancing = false;  // The counter runs even while the owner cannot advance it.
    int subtypeValue = 0;
    int minionStrengthValue = 0;
    // For these three, 0 means the default of the game settings.
    int minionBaseStrengthValue = 0;
    int minionDecayValue = 0;  // Each decay takes the base strength divided by this.
    float minionPercentStrengthDamageValue = 0;
    OwnerEffectList ownerEffects;
    TileTexts texts;
};

// A counter's callback, held back until the rules have resolved the group that destroyed its tile.
struct GameBoardTileCounterActivation {
    void Activate(GameModeGameBoard* board) const;

    CounterDelegateType counterDelegate;
    AbilityEffectSet effectSet;
    TileLocation loc;
    int ownerAbsoluteIndex = -1;
    bool resolveBoard = false;
};

// The same for a trap.
struct GameBoardTileTrapActivation {
    void Activate(GameModeGameBoard* board) const;

    TrapDelegateType trapDelegate;
    AbilityEffectSet effectSet;
    TileLocation loc;
    int ownerAbsoluteIndex = -1;
    bool resolveBoard = false;
};

}  // namespace tsr
