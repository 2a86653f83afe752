/*
 * Changes a tile's type, ownership and special behaviour, fires its callbacks and strips it back
 * to a plain tile. Behaviour is installed as a callback with the effect sets to hand it; the
 * Activate methods later pass that callback the battle, a character index and a location. Writes
 * to the type, sub-types or hold end with a note, which updates what the board keeps about the
 * tile's cell. The resets build on each other: the one for cleared tiles first runs the one for
 * basic tiles, then drops owner, target and sub-types.
 */
#include "battle/board/grid/game_board_tile.h"

#include <algorithm>

#include "battle/board/owner_effects/tile_character_effect.h"

namespace tsr {

void GameBoardTile::SetType(TileType type) {
    types.type = type;
    // Comes after the store, because the note works out from the current type whether the cell is
    // empty, stays or falls.
    NoteTypeWrite();
    counterTurnsLeft = 0;
}

// With cloaking on and owner team 0, team 1 gets the plain set and team 0 the real one. With no
// owner (-1), both get the real one.
const TileSubTypeSet& GameBoardTile::GetSubTypeAppearanceToTeam(int team) const {
    // Static, because the method returns a reference that must stay valid after the call.
    static constexpr TileSubTypeSet kPlain;
    return types.cloakSubType && ownerTeam != -1 && ownerTeam != team ? kPlain : types.subTypes;
}

void GameBoardTile::SetSubType(TileSubType subType) {
    // Cleared first, so the new sub-type replaces the old ones instead of joining them.
    types.subTypes.Clear();
    types.subTypes.AddSubType(subType);
    NoteTypeWrite();
}

void GameBoardTile::SetSubTypeDisplayCustom(int index) {
    types.subTypeDisplay = TileSubTypeDisplay::Custom;
    types.customDisplayIndex = index;
}

void GameBoardTile::SetOwner(int team, bool isTeamUp, bool isHazard, int absoluteIndex) {
    ownerTeam = team;
    ownerIsTeamUp = isTeamUp;
    ownerIsHazard = isHazard;
    ownerCharAbsoluteIndex = absoluteIndex;
}

void GameBoardTile::SetTarget(int team, bool isTeamUp, int absoluteIndex) {
    targetTeam = team;
    targetIsTeamUp = isTeamUp;
    targetCharAbsoluteIndex = absoluteIndex;
}

void GameBoardTile::SetRelatedAbilityInfo(ColorType color, int slot, bool isTeamUp) {
    relatedAbilityColor = color;
    relatedAbilitySlot = slot;
    relatedAbilityTeamUp = isTeamUp;
}

// Replaces the whole counter setup except its visibility, which has its own setter. The sets are
// copied, so the caller may change its own afterwards.
void GameBoardTile::SetCounterDelegate(int turns, const AbilityEffectSet& counterSet, const AbilityEffectSet& tickSet,
                                       const AbilityEffectSet& destroyedSet, const AbilityEffectSet& allyDestroyedSet,
                                       const AbilityEffectSet& enemyDestroyedSet, CounterDelegateType onEnd,
                                       CounterDelegateType onTick) {
    counterTurnsLeft = turns;
    counterEffectSet = counterSet;
    counterTickEffectSet = tickSet;
    // SetTrapDelegate writes this same field, so on a tile given both, the later call decides the
    // set.
    tileDestroyedEffectSet = destroyedSet;
    allyTileDestroyedEffectSet = allyDestroyedSet;
    enemyTileDestroyedEffectSet = enemyDestroyedSet;
    counterDelegate = std::move(onEnd);
    counterTickDelegate = std::move(onTick);
}

void GameBoardTile::SetTrapDelegate(const AbilityEffectSet& allySet, const AbilityEffectSet& enemySet,
                                    const AbilityEffectSet& destroyedSet, TrapDelegateType onSprung) {
    allyTrapEffectSet = allySet;
    enemyTrapEffectSet = enemySet;
    tileDestroyedEffectSet = destroyedSet;
    trapDelegate = std::move(onSprung);
}

// Concerns a place on the board that the tile should reach; SetTarget above concerns the character
// it is aimed at.
void GameBoardTile::SetTargetDelegate(TileLocation target, bool rowOnly, bool colOnly,
                                      const AbilityEffectSet& reachedSet, TargetDelegateType onReached) {
    targetLoc = target;
    targetUseRowOnly = rowOnly;
    targetUseColOnly = colOnly;
    targetReachedEffectSet = reachedSet;
    targetDelegate = std::move(onReached);
}

void GameBoardTile::SetFrozenDelegate(const AbilityEffectSet& frozenSet, const AbilityEffectSet& unfrozenSet,
                                      FrozenDelegateType onChanged) {
    tileFrozenEffectSet = frozenSet;
    tileUnfrozenEffectSet = unfrozenSet;
    frozenDelegate = std::move(onChanged);
}

void GameBoardTile::ApplyCounterTurnsDelta(int delta) {
    // Stops at zero: 2 turns with a delta of -5 leaves 0, not -3. Nothing fires here.
    counterTurnsLeft = std::max(0, counterTurnsLeft + delta);
}

OwnerEffectList GameBoardTile::GetOwnerEffectsOfType(TileCharacterEffectType type) const {
    OwnerEffectList found;
    for (const OwnerEffectPtr& effect : ownerEffects) {
        // The list may hold null entries, which are skipped.
        if (effect && effect->GetEffectType() == type) {
            found.push_back(effect);
        }
    }
    return found;
}

bool GameBoardTile::HasOwnerEffectOfType(TileCharacterEffectType type) const {
    return std::ranges::any_of(
        ownerEffects, [type](const OwnerEffectPtr& effect) { return effect && effect->GetEffectType() == type; });
}

void GameBoardTile::SetLocOverrideTilePreamble(std::string friendly, std::string enemy) {
    TileTextOverrides& edited = texts.Edit();
    edited.locOverrideTileFriendlyPreamble = std::move(friendly);
    edited.locOverrideTileEnemyPreamble = std::move(enemy);
}

void GameBoardTile::ClearLocOverrideAbilInfo() {
    // Written gives null when there are no texts to clear, and then nothing is done.
    if (TileTextOverrides* written = texts.Written()) {
        written->locOverrideAbilColor = ColorType::None;
        written->locOverrideAbilName.clear();
        written->locOverrideAbilDesc.clear();
        written->locOverrideAbilIgnoreFrozen = false;
    }
}

void GameBoardTile::ClearLocOverrideTileInfo() {
    if (TileTextOverrides* written = texts.Written()) {
        written->locOverrideTileName.clear();
        written->locOverrideTileDesc.clear();
        written->locOverrideTileFriendlyPreamble.clear();
        written->locOverrideTileEnemyPreamble.clear();
    }
}

// Each callback gets a copy of its set, because it may reset this tile.
void GameBoardTile::ActivateCounterDelegate(GameModeGameBoard* board, int absoluteIndex, TileLocation loc,
                                            bool activatedEarly) const {
    counterDelegate(board, absoluteIndex, loc, AbilityEffectSet(counterEffectSet), activatedEarly);
}

void GameBoardTile::ActivateCounterTickDelegate(GameModeGameBoard* board, int absoluteIndex, TileLocation loc) const {
    // Ticks share the callback type of the counter's end, so the last argument, activatedEarly, is
    // filled with false.
    counterTickDelegate(board, absoluteIndex, loc, AbilityEffectSet(counterTickEffectSet), false);
}

void GameBoardTile::ActivateTargetDelegate(GameModeGameBoard* board, int absoluteIndex, TileLocation loc) const {
    targetDelegate(board, absoluteIndex, loc, AbilityEffectSet(targetReachedEffectSet));
}

void GameBoardTile::ActivateFrozenDelegate(GameModeGameBoard* board, int absoluteIndex, TileLocation loc) const {
    // One callback serves both changes: the last argument is 0 here for freezing and 1 below for
    // unfreezing.
    frozenDelegate(board, absoluteIndex, loc, AbilityEffectSet(tileFrozenEffectSet), 0);
}

void GameBoardTile::ActivateUnfrozenDelegate(GameModeGameBoard* board, int absoluteIndex, TileLocation loc) const {
    frozenDelegate(board, absoluteIndex, loc, AbilityEffectSet(tileUnfrozenEffectSet), 1);
}

// Leaves the three destroyed sets in place; ClearEffectSets empties those.
void GameBoardTile::ClearCounter() {
    counterTurnsLeft = 0;
    counterVisible = false;
    counterDelegate = counterTickDelegate = nullptr;
    counterEffectSet = counterTickEffectSet = {};
}

void GameBoardTile::ClearTrap() {
    trapDelegate = nullptr;
    allyTrapEffectSet = enemyTrapEffectSet = {};
}

void GameBoardTile::ClearTarget() {
    // Installing an empty setup clears the location, both flags, the set and the callback
    // together.
    SetTargetDelegate(TileLocation::CreateInvalid(), false, false, {}, nullptr);
}

void GameBoardTile::ClearFrozen() {
    SetFrozenDelegate({}, {}, nullptr);
}

void GameBoardTile::ClearEffectSets() {
    // The cast limits the assignment to the base part that holds the effect sets, so the rest of
    // the tile is untouched.
    static_cast<TileEffectSets&>(*this) = {};
}

void GameBoardTile::ResetForBasicTiles(GameModeGameBoard* board) {
    // What ClearCounter, ClearTrap, ClearTarget and ClearFrozen clear, with each effect set written once, by
    // ClearEffectSets, and the delegates let go last: the blocks that they free are given back through calls, which
    // would have every store before them made, and made again after. The battle's table of live effects reads nothing
    // else of the tile.
    ClearOwnerEffects(board);
    // Needs no note, since the type, sub-types and hold stay as they are.
    types.id = 0;
    counterTurnsLeft = 0;
    counterVisible = false;
    targetLoc = TileLocation::CreateInvalid();
    targetUseRowOnly = targetUseColOnly = false;
    ClearEffectSets();
    ClearLocOverrideAbilInfo();
    ClearLocOverrideTileInfo();
    counterDelegate = counterTickDelegate = nullptr;
    trapDelegate = nullptr;
    targetDelegate = nullptr;
    frozenDelegate = nullptr;
}

// Leaves the tile's type itself unchanged, so a caller that wants the cell empty has to set that
// separately.
void GameBoardTile::ResetForClearedTiles(GameModeGameBoard* board) {
    ResetForBasicTiles(board);
    // -1 stands for no team, character or slot, which makes HasOwner and HasTarget answer false.
    SetOwner(-1, false, false, -1);
    SetDisplayAsOwner(-1);
    SetTarget(-1, false, -1);
    SetRelatedAbilityInfo(ColorType::None, -1, false);
    // The sub-types and the hold, noted as one write.
    types.subTypes.Clear();
    types.subTypeDisplay = TileSubTypeDisplay::Default;
    types.frozen = TileFrozenType::None;
    // Has to follow the change of hold: noted earlier, the cell would keep the fall state worked
    // out from the old hold.
    NoteTypeWrite();
    subtypeValue = minionBaseStrengthValue = minionStrengthValue = minionDecayValue = 0;
    minionPercentStrengthDamageValue = 0;
}

}  // namespace tsr
