#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "battle/board/grid/match_cells.h"
#include "core/collections/enum_set.h"

namespace tsr {

class GameBoardTileBoard;

// A copy of what the line searches read of each cell of a board. Brought up to date, it reads again only the cells
// whose tile's type, sub-types or hold was written, or that a tile moved into, since it last read, and of each only the
// tile's type, hold and whether it has a sub-type; it reads the table of which types match which again where that was
// written. It counts a change when one of them differs: most searches are of a board that has stood still since the
// last.
class BoardCells {
public:
    void Refresh(const GameBoardTileBoard& board);
    // Whether a refresh would read nothing: nothing was written since the last, to the cells or to the table of which
    // types match which, and the board is of the size read then.
    bool IsCurrent(int boardCols, int boardRows, size_t boardCells, std::uint64_t writes,
                   std::uint64_t tableWrites) const {
        return seenWrites == writes && seenTableWrites == tableWrites && cols == boardCols && rows == boardRows &&
               keys.size() == boardCells;
    }

    std::span<const MatchCells::Cell> Cells() const { return cells; }
    // The flags of the types that the tiles match, as the types are, whatever holds the tiles.
    int TypeFlagsAt(int index) const { return typeFlags[index]; }
    std::span<const int> TypeFlags() const { return typeFlags; }
    // Goes up with each refresh that found a change.
    std::uint64_t Changes() const { return changes; }
    // Whether the cell changed since Changes() was `seen`: a reader that looked then reads only those cells again.
    bool ChangedSince(int index, std::uint64_t seen) const { return changedAt[index] > seen; }
    // The same of every cell at once, as bits by index, on a board kept in bits; none where the changes since are too
    // many to be kept.
    std::optional<std::uint64_t> ChangedBitsSince(std::uint64_t seen) const;

    // On a board of no more cells than a word has bits, the cells are kept as bits by index too, for searches of the
    // whole board at once: one word for each flag, of the cells whose tiles have it among the flags of their types as
    // the types are, or as their type's own; the cells whose tiles have any match flags, the dupes, the wild tiles,
    // those that can be swapped and those with a sub-type; and where the board's cells lie.
    static constexpr int kMaxBitCells = 64;
    struct Bits {
        static constexpr int kFlags = 16;
        std::array<std::uint64_t, kFlags> typeMatches{};
        std::array<std::uint64_t, kFlags> types{};
        std::uint64_t matchable = 0;
        std::uint64_t dupes = 0;
        std::uint64_t wild = 0;
        std::uint64_t swappable = 0;
        std::uint64_t special = 0;
        // The board's cells; those of all columns but the first, and but the last; where three cells of a row start.
        std::uint64_t all = 0;
        std::uint64_t notFirstColumn = 0;
        std::uint64_t notLastColumn = 0;
        std::uint64_t startsRowOfThree = 0;

        // The cells whose tiles have the flag among their match flags. A tile that can be matched at all has those of
        // its type, and one held so that it cannot, or blank, has none.
        std::uint64_t Matches(int flag) const { return typeMatches[flag] & matchable; }
    };
    bool InBits() const { return cells.size() <= kMaxBitCells; }
    const Bits& CellBits() const { return bits; }

private:
    struct Key {
        TileType type;
        TileFrozenType frozen;
        bool special;  // The tile has a sub-type.

        bool operator==(const Key&) const = default;
    };
    static constexpr int kTypes = static_cast<int>(TileType::Count);
    static constexpr int kHolds = static_cast<int>(TileFrozenType::Count);
    // Each type's flags, and last those of a value that is no type.
    using MatchTable = std::array<int, kTypes + 1>;

    // Read from the table of cells that the match table gives.
    MatchCells::Cell CellOf(Key key) const;
    // Reads the cell's tile again: whether what the searches read of it changed, or is read anew.
    [[gnu::always_inline]] bool ReadCell(const GameBoardTile& tile, size_t index, bool anew);
    void ClearBits();
    void SetBits(int index, bool special);

    std::vector<Key> keys;
    MatchTable matchTable{};
    std::array<std::array<MatchCells::Cell, kHolds>, kTypes> cellTable{};  // By type and hold.
    std::vector<MatchCells::Cell> cells;
    std::vector<int> typeFlags;
    std::vector<std::uint64_t> changedAt;
    int cols = 0;
    int rows = 0;
    std::uint64_t changes = 0;
    std::optional<std::uint64_t> seenWrites;       // The count of the cells' writes when the cells were last read.
    std::optional<std::uint64_t> seenTableWrites;  // The same of the table of which types match which.
    Bits bits;
    // What each cell's bits were set from: its type's flags, its type's own flag, and whether it has any match flags,
    // is a dupe, wild, can be swapped and has a sub-type, as bits in that order.
    std::array<std::array<std::uint16_t, 3>, kMaxBitCells> bitsSetFrom{};
    // On a board in bits, the cells that each of the last changes changed, by the count of changes that it made, and
    // the count from which they are kept: a refresh that reads every cell anew, as of another board or match table,
    // keeps none from before.
    static constexpr int kKeptChanges = 16;
    std::array<std::uint64_t, kKeptChanges> changedBits{};
    std::uint64_t changedBitsFrom = 0;
};

// What each swap of a board with its neighbour below and to the right would make, as DoesSwapResultInAMatch answers:
// the rules and the AI ask this of every swap, several times over a board that stands still meanwhile. Asked again
// after some cells changed, it searches again only the swaps whose search read one of them: on a board in bits it notes
// the cells that each search read; on a larger one, a swap reads along the rows and columns of its two cells, no
// further from them than its longest line or three cells.
class SwapAnswers {
public:
    struct Answer {
        bool match = false;
        int largestLine = 0;
        EnumSet<ColorType> colorsMatched;
        MatchCells::Line line;
        // False for a swap that was found certainly to make no line, whose answer is as made.
        bool searched = false;
    };

