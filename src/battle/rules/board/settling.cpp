/*
 * Fills the empty cells left by modifications: tiles above fall, and where none is left to fall
 * new ones drop in. HandleResolveSettleTiles walks the columns and calls DropNewTile, which takes
 * a scripted or random type, redraws it if this settle is to avoid new matches, and may run the
 * effects of a special drop. Those effects can settle the board again from inside the walk. Nested
 * settles share the lists of settled and dropped tiles, and only the outermost one sends them to
 * the UI and ends the settling state.
 */
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/activation_records.h"
#include "battle/abilities/activation_result.h"
#include "battle/board/events/game_board_event.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_data.h"
#include "battle/characters/battle_missions.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/battle_records.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/scene/random.h"
#include "save/game_state_data.h"
#include "services/analytics/analytics.h"

namespace tsr {
namespace {

// Bounds the redraws: when this many in a row still match, the last type drawn is kept, match or
// not.
constexpr int kMaxCascadeRedraws = 32;

// The row of the nearest empty cell at or above `row` of the column; -1 when there is none.
int FindEmptyRow(std::span<const CellFall> falls, int cols, int col, int row) {
    // Cells are stored row by row and row 0 is the top, so going up means counting down. Starting
    // at -1 reads nothing and returns -1.
    while (row >= 0 && falls[row * cols + col] != CellFall::Empty) {
        --row;
    }
    return row;
}

// The row of the nearest tile at or above `row` of the column that can fall, past blank and held tiles; -1 when there
// is none.
int FindRowToFallFrom(std::span<const CellFall> falls, int cols, int col, int row) {
    while (row >= 0 && falls[row * cols + col] != CellFall::Falls) {
        --row;
    }
    return row;
}

}  // namespace

void GameModeGameBoard::HandleResolveSettleTiles() {
    // A special drop may resolve the board, and so settle it, from inside this walk.
    ++handleResolveSettleTilesCurStackDepth;
    currentlySettlingBoard = true;
    // Rolled once for the whole settle, so its new tiles are either all checked for matches or
    // none are.
    const bool preventCascade = ShouldPreventSettleCascade();
    bool prevented = false;

    // Room for every cell, made once in a battle.
    for (std::vector<TileLocation>* settled : {&settledTilesOldLocs, &settledTilesNewLocs, &dropTiles}) {
        settled->reserve(board->Locations().size());
    }
    // Column by column from the left, each from the bottom up. The search for a tile to fall into an empty cell goes on
    // from where the last one in the column ended: the cells that it passed hold none, and the tile that it found left
    // an empty cell. A new tile may become special, which runs game code that may change the board, and the search
    // starts afresh after one.
    const int cols = board->GetNumCols();
    const int rows = board->GetNumRows();
    // Most columns hold no empty cell. A special drop's game code may empty cells of columns still to come.
    std::uint64_t emptyColumns = board->ColumnsWithFall(CellFall::Empty);
    for (int col = 0; col < cols; ++col) {
        // The mask has 64 bits, so a column past the 64th can't be looked up in it and is always
        // searched.
        if (col < 64 && (emptyColumns >> col & 1) == 0) {
            continue;
        }
        int searchFrom = rows;
        // In a column of five with tiles in rows 0, 1 and 3, the tile in row 3 falls to 4, that in
        // 1 to 3 and that in 0 to 2; rows 1 and 0 then get new tiles. Falls is read afresh at each
        // step, as each one changes the board.
        for (int row = FindEmptyRow(board->Falls(), cols, col, rows - 1); row >= 0;
             row = FindEmptyRow(board->Falls(), cols, col, row - 1)) {
            const TileLocation loc(col, row);
            searchFrom = std::min(searchFrom, row - 1);
            const int sourceRow = FindRowToFallFrom(board->Falls(), cols, col, searchFrom);
            const TileLocation source = sourceRow >= 0 ? TileLocation(col, sourceRow) : TileLocation::CreateInvalid();
            if (source.IsValid()) {
                board->SwapTiles(this, loc, source);
                searchFrom = sourceRow - 1;
            } else {
                // Read before the drop, as the drop's own effects may change the list.
                const bool mayChangeBoard = !specialTileDrops.empty();
                prevented |= DropNewTile(loc, preventCascade);
                searchFrom = rows;
                if (mayChangeBoard) {
                    emptyColumns = board->ColumnsWithFall(CellFall::Empty);
                }
            }
            // The first list gets the cell that was filled, the second the cell its tile came
            // from, invalid for a new tile. The two are added to together, so entries with the
            // same index belong together even when a nested settle has added its own.
            settledTilesOldLocs.push_back(loc);
            settledTilesNewLocs.push_back(source);
        }
    }

    if (prevented) {
        Analytics::OnTeamSettleCascadePrevented(curTeam);
    }
    // An inner settle leaves the flag set, so ResolveBoard keeps refusing until the outermost walk
    // is done.
    if (handleResolveSettleTilesCurStackDepth == 1) {
        SendUIForSettleAndDropTiles();
        currentlySettlingBoard = false;
    }
    --handleResolveSettleTilesCurStackDepth;
}

bool GameModeGameBoard::DropNewTile(TileLocation loc, bool preventCascade) {
    GameBoardTile& tile = board->At(loc);
    tile.SetType(GetRandomDroppableType());
    int redraws = 0;
    for (; preventCascade && redraws < kMaxCascadeRedraws && board->IsTileInAMatch(loc); ++redraws) {
        tile.SetType(GetRandomDroppableType());
    }

    if (!specialTileDrops.empty()) {
        // No ability hears of this event: it only tells the drop's effects which tile they are for.
        auto parameters = GameBoardEventParameters::Make();
        parameters->tileLocs = {loc};
        // Keeps Resolution from showing groups that are resolved under this event; the tile
        // reaches the UI through dropTiles.
        parameters->blocksTileModifyUI = true;
        const GameBoardEventPtr event =
            GameBoardEvent::MakeEvent(GameBoardEventType::TileDrop, parameters, -1, -1, false);
        if (SpecialTileDropEntry drop; PickRandomSpecialTileDrop(event, curTeam, loc, drop)) {
            ActivateSpecialTileDrop(event, drop);
        }
    }
    dropTiles.push_back(loc);
    return redraws > 0;
}

void GameModeGameBoard::SendUIForSettleAndDropTiles() {
    if (!settledTilesOldLocs.empty()) {
        SendUIForSettleTiles(settledTilesOldLocs, settledTilesNewLocs);
        settledTilesOldLocs.clear();
        settledTilesNewLocs.clear();
    }
    if (!dropTiles.empty()) {
        UI->QueueDropTiles(dropTiles);
        dropTiles.clear();
    }
}

void GameModeGameBoard::SendUIForSettleTiles(const std::vector<TileLocation>& oldLocs,
                                             const std::vector<TileLocation>& newLocs) {
    UI->QueueSettleTiles(oldLocs, newLocs);
}

bool GameModeGameBoard::ShouldPreventSettleCascade() const {
    const GameSettingsData& settings = GameSettingsManager::settings();
    const BattleMissions* missions = mission ? BattleMissions::Find() : nullptr;
    const std::optional<BattleMissions::MissionInfo> info =
        missions ? missions->FindMissionInfo(missionIdentifier) : std::nullopt;
    // Without mission info the battle is judged by the PvE setting.
    if (!(info && info->versus ? settings.ShouldLimitSettleCascadesInPvP()
                               : settings.ShouldLimitSettleCascadesInPvE())) {
        return false;
    }
    const std::vector<int> limits = settings.GetCascadeSettleLimits(curTeam);
    if (limits.empty()) {
        return false;
    }
    // The last limit serves for longer chains: with limits 10, 40 and 80, cascade 1 takes 40 and
    // cascade 5 takes 80. A Value of 0.395 makes a roll of 40, which a limit of 40 still meets and
    // 39 wouldn't.
    const int percent = limits[std::min(cascade, Count(limits) - 1)];
    return percent >= TruncateToInt(Random::Rules().Value() * 100 + 1);
}

TileType GameModeGameBoard::GetRandomDroppableType() {
    const GameStateData& state = Deref(GameStateData::GetInstance());
    const std::vector<TileType>& scripted = state.gameBoardTileDropList;
    // Scripted types are used up in order, redraws included, before the random ones begin.
    if (staticTileDropListIndex < Count(scripted)) {
        return scripted[staticTileDropListIndex++];
    }
    return GameBoardTileData::GetRandomDroppableType(&state);
}

bool GameModeGameBoard::PickRandomSpecialTileDrop(const GameBoardEventPtr& event, int nTeam, TileLocation loc,
                                                  SpecialTileDropEntry& picked) {
    // One roll serves for all entries: at 0.4 an entry with a chance of 0.5 stays in and one with
    // 0.3 falls out. A debug chance above 0 replaces the chance of each entry.
    const float roll = Random::Rules().Value();
    const float fixedChance = Deref(GameStateData::GetInstance()).debugFixedChanceForSpecialTileDrop;
    const auto isCandidate = [&](const SpecialTileDropEntry& drop) {
        if (!(nTeam == drop.originatorTeamIndex ? drop.activateOnFriendlyTurn : drop.activateOnEnemyTurn) ||
            roll > (fixedChance > 0 ? fixedChance : drop.chanceToDrop) || !drop.allowedTypes ||
            std::ranges::count(*drop.allowedTypes, board->At(loc).GetTileType()) == 0) {
            return false;
        }
        Character* originator = GetAbsoluteCharacter(drop.originatorCharAbsoluteIndex);
        if (!originator || !originator->CanActivateAbilitiesThroughStatus()) {
            return false;
        }
        Ability* ability = originator->GetAbility(drop.originatorAbilityIndex);
        ActivationResults results;
        return ability &&
               ability->WillEffectSetHaveAnEffect(this, event, originator, HString(drop.dropEffectSet), results);
    };

    std::vector<int> candidates;
    for (int i = 0; i < Count(specialTileDrops); ++i) {
        if (isCandidate(specialTileDrops[i])) {
            candidates.push_back(i);
        }
    }
    if (candidates.empty()) {
        return false;
    }
    // Copies the entry, so the effects that run next may change specialTileDrops without touching
    // it.
    picked = At(specialTileDrops, candidates[Random::Rules().Range(0, Count(candidates))]);
    return true;
}

void GameModeGameBoard::ActivateSpecialTileDrop(const GameBoardEventPtr& event, const SpecialTileDropEntry& drop) {
    Character& originator = *At(absoluteChars, drop.originatorCharAbsoluteIndex);
    const int slot = drop.originatorAbilityIndex;
    const auto result =
        originator.ActivateFollowUpEffectSetOnAbility(this, drop.dropEffectSet, &originator, slot, event);
    ActivationResultHandling handling;
    handling.characterAbsoluteIndex = originator.GetAbsoluteIndex();
    handling.ability = slot;
    handling.abilityColor = originator.GetAbilityColor(slot);
    handling.gameBoardEvent = event;
    HandleFollowUpAbilityActivation(result, handling);
}

void GameModeGameBoard::AddSpecialTileDropEntry(const SpecialTileDropEntry& entry) {
    if (std::ranges::count(specialTileDrops, entry) == 0) {
        specialTileDrops.push_back(entry);
    }
}

void GameModeGameBoard::AdvanceTileDropEntries(int nTeam) {
    for (SpecialTileDropEntry& drop : specialTileDrops) {
        // The comparison counts as 1 or 0, so only this team's entries lose a turn. One at 2 stays
        // after the first call with 1 and is erased in the second.
        drop.numTurnsToMaintain -= drop.originatorTeamIndex == nTeam;
    }
    std::erase_if(specialTileDrops, [&](const SpecialTileDropEntry& drop) {
        return drop.originatorTeamIndex == nTeam && drop.numTurnsToMaintain <= 0;
    });
}

// Without an originator no entry is removed.
void GameModeGameBoard::ClearTileDropEntries(const Character* originator) {
    std::erase_if(specialTileDrops, [&](const SpecialTileDropEntry& drop) {
        return originator && drop.originatorCharAbsoluteIndex == originator->GetAbsoluteIndex();
    });
}

void GameModeGameBoard::ClearTileDropEntries(int nTeam) {
    std::erase_if(specialTileDrops,
                  [&](const SpecialTileDropEntry& drop) { return drop.originatorTeamIndex == nTeam; });
}

}  // namespace tsr
