#pragma once

#include <algorithm>
#include <string_view>

#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_data.h"
#include "engine/base/checked.h"

namespace tsr {

// By TileType.
inline constexpr std::string_view kTileLetters = ".WRBGPKT*#";

// A grid with no battle, from rows joined by '/'. W, R, B, G, P, K (black) and T (team-up) are plain tiles, and their
// small letters dupes; '*' is a crit tile, '#' a blank one, and '.' an empty cell.
inline GameBoardTileBoard MakeGrid(std::string_view layout) {
    GameBoardTileData::SetStandardMatches();
    const int cols = static_cast<int>(std::min(layout.find('/'), layout.size()));
    GameBoardTileBoard grid(cols, (Count(layout) + 1) / (cols + 1));
    for (const TileLocation loc : grid.Locations()) {
        const char letter = At(layout, loc.Row() * (cols + 1) + loc.Col());
        const bool isDupe = letter >= 'a' && letter <= 'z';
        grid.At(loc).SetType(static_cast<TileType>(kTileLetters.find(isDupe ? letter - 'a' + 'A' : letter)));
        grid.At(loc).SetFrozen(isDupe ? TileFrozenType::Dupe : TileFrozenType::None);
    }
    return grid;
}

}  // namespace tsr
