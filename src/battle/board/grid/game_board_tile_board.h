#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "battle/board/grid/game_board_tile.h"
#include "battle/board/grid/game_board_tile_data.h"
#include "battle/board/grid/swap_answers.h"

namespace tsr {

// The grid of tiles, and the search for matches on it. Row 0 is at the top.
class GameBoardTileBoard {
public:
    static constexpr Vec2 kUp{0, -1};
    static constexpr Vec2 kDown{0, 1};
    static constexpr Vec2 kLeft{-1, 0};
    static constexpr Vec2 kRight{1, 0};
    static constexpr std::array kDirections = {kUp, kDown, kLeft, kRight};
    // The same, as steps from cell to cell.
    static constexpr std::array kSteps = {Vec2i{0, -1}, Vec2i{0, 1}, Vec2i{-1, 0}, Vec2i{1, 0}};

    GameBoardTileBoard() = default;
    GameBoardTileBoard(int numCols, int numRows) { Initialize(numCols, numRows); }
    // A copy would share the tiles, whose writes note the cells of one board only. A move keeps the lists, into which
    // the tiles point.
    GameBoardTileBoard(const GameBoardTileBoard&) = delete;
    GameBoardTileBoard& operator=(const GameBoardTileBoard&) = delete;
    GameBoardTileBoard(GameBoardTileBoard&&) = default;
    GameBoardTileBoard& operator=(GameBoardTileBoard&&) = delete;
    // Its tiles may outlive it, and stand in no cell from then on.
    ~GameBoardTileBoard();

    // Fills the grid with new tiles. A size below 1 changes nothing.
    void Initialize(int numCols, int numRows);
    int GetNumCols() const { return cols; }
    int GetNumRows() const { return rows; }
    static constexpr int GetNumDirections() { return kDirections.size(); }
    bool IsValidLocation(TileLocation loc) const {
        return loc.x >= 0 && loc.x < colsAsFloat && loc.y >= 0 && loc.y < rowsAsFloat;
    }

    // Off the grid: an invalid tile, which forgets whatever is written to it. A look-up that cannot write gets the one
    // that nothing writes, as it is.
    GameBoardTile& At(TileLocation loc) { return *SharedAt(loc); }
    const GameBoardTile& At(TileLocation loc) const {
        return IsValidLocation(loc) ? *tiles[IndexOf(loc)] : OffBoardTile();
    }
    const GameBoardTilePtr& SharedAt(TileLocation loc) const {
        return IsValidLocation(loc) ? tiles[IndexOf(loc)] : InvalidTile();
    }
    // Puts the tile into the cell.
    void SwapAt(TileLocation loc, GameBoardTilePtr tile);
    // Whether some tile was put into a second cell while it stood in another.
    bool HasTileInTwoCells() const { return tileInTwoCells; }