    // Of the swap of a cell with the one below it, or with the one to its right.
    const Answer& Down(TileLocation loc) const { return answers[IndexOf(loc)][0]; }
    const Answer& Right(TileLocation loc) const { return answers[IndexOf(loc)][1]; }
    const Answer& Of(TileLocation loc, TileLocation neighbour) const;
    // Of each cell in the order of the board's Locations: the swap downwards, and the swap to the right.
    std::span<const std::array<Answer, 2>> All() const { return answers; }
    // The cells of those whose swap downwards or to the right makes a line, in the same order: most make none.
    std::span<const int> Matching() const { return matching; }
    // The answer for the swap of the cells of the two locations, the second below or to the right of the first, where
    // the answers were found for the cells as they stand; null for any other.
    const Answer* Find(const BoardCells& boardCells, TileLocation loc1, TileLocation loc2) const;

    void Refresh(const GameBoardTileBoard& board, const BoardCells& boardCells);

private:
    static constexpr int kFrame = 2;
    static constexpr int kLine = 3;
    static constexpr int kMaxLine = 64;  // Cells in a row or column, for a search of the changed cells only.
    static constexpr std::uint16_t kAll = 0xffff;

    int IndexOf(TileLocation loc) const { return loc.Row() * cols + loc.Col(); }
    // Of a cell in the frame two cells wide around the board.
    int FramedIndex(int cell) const { return (cell / cols + kFrame) * (cols + 2 * kFrame) + cell % cols + kFrame; }
    void FrameCell(int cell, const MatchCells::Cell& tile);
    void FrameCells(std::span<const MatchCells::Cell> cells);
    // Finds for each swap whether it certainly makes no line: so it is for most swaps of a settled board, which the
    // whole search can then skip.
    void FindMayMatch();
    // Finds the cells that changed since `seen` changes: on a board in bits as bits by index, on a larger one by row
    // and column, framing their flags anew. False, with nothing read, on a board too wide or tall for a line of bits.
    bool FindChanges(const BoardCells& boardCells, std::uint64_t seen);
    // Whether a cell changed along the cell's row or column, no further from it than `reach` or three cells.
    bool ChangedNear(int col, int row, int reach) const {
        return ((nearInRow[row] >> col | nearInCol[col] >> row) & 1) != 0 ||
               (reach > kLine && ChangedFurther(col, row, reach));
    }
    bool ChangedFurther(int col, int row, int reach) const;
    void Search(const MatchCells& search, Vec2i cell1, Vec2i cell2, Answer& answer);

    // Planes of the cells in a frame two cells wide that matches nothing and holds nothing that moves, one after the
    // other in one list: the match flags; the flag of the tile's type; all bits where the tile is wild, or can be
    // swapped, else none; and none where the swap with the cell below, or to the right, certainly makes no line.
    enum Plane { kMatchFlags, kTypeFlag, kWild, kSwappable, kMayMatchDown, kMayMatchRight, kPlanes };
    std::uint16_t* PlaneOf(Plane plane) { return framed.data() + plane * planeSize; }
    std::vector<std::uint16_t> framed;
    int planeSize = 0;
    // A board of no more cells than a word has bits is read from the bits that the copy of its cells keeps instead, and
    // needs no frame: a step that would leave the board finds no bit. The same two planes are bits by cell index then.
    bool InBits() const { return cols * rows <= BoardCells::kMaxBitCells; }
    void FindMayMatchInBits(const BoardCells::Bits& cells);
    // Of the swaps that may make a line, those downwards (way 0) or to the right (way 1) that were not searched, or
    // whose search read a changed cell.
    std::uint64_t ToSearchAgain(int way, std::uint64_t mayMatch) const;
    // The search of the swap of two cells of a board in bits, from the bits of its cells, noting the cells that it
    // reads; false, with nothing answered, where a tile that moves is wild.
    bool SearchInBits(const BoardCells::Bits& bits, std::span<const MatchCells::Cell> cells, int index1, int index2,
                      Answer& answer, std::uint64_t& read) const;
    // The searches of the swaps that may make a line, and the answers of the others, a swap at a time by its bit: most
    // swaps of a board that stands still neither make a line nor read a changed cell, and so are not visited.
    void RefreshInBits(const MatchCells& search, const BoardCells::Bits& bits, bool onlyChanged);
    std::uint64_t mayMatchDownBits = 0;
    std::uint64_t mayMatchRightBits = 0;
    std::uint64_t changedBits = 0;
    // By way, as in the list of answers: the swaps searched, and those that make a line.
    std::array<std::uint64_t, 2> searchedBits{};
    std::array<std::uint64_t, 2> matchBits{};
    // The cells that each swap's search read, as bits by index, by cell and way.
    std::array<std::array<std::uint64_t, 2>, BoardCells::kMaxBitCells> cellsRead{};
    std::vector<std::array<Answer, 2>> answers;
    std::vector<int> matching;
    std::vector<ColorType> scratchColors;  // Kept, so that a search allocates nothing.
    // The cells changed since the last search, as bits by column for each row and by row for each column; and the
    // cells within three of them along the same row or column.
    std::array<std::uint64_t, kMaxLine> changedInRow{};
    std::array<std::uint64_t, kMaxLine> changedInCol{};
    std::array<std::uint64_t, kMaxLine> nearInRow{};
    std::array<std::uint64_t, kMaxLine> nearInCol{};
    int cols = 0;
    int rows = 0;
    std::optional<std::uint64_t> searchedChanges;  // Of the cells that the answers were found for.
};

}  // namespace tsr
