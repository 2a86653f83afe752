#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "battle/board/tile_frozen_type.h"
#include "content/records/color_type.h"
#include "content/records/tile_location.h"
#include "content/records/tile_type.h"

namespace tsr {

class GameBoardTile;
class GameBoardTileBoard;

// The search for lines on a board. It reads of each cell only its type, the types that it matches, whether it can
// move and whether it is a dupe: either from the tiles as it walks, for one question, or from a copy of those cells.
class MatchCells {
public:
    // What the search reads of one cell.
    struct Cell {
        std::uint16_t matchFlags;  // None for a tile that cannot be matched.
        TileType type;
        ColorType color;  // Of the type.
        bool canSwap;
        bool dupe;

        bool operator==(const Cell&) const = default;
    };

    // The longest line that a swap makes, as DoesSwapResultInAMatch reports its tiles: the cell that its moved tile
    // comes from, then the runs beside the cell that the tile lands on.
    struct Line {
        bool found = false;
        bool fromFirst = false;  // The moved tile comes from the swap's first location.
        std::array<Vec2, 2> directions{};
        std::array<int, 2> lengths{};

        // The tiles of the line, for the swap of the two locations that found it; none where it found no line.
        void Report(TileLocation loc1, TileLocation loc2, std::vector<TileLocation>& tiles) const;
    };

    // Reads the board's tiles.
    explicit MatchCells(const GameBoardTileBoard& board);
    // Reads a copy of its cells, as BoardCells keeps them for the same board.
    MatchCells(const GameBoardTileBoard& board, std::span<const Cell> copied);
    static Cell Of(TileType type, TileFrozenType frozen);

    // These answer as the board's questions of the same names.
    bool CheckTileForMatchAndGetTypeAndColor(TileLocation loc, TileType& typeToMatch, ColorType& colorMatched,
                                             int& dupeTally) const;
    int CountMatchingTilesInDirection(TileLocation loc, Vec2 direction, TileType type, ColorType& colorMatched,
                                      int& dupeTally) const;
    int CountMatchingTilesInDirection(TileLocation loc, Vec2 direction, ColorType& colorMatched, int& dupeTally) const;
    void AddMatchingTilesInDirection(TileLocation loc, Vec2 direction, std::vector<TileLocation>& locs) const;
    bool DoesSwapResultInAMatch(TileLocation loc1, TileLocation loc2, int& largestLine,
                                std::vector<ColorType>* colorsMatched = nullptr,
                                std::vector<TileLocation>* tilesMatched = nullptr) const;
    bool IsTileInAMatch(TileLocation loc) const;
    // True where no run from the cell can be a line: its tile keeps to its own type, which neither two tiles in a row
    // beside it nor one on either side of it match. A wild or crit tile may lead a run of another type: false for it.
    bool StartsNoLine(TileLocation loc) const;
    // The same, of cells on the board and steps from cell to cell.
    int CountMatchingTilesInDirection(Vec2i cell, Vec2i step, ColorType& colorMatched, int& dupeTally) const;
    void AddMatchingTilesInDirection(Vec2i cell, Vec2i step, std::vector<TileLocation>& locs) const;
    bool StartsNoLine(Vec2i cell) const;

private:
    // The directions by their places in the board's list of them.
    enum Way { kUp, kDown, kLeft, kRight };
    struct Run;
    struct Move;
    struct SwapTest;

    // A cell off the board stays off it however far it walks.
    Vec2i CellOf(TileLocation loc) const;
    Cell At(Vec2i cell) const;
    TileType TypeAt(TileLocation loc) const;
    bool IsDupeAt(TileLocation loc) const { return At(CellOf(loc)).dupe; }
    bool CheckCell(Vec2i cell, TileType& typeToMatch, ColorType& colorMatched, int& dupeTally) const;
    int CountRun(Vec2i cell, Vec2i direction, TileType type, ColorType& colorMatched, int& dupeTally) const;
    // DoesSwapResultInAMatch, of the cells of the two locations.
    bool SwapMatches(TileLocation loc1, TileLocation loc2, Vec2i cell1, Vec2i cell2, int& largestLine,
                     std::vector<ColorType>* colorsMatched, Line& longest) const;
    static bool CheckSwapDirection(SwapTest& test, const Move& move, int way);
    static bool CheckSwapDirection(SwapTest& test, const Move& move, int firstHalf, int secondHalf);

    friend class SwapAnswers;

    const GameBoardTileBoard& board;
    std::span<const Cell> copied;  // Empty when it reads the tiles.
    Cell offBoard;
    int cols;
    int rows;
};

}  // namespace tsr