    // Every cell, row by row from the top.
    const std::vector<TileLocation>& Locations() const { return locations; }
    // The tiles of those cells in the same order, for a walk over the whole board that need not look each one up.
    std::span<const GameBoardTilePtr> Tiles() const { return tiles; }
    // What the settling walk reads of each of those cells, kept beside them as tiles are put into the cells and their
    // types and holds are written. While some tile stands in two cells, whose writes set only one of them, it is read
    // again from the tiles each time that it is asked for.
    std::span<const CellFall> Falls() const {
        if (tileInTwoCells) {
            ReadFalls();
        }
        return {falls.data(), tiles.size()};
    }
    // The columns, as bits, that hold a cell of the fall; all bits on a board of more columns than a word has bytes.
    std::uint64_t ColumnsWithFall(CellFall fall) const {
        static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
        constexpr std::uint64_t kEachByte = 0x0101010101010101;
        constexpr std::uint64_t kLowSeven = 0x7f7f7f7f7f7f7f7f;
        // Gathers the top bits of the bytes into the top byte, the first byte's lowest.
        constexpr std::uint64_t kGather = 0x0102040810204080;
        if (cols > kFallsInWord) {
            return ~std::uint64_t{0};
        }
        const CellFall* cells = Falls().data();
        const std::uint64_t looked = kEachByte * static_cast<std::uint8_t>(fall);
        // A row a word at a time: a word's byte is 0 where the cell's fall is the one looked for, which sets the byte's
        // top bit in `found`. The last row's word reaches past the cells, and each word of a shorter row into the next
        // row.
        std::uint64_t found = 0;
        for (int row = 0; row < rows; ++row) {
            std::uint64_t word;
            std::memcpy(&word, cells + row * cols, sizeof word);
            word ^= looked;
            found |= ~(((word & kLowSeven) + kLowSeven) | word | kLowSeven);
        }
        const std::uint64_t inRow = cols < kFallsInWord ? (std::uint64_t{1} << (cols * 8)) - 1 : ~std::uint64_t{0};
        return ((found & inRow) >> 7) * kGather >> 56;
    }
    // A walk over the cells whose tiles have a sub-type, by their index in the same order, up to the first for which
    // `test(index)` is true; whether there was one. It must not change the board on the way. On a board of no more
    // cells than a word has bits it visits only those cells, from the copy of the cells; on a larger one, every cell.
    template <class Test>
    bool AnySpecialCell(Test test) const {
        const BoardCells& copy = UpToDateCells();
        if (!copy.InBits()) {
            for (int index = 0; index < static_cast<int>(tiles.size()); ++index) {
                if (test(index)) {
                    return true;
                }
            }
            return false;
        }
        for (std::uint64_t cells = copy.CellBits().special; cells != 0; cells &= cells - 1) {
            if (test(std::countr_zero(cells))) {
                return true;
            }
        }
        return false;
    }
    // The same walk, stepwise: `for (InitLocRowMajor(loc); GetNextLocRowMajor(loc);)`.
    void InitLocRowMajor(TileLocation& loc) const { loc = {-1, 0}; }
    bool GetNextLocRowMajor(TileLocation& loc) const;
    // Column by column from the left, each from the bottom up.
    void InitLocColMajor(TileLocation& loc) const { loc = {0, rows}; }
    bool GetNextLocColMajor(TileLocation& loc) const;
    void InitLocColMajorBottomUp(TileLocation& loc) const { InitLocColMajor(loc); }
    bool GetNextLocColMajorBottomUp(TileLocation& loc) const { return GetNextLocColMajor(loc); }

    // These do nothing for a location off the grid.
    void SwapTiles(GameModeGameBoard* board, TileLocation loc1, TileLocation loc2);
    void SwapPairs(GameModeGameBoard* board, std::span<const std::pair<TileLocation, TileLocation>> pairs);
    void ApplyModification(GameModeGameBoard* board, GameBoardTileModification& mod);

    int GetNumTilesOfColor(ColorType color) const;

    // The passes of a turn. Each answers whether a tile fired.
    bool AdvanceTileTargets(GameModeGameBoard* board);
    bool AdvanceTileCounters(GameModeGameBoard* board, int ownerTeam);
    bool ActivateExpiredCountdownTiles(GameModeGameBoard* board);
    // Appends the cells whose tiles replace the texts of the character's abilities.
    bool FindAllAbilityLocOverrideTiles(GameModeGameBoard* board, const Character* character,
                                        std::vector<TileLocation>& locs) const;

    // Runs. A run that has only met crit tiles is Wild, and takes the type and colour of its next tile. The
    // tally counts dupe tiles, and one that starts the run twice.
    bool CheckTileForMatchAndGetTypeAndColor(TileLocation loc, TileType& typeToMatch, ColorType& colorMatched,
                                             int& dupeTally) const;
    int CountMatchingTilesInDirection(TileLocation loc, Vec2 direction, TileType type, ColorType& colorMatched,
                                      int& dupeTally) const;
    int CountMatchingTilesInDirection(TileLocation loc, Vec2 direction, TileType type, ColorType& colorMatched) const;
    int CountMatchingTilesInDirection(TileLocation loc, Vec2 direction, ColorType& colorMatched, int& dupeTally) const;
    void AddMatchingTilesInDirection(TileLocation loc, Vec2 direction, std::vector<TileLocation>& locs) const;

