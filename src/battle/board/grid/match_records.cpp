/*
 * Builds the record of one match: it takes the given numbers, takes over the list of cells and
 * copies each tile.
 */
#include "battle/board/grid/match_records.h"

#include "battle/board/grid/game_board_tile.h"
#include "engine/base/block_pool.h"
#include "engine/base/checked.h"

namespace tsr {

MatchMade::MatchMade(ColorType color, int team, int character, int absoluteIndex, int size,
                     const GameBoardTileList& tiles, std::vector<TileLocation> locs, int targetAbsoluteIndex)
    : color(color),
      teamMakingMatch(team),
      charMakingMatch(character),
      charMakingMatchAbsoluteIndex(absoluteIndex),
      matchTargetCharAbsoluteIndex(targetAbsoluteIndex),
      matchSize(size),
      matchTileLocs(std::move(locs)) {
    tileCopies.reserve(tiles.size());
    // The copies follow the order of the list and hold each tile as it is now, apart from the tile
    // on the board.
    for (const GameBoardTilePtr& tile : tiles) {
        tileCopies.push_back(MakePooled<GameBoardTile>(Deref(tile)));
    }
}

}  // namespace tsr
