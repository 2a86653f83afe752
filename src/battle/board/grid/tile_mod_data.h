#pragma once

#include <string>

#include "battle/board/events/game_board_effect.h"
#include "battle/board/grid/tile_behaviour.h"
#include "battle/board/tile_type_struct.h"

namespace tsr {

// What every request for a special tile says: how its creation shows, and which owner effects it carries.
struct TileModData {
    EffectContext activationContext = EffectContext::None;
    EffectType activationEffect = EffectType::None;
    std::string effectToPlay;
    OwnerEffectDefinitions ownerEffectsData;
};

// What the requests for counting tiles share.
struct CountingTileModData : TileModData, TileTextOverrides {
    int customDisplayIndex = 0;
    // The trap sets count only with an owner effect of type Trap.
    AbilityEffectSet allyTrapEffectSet, enemyTrapEffectSet;
    AbilityEffectSet tileDestroyedEffectSet, allyTileDestroyedEffectSet, enemyTileDestroyedEffectSet;
    AbilityEffectSet tileFrozenEffectSet, tileUnfrozenEffectSet;
    bool keepTileAlive = false;
    bool keepTileAdvancing = false;
    bool enemyOwner = false;
    bool hideCounter = false;
};

// Asks for a countdown tile.
struct BombTileModData : CountingTileModData {
    TileLocation bombLoc;
    ColorType bombColor = ColorType::None;
    TileSubTypeDisplay bombDisplay = TileSubTypeDisplay::Default;
    TileFrozenType bombFrozenType = TileFrozenType::None;
    int bombTurns = 0;
    AbilityEffectSet bombEffectSet, bombTickEffectSet;
    bool makeNeutral = false;
    bool displayAsEnemyOwner = false;
    bool hotPotato = false;
};

// Asks for a repeater or another counting tile.
struct SpecialTileModData : CountingTileModData {
    TileLocation loc;
    ColorType color = ColorType::None;
    TileSubTypeSet subTypes;
    TileSubTypeDisplay display = TileSubTypeDisplay::Default;
    TileFrozenType frozenType = TileFrozenType::None;
    int turns = 0;
    AbilityEffectSet endEffectSet, tickEffectSet;
    bool hidden = false;  // Cloaked, with no counter and no creation effect.
};

// Asks for a tile that keeps a status on a character.
struct StatusTileModData : TileModData {
    int targetTeamIndex = -1;
    int targetCharIndex = -1;
    TileLocation statusLoc;
    TileSubType statusSubType = TileSubType::None;
    TileSubTypeDisplay statusSubTypeDisplay = TileSubTypeDisplay::Default;
    int customDisplayIndex = 0;
    TileFrozenType statusFrozenType = TileFrozenType::None;
};

// Asks for a tile that fires when it reaches a place. It has no preambles.
struct TargetTileModData : TileModData, TileTextOverrides {
    TileLocation startLoc = TileLocation::CreateInvalid();
    TileLocation targetLoc = TileLocation::CreateInvalid();
    bool targetUseRowOnly = false;
    bool targetUseColOnly = false;
    AbilityEffectSet targetReachedEffectSet;
    TileFrozenType targetFrozenType = TileFrozenType::None;
    bool cloakSubType = false;
    bool hotPotato = false;
};

// Asks for a trap. It has no preambles.
struct TrapTileModData : TileModData, TileTextOverrides {
    TileLocation trapLoc;
    TileFrozenType trapFrozenType = TileFrozenType::None;
    bool trapIsVisible = false;
    bool cloakTrap = false;
    AbilityEffectSet allyTrapEffectSet, enemyTrapEffectSet, tileDestroyedEffectSet;
    bool makeEnemyOwned = false;
    bool keepTileAlive = false;
};

}  // namespace tsr