    // Asked before the swap, of two neighbours. `tilesMatched` becomes the longest line, led by the cell that its moved
    // tile comes from; `colorsMatched` gains the colours of all lines.
    bool DoesSwapResultInAMatch(TileLocation loc1, TileLocation loc2) const;
    bool DoesSwapResultInAMatch(TileLocation loc1, TileLocation loc2, int& largestLine,
                                std::vector<ColorType>* colorsMatched = nullptr,
                                std::vector<TileLocation>* tilesMatched = nullptr) const;
    bool IsTileInAMatch(TileLocation loc) const;
    // The same answers for every swap with a neighbour below or to the right, for a search over them all.
    const SwapAnswers& EverySwap() const;

    // A match group for each connected patch of matched tiles, by tile type and then in the order found.
    std::vector<ModificationGroupPtr> FindMatchGroups() const;
    void FindMatchGroups(std::vector<ModificationGroupPtr>& groups) const;
    // Hands those groups to the rules, and answers how many tiles they hold.
    int CountMatchesAndMakeModifications(GameModeGameBoard* board) const;

private:
    friend class MatchCells;

    static const GameBoardTilePtr& InvalidTile();
    static const GameBoardTile& OffBoardTile();
    // Tells the tile in the cell that it stands there, and notes a write of the cell.
    void PlaceTile(int index);
    // The same, for a tile whose fall is already set beside the cell, as it is for one swapped in with its cell's.
    void PointTileAtCell(int index);
    void ReadFalls() const;
    // The tiles stand in no cell afterwards.
    void TakeOutTiles();
    int IndexOf(TileLocation loc) const { return static_cast<int>(loc.y) * cols + static_cast<int>(loc.x); }
    // Most questions find the cells as the copy last read them.
    const BoardCells& UpToDateCells() const {
        if (!cellCopy.IsCurrent(cols, rows, tiles.size(), CellWrites::Count(), GameBoardTileData::MatchWrites())) {
            cellCopy.Refresh(*this);
        }
        return cellCopy;
    }
    int TypesThatMayMatch(const BoardCells& copy) const;
    void FindMatchedCells(const BoardCells& copy, const MatchCells& cells, TileType type,
                          std::vector<TileLocation>& matched) const;
    bool FindPlainLines(const BoardCells& copy, TileType type, std::vector<TileLocation>& matched) const;
    // Adds to the group a modification for each unclaimed cell joined to the first through unclaimed cells, and claims
    // them.
    void FindContiguousUnmarkedMatchesAndMakeModifications(int first, std::vector<std::uint8_t>& unclaimed,
                                                           GameBoardTileModificationGroup& group) const;

    GameBoardTileList tiles;  // Row by row.
    // Of the cells in the same order, and after them as many more as a word holds, for a search of the last row a word
    // at a time. The tiles point into it.
    mutable std::vector<CellFall> falls;
    static constexpr int kFallsInWord = 8;
    std::vector<TileLocation> locations;
    std::vector<int> startsRowOfThree;  // All bits where three cells of a row start at the cell, else none.
    int cols = 0;
    int rows = 0;
    // The same, kept for the test of a location, which every look-up makes.
    float colsAsFloat = 0;
    float rowsAsFloat = 0;
    bool tileInTwoCells = false;
    mutable BoardCells cellCopy;
    mutable SwapAnswers swapAnswers;
    // The types that may match, as the cells stood after so many changes.
    mutable std::optional<std::pair<std::uint64_t, int>> typesThatMayMatch;
    // Kept, so that a match pass makes no new lists.
    mutable std::vector<TileLocation> scratchMatched;
    mutable std::vector<TileLocation> scratchRuns;
    mutable std::vector<TileLocation> scratchDupeRuns;
    // A byte for each cell: cheaper to clear and to read than a bit.
    mutable std::vector<std::uint8_t> scratchUnclaimed;
    mutable std::vector<int> scratchGroupWalk;
    mutable std::vector<std::uint8_t> scratchIsMatched;
    mutable std::vector<ModificationGroupPtr> scratchGroups;
};

}  // namespace tsr
