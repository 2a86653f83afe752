/*
 * Keeps the tiles of a board in their cells and carries out the changes that a turn makes to them.
 * Tiles lie in one list row by row, beside a list of falls that they point into, so whatever moves
 * a tile must also update its cell index, its pointer and the note of the write, by which the copy
 * of the cells is known to be stale. A modification passes through the helpers at the top in a
 * fixed order, types first. The turn's passes share one walk, which visits the tiles of a kind and
 * tells whether one fired. Until the grid is initialized it has no cells, and every location is
 * off it.
 */
#include "battle/board/grid/game_board_tile_board.h"

#include <algorithm>

#include "battle/board/grid/modification_groups.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/lists.h"
#include "engine/base/block_pool.h"

namespace tsr {

namespace {

void ConvertTypes(GameModeGameBoard* board, GameBoardTile& tile, TileLocation loc, TileTypeStruct types) {
    const bool freezes = tile.WillTileChangeToFrozen(types);
    const bool freezesOrThaws = freezes || tile.WillTileChangeToUnfrozen(types);
    // Whether the tile freezes or thaws shows only against its present types, so both questions
    // and the delegate come before the new types are set.
    if (freezesOrThaws) {
        tile.ActivateFrozenDelegateIfReady(board, loc, freezes);
    }
    tile.SetTileTypes(types);
    // The resets run on the new types. This test stands apart from the two below, so one
    // conversion can pass through two resets.
    if (types.IsBasicSpecial()) {
        tile.ResetForBasicSpecialTiles(board);
    }
    if (types.type == TileType::Crit) {
        tile.ResetForBasicTiles(board);
    } else if (types.type == TileType::None) {
        tile.ResetForClearedTiles(board);
    }
    // Only a freeze or a thaw enters this loop. It skips the effect type of value 0, and asks the
    // board for one update for each type that needs it and that the tile carries.
    for (int n = 1; freezesOrThaws && n < static_cast<int>(TileCharacterEffectType::Count); ++n) {
        const auto type = static_cast<TileCharacterEffectType>(n);
        if (TileCharacterEffectTypeExtension::RequiresSpecialUpdate(type) && tile.HasOwnerEffectOfType(type)) {
            Deref(board).UpdateOwnerEffectAbilities(type, -1, -1, false);
        }
    }
}

// The order matters: a new owner wipes the old owner's effects, effect sets and override texts,
// and only then are the new target, effects and ability info written. A modification that sets
// both an owner and effects therefore ends with its own effects.
void ApplyOwnership(GameModeGameBoard* board, GameBoardTile& tile, const GameBoardTileModification& mod) {
    if (mod.assignOwner) {
        tile.SetOwner(mod.assignToTeam, mod.assignToOwnerIsTeamUp, mod.assignToOwnerIsHazard,
                      mod.assignOwnerAbsoluteIndex);
        tile.ClearLocOverrideAbilInfo();
        tile.ClearLocOverrideTileInfo();
        tile.ClearOwnerEffects(board);
        tile.ClearEffectSets();
    }
    if (mod.assignDisplayAsOwner) {
        tile.SetDisplayAsOwner(mod.assignToDisplayAsTeam);
    }
    if (mod.assignTarget) {
        tile.SetTarget(mod.assignToTargetTeam, mod.assignToTargetIsTeamUp, mod.assignTargetAbsoluteIndex);
    }
    // Replaces the effects whole, also where no new owner was assigned, so none of the old ones
    // stays beside the new.
    if (mod.setOwnerEffect) {
        tile.ClearOwnerEffects(board);
        tile.SetOwnerEffects(board, mod.ownerEffects);
    }
    if (mod.setBehaviorOverride) {
        tile.SetKeepAlive(mod.keepAlive);
        tile.SetKeepAdvancing(mod.keepAdvancing);
    }
    if (mod.setAbilityInfo) {
        tile.SetRelatedAbilityInfo(mod.abilityColor, mod.abilitySlot, mod.abilityTeamUp);
    }
}

// The modification is not const here, because the counter text is written back into it.
void ApplyBehaviour(GameBoardTile& tile, GameBoardTileModification& mod) {
    // Turns and delegate together set up a whole counter, while turns alone change only the
    // number. A delegate without turns is not applied.
    if (mod.setCounterTurns && mod.setCounterDelegate) {
        tile.SetCounterDelegate(mod.counterTurns, mod.counterEffectSet, mod.counterTickEffectSet,
                                mod.tileDestroyedEffectSet, mod.allyTileDestroyedEffectSet,
                                mod.enemyTileDestroyedEffectSet, mod.counterDelegate, mod.counterTickDelegate);
    } else if (mod.setCounterTurns) {
        tile.SetCounterTurns(mod.counterTurns);
    }
    if (mod.setTrapDelegate) {
        tile.SetTrapDelegate(mod.allyTrapEffectSet, mod.enemyTrapEffectSet, mod.tileDestroyedEffectSet,
                             mod.trapDelegate);
    }
    if (mod.setTargetDelegate) {
        tile.SetTargetDelegate(mod.targetLocation, mod.targetUseRowOnly, mod.targetUseColOnly,
                               mod.targetReachedEffectSet, mod.targetDelegate);
    }
    if (mod.setFrozenDelegate) {
        tile.SetFrozenDelegate(mod.tileFrozenEffectSet, mod.tileUnfrozenEffectSet, mod.frozenDelegate);
    }
    // Comes after the turns are set, so that a modification with both applies the delta to the new
    // count, not the old one.
    if (mod.setCounterTurnsDelta) {
        tile.ApplyCounterTurnsDelta(mod.counterTurnsDelta);
    }
    if (mod.setCounterVisibility) {
        tile.SetCounterVisibility(mod.counterVisible);
    }
    // The text is made last, from the turns left on the tile after every change above, not from
    // the numbers in the modification.
    if (mod.setCounterTurnsDelta || mod.setCounterVisibility) {
        mod.SetCounterText(std::to_string(tile.counterTurnsLeft));
    }
}

// The flag decides and not the value, so a value of 0 can be assigned, and one without its flag
// leaves the tile as it was.
void ApplyValues(GameBoardTile& tile, const GameBoardTileModification& mod) {
    if (mod.setSubtypeValue) {
        tile.SetSubtypeValue(mod.subtypeValue);
    }
    if (mod.setMinionBaseStrengthValue) {
        tile.SetMinionBaseStrengthValue(mod.minionBaseStrengthValue);
    }
    if (mod.setMinionStrengthValue) {
        tile.SetMinionStrengthValue(mod.minionStrengthValue);
    }
    if (mod.setMinionDecayValue) {
        tile.SetMinionDecayValue(mod.minionDecayValue);
    }
    if (mod.setMinionPercentStrengthDamageValue) {
        tile.SetMinionPercentStrengthDamageValue(mod.minionPercentStrengthDamageValue);
    }
}

void ApplyTexts(GameBoardTile& tile, const GameBoardTileModification& mod) {
    const TileTextOverrides& texts = mod.GetTexts();
    // The colour, name and description of an ability go in only as a set of three, and the rule
    // for frozen tiles comes along without a flag of its own. The tile's texts below are each set
    // alone.
    if (mod.setLocOverrideAbilColor && mod.setLocOverrideAbilName && mod.setLocOverrideAbilDesc) {
        tile.SetLocOverrideAbilColor(texts.locOverrideAbilColor);
        tile.SetLocOverrideAbilName(texts.locOverrideAbilName);
        tile.SetLocOverrideAbilDesc(texts.locOverrideAbilDesc);
        tile.SetLocOverrideAbilIgnoreFrozen(texts.locOverrideAbilIgnoreFrozen);
    }
    if (mod.setLocOverrideTileName) {
        tile.SetLocOverrideTileName(texts.locOverrideTileName);
    }
    if (mod.setLocOverrideTileDesc) {
        tile.SetLocOverrideTileDesc(texts.locOverrideTileDesc);
    }
    if (mod.setLocOverrideTilePreamble) {
        tile.SetLocOverrideTilePreamble(texts.locOverrideTileFriendlyPreamble, texts.locOverrideTileEnemyPreamble);
    }
}

// Visits the cells row by row whose tiles are of the kind asked. A visit may move tiles, so each cell is read when its
// turn comes, and its tile is held through the visit; a look at the kind runs no game code and holds nothing. Most
// boards hold no tile of the kind, which a first quick look over the tiles tells.
// Each kind is of tiles with a sub-type.
bool FireEach(GameBoardTileBoard& grid, auto isOfKind, auto visit) {
    if (!grid.AnySpecialCell([&](int index) { return isOfKind(*grid.Tiles()[index]); })) {
        return false;
    }
    bool anyFired = false;
    for (int n = 0; n < Count(grid.Locations()); ++n) {
        if (!isOfKind(*grid.Tiles()[n])) {
            continue;
        }
        const TileLocation loc = grid.Locations()[n];
        const GameBoardTilePtr tile = grid.SharedAt(loc);
        // The visit stands on the right of `|=`, so it runs for the later tiles too after one has
        // fired.
        anyFired |= visit(*tile, loc);
    }
    return anyFired;
}

bool IsCounting(const GameBoardTile& tile) {
    return tile.GetSubTypes().IsCountingSubType();
}

// The lists of falls of the boards gone, for the next boards to take: a battle makes a board of its own.
thread_local std::vector<std::vector<CellFall>> spareFallLists;

}  // namespace

GameBoardTileBoard::~GameBoardTileBoard() {
    // Must come before the list of falls is given away: tiles held elsewhere would still point
    // into a list that the next board takes over.
    TakeOutTiles();
    // A board that was never filled, or whose lists were moved to another, has no list to hand on.
    if (falls.capacity() > 0) {
        spareFallLists.push_back(std::move(falls));
    }
}

void GameBoardTileBoard::TakeOutTiles() {
    for (const GameBoardTilePtr& tile : tiles) {
        tile->types.cell = -1;
        tile->types.fall = nullptr;
    }
    tiles.clear();
}

void GameBoardTileBoard::Initialize(int numCols, int numRows) {
    if (numCols < 1 || numRows < 1) {
        return;
    }
    cols = numCols;
    rows = numRows;
    colsAsFloat = static_cast<float>(cols);
    rowsAsFloat = static_cast<float>(rows);
    // The old tiles are detached while the list of falls that they point into still stands, as the
    // lines below may replace it.
    TakeOutTiles();
    locations.clear();
    startsRowOfThree.clear();
    tileInTwoCells = false;
    // Made at its full size here and never again, as the tiles point into it.
    if (falls.capacity() == 0 && !spareFallLists.empty()) {
        falls = std::move(spareFallLists.back());
        spareFallLists.pop_back();
    }
    // The extra entries let the last row be read as a whole word. With 7 columns and 7 rows there
    // are 49 cells and 57 entries; the last row starts at 42 and its word ends at 49, and on
    // narrower boards it runs past the cells.
    falls.assign(cols * rows + kFallsInWord, CellFall::Stays);
    tiles.reserve(cols * rows);
    locations.reserve(cols * rows);
    startsRowOfThree.reserve(cols * rows);
    // A battle's board takes its tiles from the pool that the last battle's gave back to.
    for (int n = 0; n < cols * rows; ++n) {
        tiles.push_back(MakePooled<GameBoardTile>());
        // The index runs along the rows: with 7 columns, index 16 is column 2 of row 2. IndexOf
        // turns it back as 2 * 7 + 2.
        locations.emplace_back(n % cols, n / cols);
        // With 7 columns, columns 0 to 4 get all bits and columns 5 and 6 none. The match search
        // ands this with the type flags, so that three cells in sequence do not count as a line
        // across the end of a row.
        startsRowOfThree.push_back(n % cols + 2 < cols ? ~0 : 0);
        // Needs the tile already in the list and the falls at their full size, as it writes the
        // entry and takes its address.
        PlaceTile(n);
    }
}

void GameBoardTileBoard::PlaceTile(int index) {
    falls[index] = GameBoardTile::FallOf(tiles[index]->types);
    PointTileAtCell(index);
}

void GameBoardTileBoard::PointTileAtCell(int index) {
    GameBoardTile::PlacedTypes& placed = tiles[index]->types;
    placed.cell = index;
    placed.fall = &falls[index];
    // Without the note, UpToDateCells could take its copy as current and answer matches for the
    // tiles that stood here before.
    CellWrites::Note(index);
}

// Const, as it only refreshes a mutable list from the tiles. The entries past the last cell keep
// their value.
void GameBoardTileBoard::ReadFalls() const {
    for (size_t index = 0; index < tiles.size(); ++index) {
        falls[index] = GameBoardTile::FallOf(tiles[index]->types);
    }
}

// One tile serves every look-up off the grid and is overwritten at each, so a reference kept from
// an earlier look-up sees the reset too.
const GameBoardTilePtr& GameBoardTileBoard::InvalidTile() {
    static const GameBoardTilePtr invalidTile = std::make_shared<GameBoardTile>();
    *invalidTile = OffBoardTile();
    return invalidTile;
}

const GameBoardTile& GameBoardTileBoard::OffBoardTile() {
    static const GameBoardInvalidTile untouched;
    return untouched;
}

// The tile that stood in the cell is dropped from the board, not handed back. A location off the
// grid or an invalid tile changes nothing.
void GameBoardTileBoard::SwapAt(TileLocation loc, GameBoardTilePtr tile) {
    if (IsValidLocation(loc) && Deref(tile).IsValid()) {
        const int index = IndexOf(loc);
        // A tile that stands in two cells notes a write of only one of them, and one taken out of either may still
        // stand in the other.
        const int before = tile->types.cell;
        // The index may come from another board, so it is checked against the size and the tile
        // must really stand there. A tile of cell 5 put into cell 9 while cell 5 still holds it
        // sets the flag, which then stays until the grid is filled anew.
        tileInTwoCells |= before >= 0 && before < Count(tiles) && before != index && tiles[before] == tile;
        // The old tile is detached only if it names this cell. A tile put back into its own cell
        // is detached here too, and PlaceTile then sets it right again.
        if (!tileInTwoCells && tiles[index]->types.cell == index) {
            tiles[index]->types.cell = -1;
            tiles[index]->types.fall = nullptr;
        }
        tiles[index] = std::move(tile);
        PlaceTile(index);
    }
}

// Starts from column -1 of row 0, so the first step lands on the first cell. At the last cell the
// location stays as it is and the answer is false.
bool GameBoardTileBoard::GetNextLocRowMajor(TileLocation& loc) const {
    if (loc.Col() < cols - 1) {
        loc = loc.Right();
    } else if (loc.Row() < rows - 1) {
        loc = {0, loc.y + 1};
    } else {
        return false;
    }
    return true;
}

// Starts one row below the grid, so the first step up lands on the bottom cell. With 4 rows the
// walk goes 3, 2, 1, 0 and then to row 3 of the next column.
bool GameBoardTileBoard::GetNextLocColMajor(TileLocation& loc) const {
    if (loc.y > 0) {
        loc = loc.Up();
    } else if (loc.Col() < cols - 1) {
        loc = {loc.x + 1, rows - 1};
    } else {
        return false;
    }
    return true;
}

void GameBoardTileBoard::SwapTiles(GameModeGameBoard* board, TileLocation loc1, TileLocation loc2) {
    if (!IsValidLocation(loc1) || !IsValidLocation(loc2)) {
        return;
    }
    const int first = IndexOf(loc1);
    const int second = IndexOf(loc2);
    tiles[first].swap(tiles[second]);
    // A fall belongs to the tile, so it moves along with it, and the two cells need only be
    // pointed at anew, without working out the falls again.
    std::swap(falls[first], falls[second]);
    PointTileAtCell(first);
    PointTileAtCell(second);
    // No reset moves a tile, so each stays in its cell meanwhile.
    GameBoardTile& tile1 = *tiles[first];
    GameBoardTile& tile2 = *tiles[second];
    for (GameBoardTile* tile : {&tile1, &tile2}) {
        if (!tile->GetFullType().IsSpecial()) {
            tile->ResetForBasicTiles(board);
        }
    }
    // The tiles have already changed places: `tile1` is the one now at `loc1`, so its effects are
    // told `loc1`. Effects dropped by a reset above are not told.
    for (const auto& [tile, loc] : {std::pair(&tile1, loc1), std::pair(&tile2, loc2)}) {
        for (const OwnerEffectPtr& effect : tile->ownerEffects) {
            if (effect) {
                effect->SetTileLocation(loc);
            }
        }
    }
}

void GameBoardTileBoard::SwapPairs(GameModeGameBoard* board,
                                   std::span<const std::pair<TileLocation, TileLocation>> pairs) {
    // The pairs are swapped in turn, each on the result of the one before: with A-B and then B-C,
    // the tile from A ends in C.
    for (const auto& [loc1, loc2] : pairs) {
        SwapTiles(board, loc1, loc2);
    }
}

void GameBoardTileBoard::ApplyModification(GameModeGameBoard* board, GameBoardTileModification& mod) {
    if (!IsValidLocation(mod.loc)) {
        return;
    }
    // Held by a pointer of its own, since a delegate fired by the conversion may change the board.
    // All steps work on this tile, even if another stands in the cell by then.
    const GameBoardTilePtr tile = SharedAt(mod.loc);
    if (mod.convertTypes) {
        ConvertTypes(board, *tile, mod.loc, mod.convertToTypes);
    }
    // Ownership clears the override texts and effect sets, so the steps that may write new ones
    // have to follow it.
    ApplyOwnership(board, *tile, mod);
    ApplyBehaviour(*tile, mod);
    ApplyValues(*tile, mod);
    ApplyTexts(*tile, mod);
}

int GameBoardTileBoard::GetNumTilesOfColor(ColorType color) const {
    // The projection is called through the tile pointers, so the colour is read from each tile
    // itself.
    return static_cast<int>(std::ranges::count(tiles, color, &GameBoardTile::GetColor));
}

bool GameBoardTileBoard::AdvanceTileTargets(GameModeGameBoard* board) {
    // Asked again at each cell, so a target that an earlier visit froze is passed over.
    const auto isTarget = [](const GameBoardTile& tile) {
        return tile.GetSubTypes().HasSubType(TileSubType::Target) && !tile.IsActionFrozen();
    };
    return FireEach(*this, isTarget,
                    [&](GameBoardTile& tile, TileLocation loc) { return tile.AdvanceTarget(board, loc); });
}

bool GameBoardTileBoard::AdvanceTileCounters(GameModeGameBoard* board, int ownerTeam) {
    // Saves the list of able owners on a board without counters.
    if (!AnySpecialCell([&](int index) { return IsCounting(*tiles[index]); })) {
        return false;
    }
    // Decided up front: a counter that fires early in the pass does not hold up the later ones by stunning their owner.
    std::vector<int> ableOwners;
    for (const Character* character : Deref(board).ListAbsoluteCharacters()) {
        if (character && character->CanAdvanceCountdownTiles()) {
            ableOwners.push_back(character->GetAbsoluteIndex());
        }
    }
    const int turn = board->totalTurnsSinceInit;
    std::vector<std::int64_t> advanced;  // A tile may fall into a cell that is still to come.

    return FireEach(*this, IsCounting, [&](GameBoardTile& tile, TileLocation loc) {
        // Nobody's tiles count down with the enemy's.
        const int side = tile.GetTeamToDisplayAs();
        // With `ownerTeam` 1, tiles of side 1 and of side -1 are due; with 0, only those of side
        // 0.
        const bool isDue = side == ownerTeam || (ownerTeam == 1 && side == -1);
        // Team-up and hazard tiles need no able owner. A character's tile waits while its owner
        // cannot advance countdowns, unless it is set to keep advancing, and a tile with none of
        // these owners does not count.
        const bool mayAdvance = tile.ownerIsTeamUp || tile.ownerIsHazard ||
                                (tile.HasOwner() && (tile.keepAdvancing ||
                                                     ListExtension::Contains(ableOwners, tile.ownerCharAbsoluteIndex)));
        if (!isDue || !mayAdvance || tile.IsActionFrozen() || board->WasTileCreateOnTurn(turn, tile.GetFullType().id)) {
            return false;
        }
        // The id is noted before the counter moves. If a tile counts in row 2 and then falls to
        // row 4, the walk meets it again there, finds its id in the list and leaves it alone.
        return ListExtension::AddIfUnique(advanced, tile.GetFullType().id) && tile.AdvanceCounter(board, loc, 1);
    });
}

bool GameBoardTileBoard::ActivateExpiredCountdownTiles(GameModeGameBoard* board) {
    // Takes nothing off the counters and tests neither side nor owner: whether a tile is ready is
    // left to the tile.
    return FireEach(*this, IsCounting, [&](GameBoardTile& tile, TileLocation loc) {
        return tile.ActivateCounterDelegateIfReady(board, loc);
    });
}

bool GameBoardTileBoard::FindAllAbilityLocOverrideTiles(GameModeGameBoard* board, const Character* character,
                                                        std::vector<TileLocation>& locs) const {
    if (!character) {
        return false;
    }
    for (int n = 0; n < Count(tiles); ++n) {
        const GameBoardTile& tile = *tiles[n];
        // A frozen tile counts only if its override ignores freezing. The sub-type is judged as
        // the character's team sees it, which may differ from what the tile is.
        if (tile.GetLocOverrideAbilColor() != ColorType::None &&
            (!tile.IsActionFrozen() || tile.GetLocOverrideAbilIgnoreFrozen()) &&
            !tile.GetSubTypeAppearanceToTeam(character->GetTeamIndex()).HasSubType(TileSubType::None) &&
            tile.GetOwnerCharacter(board) == character) {
            locs.push_back(locations[n]);
        }
    }
    // The list is not cleared first, so entries that it came with also make the answer true; pass
    // an empty one to ask about this character alone.
    return !locs.empty();
}

int GameBoardTileBoard::CountMatchesAndMakeModifications(GameModeGameBoard* board) const {
    int total = 0;
    FindMatchGroups(scratchGroups);
    for (ModificationGroupPtr& group : scratchGroups) {
        // The size is read before the group is moved away. A tile in lines of two types is in a
        // group of each and counts twice: two lines of three that share a crit tile give 6 from 5
        // cells.
        total += group->GetSize();
        // Leaves empty pointers in the scratch list, which the next search clears before it fills
        // it.
        Deref(board).AddModificationGroup(std::move(group));
    }
    return total;
}

}  // namespace tsr
