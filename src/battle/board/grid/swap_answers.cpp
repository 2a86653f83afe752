#include "battle/board/grid/swap_answers.h"

#include <algorithm>
#include <bit>

#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_data.h"
#include "core/collections/lists.h"
#include "engine/base/checked.h"

namespace tsr {

const SwapAnswers::Answer& SwapAnswers::Of(TileLocation loc, TileLocation neighbour) const {
    if (neighbour == loc.Down()) {
        return Down(loc);
    }
    if (neighbour == loc.Right()) {
        return Right(loc);
    }
    ThrowMisuse("only swaps downwards and to the right are answered");
}

// The search reads the cells that the locations fall in, as these do.
const SwapAnswers::Answer* SwapAnswers::Find(const BoardCells& boardCells, TileLocation loc1, TileLocation loc2) const {
    // A location falls in a cell of the board where it lies in the board's span, and there it truncates plainly.
    const auto onBoard = [&](TileLocation loc) {
        return loc.x >= 0 && loc.y >= 0 && loc.x < static_cast<float>(cols) && loc.y < static_cast<float>(rows);
    };
    if (searchedChanges != boardCells.Changes() || answers.size() != boardCells.Cells().size() || !onBoard(loc1) ||
        !onBoard(loc2)) {
        return nullptr;
    }
    const Vec2i cell1{static_cast<int>(loc1.x), static_cast<int>(loc1.y)};
    const Vec2i cell2{static_cast<int>(loc2.x), static_cast<int>(loc2.y)};
    const int index = cell1.y * cols + cell1.x;
    if (cell2 == cell1 + Vec2i{0, 1}) {
        return &answers[index][0];
    }
    if (cell2 == cell1 + Vec2i{1, 0}) {
        return &answers[index][1];
    }
    return nullptr;
}

void SwapAnswers::FrameCell(int cell, const MatchCells::Cell& tile) {
    if (InBits()) {
        return;
    }
    const int at = FramedIndex(cell);
    PlaneOf(kMatchFlags)[at] = tile.matchFlags;
    // A tile of a colour keeps to its type along each of its runs, so that a line needs two more tiles of that type
    // beside the cell that it lands on. A wild tile takes the type of the first that it meets: only the whole search
    // tells.
    PlaneOf(kTypeFlag)[at] = static_cast<std::uint16_t>(GameBoardTileData::Flag(tile.type));
    PlaneOf(kWild)[at] = tile.color == ColorType::Wild ? kAll : 0;
    PlaneOf(kSwappable)[at] = tile.canSwap ? kAll : 0;
}

void SwapAnswers::FrameCells(std::span<const MatchCells::Cell> cells) {
    if (InBits()) {
        return;
    }
    planeSize = (cols + 2 * kFrame) * (rows + 2 * kFrame);
    framed.assign(static_cast<size_t>(kPlanes * planeSize), 0);
    for (int cell = 0; cell < Count(cells); ++cell) {
        FrameCell(cell, cells[cell]);
    }
}

// Each type's flag is one bit, so that where the flags of two cells share it, both hold a tile of that type. A tile
// makes a line where it lands with two tiles in a row on any side but the one that it comes from, or with one on each
// side across that way. The frame holds no tile that can swap, so that no swap off the board is searched; a row's
// cells and those of the frame beside it are worked out together, in one run.
void SwapAnswers::FindMayMatch() {
    const int width = cols + 2 * kFrame;
    const std::uint16_t* const flags = PlaneOf(kMatchFlags);
    const std::uint16_t* const mover = PlaneOf(kTypeFlag);
    const std::uint16_t* const anyType = PlaneOf(kWild);
    const std::uint16_t* const canSwap = PlaneOf(kSwappable);
    const auto two = [&](int at, int step) { return flags[at + step] & flags[at + 2 * step]; };
    const auto across = [&](int at, int step) { return flags[at - step] & flags[at + step]; };
    // The tile from above lands on the cell below, and the tile from below on the cell above.
    std::uint16_t* const down = PlaneOf(kMayMatchDown);
    for (int at = kFrame * width; at < (rows + kFrame - 1) * width; ++at) {
        const int below = at + width;
        const int fromAbove = two(below, width) | two(below, -1) | two(below, 1) | across(below, 1);
        const int fromBelow = two(at, -width) | two(at, -1) | two(at, 1) | across(at, 1);
        down[at] = static_cast<std::uint16_t>(
            canSwap[at] & canSwap[below] &
            ((fromAbove & mover[at]) | anyType[at] | (fromBelow & mover[below]) | anyType[below]));
    }
    std::uint16_t* const right = PlaneOf(kMayMatchRight);
    for (int at = kFrame * width; at < (rows + kFrame) * width - kFrame; ++at) {
        const int beside = at + 1;
        const int fromLeft = two(beside, -width) | two(beside, width) | two(beside, 1) | across(beside, width);
        const int fromRight = two(at, -width) | two(at, width) | two(at, -1) | across(at, width);
        right[at] = static_cast<std::uint16_t>(
            canSwap[at] & canSwap[beside] &
            ((fromLeft & mover[at]) | anyType[at] | (fromRight & mover[beside]) | anyType[beside]));
    }
}

namespace {

// The flags of the types that are not wild: those that a tile's own type may have.
constexpr unsigned kNotWildTypeFlags = [] {
    unsigned flags = 0;
    for (int type = 0; type < static_cast<int>(TileType::Count); ++type) {
        if (TileTypeExtension::GetColorForType(static_cast<TileType>(type)) != ColorType::Wild) {
            flags |= static_cast<unsigned>(GameBoardTileData::Flag(static_cast<TileType>(type)));
        }
    }
    return flags;
}();

}  // namespace

// The same test of every cell at once, a type at a time. Each step moves each cell's bit to the cell that reads it: the
// plane of the cells to the right, for one, holds at each cell whether its neighbour to the right has the bit. A wild
// tile's swaps may make a line whatever its neighbours, so its type's own test would add none.
void SwapAnswers::FindMayMatchInBits(const BoardCells::Bits& bits) {
    const std::uint64_t all = bits.all;
    // A row as wide as the word has no cell above or below it.
    const int width = cols % BoardCells::kMaxBitCells;
    const std::uint64_t vertical = cols < BoardCells::kMaxBitCells ? all : 0;
    const auto right = [&](std::uint64_t plane) { return (plane >> 1) & bits.notLastColumn; };
    const auto left = [&](std::uint64_t plane) { return (plane << 1) & bits.notFirstColumn; };
    const auto below = [&](std::uint64_t plane) { return (plane >> width) & vertical; };
    const auto above = [&](std::uint64_t plane) { return (plane << width) & vertical; };
    std::uint64_t down = 0;
    std::uint64_t across = 0;
    for (unsigned types = kNotWildTypeFlags; types != 0; types &= types - 1) {
        const int flag = std::countr_zero(types);
        const std::uint64_t mover = bits.types[flag];
        if (mover == 0) {
            continue;
        }
        const std::uint64_t flags = bits.Matches(flag);
        const std::uint64_t l = left(flags);
        const std::uint64_t r = right(flags);
        const std::uint64_t u = above(flags);
        const std::uint64_t d = below(flags);
        const std::uint64_t twoLeft = l & left(l);
        const std::uint64_t twoRight = r & right(r);
        const std::uint64_t twoUp = u & above(u);
        const std::uint64_t twoDown = d & below(d);
        const std::uint64_t besideInRow = l & r;
        const std::uint64_t besideInColumn = u & d;
        // Of the cell that a tile lands on, by the side that it comes from.
        const std::uint64_t fromAbove = twoDown | twoLeft | twoRight | besideInRow;
        const std::uint64_t fromBelow = twoUp | twoLeft | twoRight | besideInRow;
        const std::uint64_t fromLeft = twoUp | twoDown | twoRight | besideInColumn;
        const std::uint64_t fromRight = twoUp | twoDown | twoLeft | besideInColumn;
        down |= (below(fromAbove) & mover) | (fromBelow & below(mover));
        across |= (right(fromLeft) & mover) | (fromRight & right(mover));
    }
    const std::uint64_t wild = bits.wild;
    const std::uint64_t swappable = bits.swappable;
    mayMatchDownBits = swappable & below(swappable) & (down | wild | below(wild));
    mayMatchRightBits = swappable & right(swappable) & (across | wild | right(wild));
}

namespace {

// The bits within `reach` of each bit that is set.
std::uint64_t Widen(std::uint64_t bits, int reach) {
    std::uint64_t wide = bits;
    for (int step = 1; step <= reach; ++step) {
        wide |= bits << step | bits >> step;
    }
    return wide;
}

}  // namespace

bool SwapAnswers::FindChanges(const BoardCells& boardCells, std::uint64_t seen) {
    if (cols > kMaxLine || rows > kMaxLine) {
        return false;
    }
    const std::span<const MatchCells::Cell> cells = boardCells.Cells();
    // A board in bits needs only the bits of the changed cells, which the copy of the cells most often tells without a
    // walk over them.
    if (InBits()) {
        if (const std::optional<std::uint64_t> changed = boardCells.ChangedBitsSince(seen)) {
            changedBits = *changed;
            return true;
        }
        changedBits = 0;
        for (int cell = 0; cell < Count(cells); ++cell) {
            changedBits |= boardCells.ChangedSince(cell, seen) ? std::uint64_t{1} << cell : 0;
        }
        return true;
    }
    std::fill_n(changedInRow.begin(), rows, 0);
    std::fill_n(changedInCol.begin(), cols, 0);
    for (int cell = 0; cell < Count(cells); ++cell) {
        if (boardCells.ChangedSince(cell, seen)) {
            const int col = cell % cols;
            const int row = cell / cols;
            changedInRow[row] |= std::uint64_t{1} << col;
            changedInCol[col] |= std::uint64_t{1} << row;
            FrameCell(cell, cells[cell]);
        }
    }
    // Most searches read the cells up to three away along the row and the column of each cell of the swap.
    for (int row = 0; row < rows; ++row) {
        nearInRow[row] = Widen(changedInRow[row], kLine);
    }
    for (int col = 0; col < cols; ++col) {
        nearInCol[col] = Widen(changedInCol[col], kLine);
    }
    return true;
}

std::uint64_t SwapAnswers::ToSearchAgain(int way, std::uint64_t mayMatch) const {
    std::uint64_t again = mayMatch & ~searchedBits[way];
    for (std::uint64_t kept = mayMatch & searchedBits[way]; kept != 0; kept &= kept - 1) {
        const int cell = std::countr_zero(kept);
        again |= (cellsRead[cell][way] & changedBits) != 0 ? std::uint64_t{1} << cell : 0;
    }
    return again;
}

namespace {

// The runs beside the cell that a tile lands on, by way; a length of -1 for the way back to the cell that it comes
// from, which is not measured.
struct BitSwapRun {
    int length = -1;
    int dupeTally = 0;

    bool IsAllDupes() const { return length > 0 && dupeTally == length + 1; }
};

struct BitSwapMove {
    std::array<BitSwapRun, 4> runs;
    ColorType color;
    bool fromFirst;
};

}  // namespace

// A tile that is not wild keeps to its own type along each run, so that a run reads one plane of the bits: those of the
// cells whose match flags hold the type's flag. The steps are those of MatchCells::SwapMatches, in its order.
bool SwapAnswers::SearchInBits(const BoardCells::Bits& bits, std::span<const MatchCells::Cell> cells, int index1,
                               int index2, Answer& answer, std::uint64_t& read) const {
    using enum MatchCells::Way;
    const MatchCells::Cell& tile1 = cells[index1];
    const MatchCells::Cell& tile2 = cells[index2];
    read = std::uint64_t{1} << index1 | std::uint64_t{1} << index2;
    if (!tile1.canSwap || !tile2.canSwap) {
        answer = {.searched = true};
        return true;
    }
    if (tile1.color == ColorType::Wild || tile2.color == ColorType::Wild) {
        return false;
    }
    const auto measure = [&](int landing, int back, const MatchCells::Cell& mover, bool fromFirst) {
        BitSwapMove move{.runs = {}, .color = mover.color, .fromFirst = fromFirst};
        const auto flag = static_cast<unsigned>(GameBoardTileData::Flag(mover.type));
        const std::uint64_t matches = flag != 0 ? bits.Matches(std::countr_zero(flag)) : 0;
        const int col = landing % cols;
        const int row = landing / cols;
        const std::array<int, 4> cellsLeft = {row, rows - 1 - row, col, cols - 1 - col};
        const std::array<int, 4> strides = {-cols, cols, -1, 1};
        for (int way = kUp; way <= kRight; ++way) {
            BitSwapRun& run = move.runs[way];
            if (way == back) {
                continue;
            }
            run.length = 0;
            if (cellsLeft[way] == 0) {
                continue;
            }
            int index = landing + strides[way];
            // The first cell counts twice towards the dupes.
            run.dupeTally = static_cast<int>(bits.dupes >> index & 1);
            while (run.length < cellsLeft[way]) {
                read |= std::uint64_t{1} << index;
                if ((matches >> index & 1) == 0) {
                    break;
                }
                run.dupeTally += static_cast<int>(bits.dupes >> index & 1);
                ++run.length;
                index += strides[way];
            }
        }
        return move;
    };
    const bool down = index2 == index1 + cols;
    // The second tile lands on the first cell, coming from the second, and the first tile the other way.
    const std::array moves = {measure(index1, down ? kDown : kRight, tile2, false),
                              measure(index2, down ? kUp : kLeft, tile1, true)};

    int largestLine = 0;
    int matchDirections = 0;
    bool onlyDupes = tile1.dupe;
    EnumSet<ColorType> colors;
    MatchCells::Line longest;
    const auto addLine = [&](const BitSwapMove& move, int firstWay, int secondWay) {
        const BitSwapRun& first = move.runs[firstWay];
        const BitSwapRun second = secondWay >= 0 ? move.runs[secondWay] : BitSwapRun{.length = 0};
        const int size = first.length + second.length + 1;
        if (size > largestLine) {
            largestLine = size;
            longest = {.found = true,
                       .fromFirst = move.fromFirst,
                       .directions = {GameBoardTileBoard::kDirections[firstWay],
                                      secondWay >= 0 ? GameBoardTileBoard::kDirections[secondWay] : Vec2{}},
                       .lengths = {first.length, second.length}};
        }
        onlyDupes = onlyDupes && size == kLine && (first.IsAllDupes() || second.IsAllDupes());
        colors.Add(move.color);
        ++matchDirections;
        return true;
    };
    const auto single = [&](const BitSwapMove& move, int way) {
        return move.runs[way].length + 1 >= kLine && addLine(move, way, -1);
    };
    // Both halves are of the moving tile's colour.
    const auto across = [&](const BitSwapMove& move, int firstHalf, int secondHalf) {
        const BitSwapRun& first = move.runs[firstHalf];
        const BitSwapRun& second = move.runs[secondHalf];
        return first.length >= 0 && second.length >= 0 && first.length + second.length + 1 >= kLine &&
               addLine(move, firstHalf, secondHalf);
    };
    bool startsColumn = false;
    bool startsRow = false;
    for (const BitSwapMove& move : moves) {
        startsColumn |= single(move, kDown);
        startsColumn |= single(move, kUp);
        startsRow |= single(move, kRight);
        startsRow |= single(move, kLeft);
    }
    bool inColumn = false;
    bool inRow = false;
    for (const BitSwapMove& move : moves) {
        inColumn |= across(move, kUp, kDown);
        inRow |= across(move, kLeft, kRight);
    }
    const bool linesCross = (startsColumn && inRow) || (startsRow && inColumn);
    const bool loneDupes = onlyDupes && matchDirections <= 2 && !linesCross;
    answer = {.match = !loneDupes && matchDirections > 0,
              .largestLine = loneDupes ? 0 : largestLine,
              .colorsMatched = colors,
              .line = longest,
              .searched = true};
    return true;
}

void SwapAnswers::RefreshInBits(const MatchCells& search, const BoardCells::Bits& bits, bool onlyChanged) {
    if (!onlyChanged) {
        searchedBits = {};
        matchBits = {};
    }
    const std::span<const MatchCells::Cell> cells = search.copied;
    const std::uint64_t firstColumn = bits.all & ~bits.notFirstColumn;
    const std::uint64_t firstRow = cols < BoardCells::kMaxBitCells ? (std::uint64_t{1} << cols) - 1 : ~std::uint64_t{0};
    const std::array<std::uint64_t, 2> mayMatch = {mayMatchDownBits, mayMatchRightBits};
    for (int way = 0; way < 2; ++way) {
        const int step = way == 0 ? cols : 1;
        const std::uint64_t may = mayMatch[way];
        // A swap that certainly makes no line is answered so at once.
        for (std::uint64_t stale = searchedBits[way] & ~may; stale != 0; stale &= stale - 1) {
            answers[std::countr_zero(stale)][way] = {};
        }
        const std::uint64_t again = onlyChanged ? ToSearchAgain(way, may) : may;
        std::uint64_t matches = matchBits[way] & may & ~again;
        for (std::uint64_t swaps = again; swaps != 0; swaps &= swaps - 1) {
            const int cell = std::countr_zero(swaps);
            const int other = cell + step;
            Answer& answer = answers[cell][way];
            std::uint64_t& read = cellsRead[cell][way];
            if (!SearchInBits(bits, cells, cell, other, answer, read)) {
                Search(search, {cell % cols, cell / cols}, {other % cols, other / cols}, answer);
                // The search reads along the rows and the columns of the two cells.
                read = firstRow << (cell / cols * cols) | firstRow << (other / cols * cols) |
                       firstColumn << (cell % cols) | firstColumn << (other % cols);
            }
            matches |= answer.match ? std::uint64_t{1} << cell : 0;
        }
        searchedBits[way] = (searchedBits[way] & may) | again;
        matchBits[way] = matches;
    }
    for (std::uint64_t cells = matchBits[0] | matchBits[1]; cells != 0; cells &= cells - 1) {
        matching.push_back(std::countr_zero(cells));
    }
}

// Whether a cell changed in the row or the column of the cell, further from it than three cells but no further than
// `reach`.
bool SwapAnswers::ChangedFurther(int col, int row, int reach) const {
    const std::uint64_t self = 1;
    return (changedInRow[row] & Widen(self << col, reach)) != 0 || (changedInCol[col] & Widen(self << row, reach)) != 0;
}

namespace {

// Moves the cell's bit in the planes of the flags from those of `was` to those of `is`. The bit is set in the planes of
// `was` alone, so only those of the flags in one and not the other change.
void MoveBit(std::span<std::uint64_t> planes, std::uint64_t bit, std::uint16_t& was, int is) {
    const auto now = static_cast<std::uint16_t>(is);
    for (unsigned flags = was ^ now; flags != 0; flags &= flags - 1) {
        planes[std::countr_zero(flags)] ^= bit;
    }
    was = now;
}

}  // namespace

void BoardCells::ClearBits() {
    bits = {};
    bitsSetFrom = {};
    for (int index = 0; index < Count(cells) && InBits(); ++index) {
        const std::uint64_t bit = std::uint64_t{1} << index;
        bits.all |= bit;
        bits.notFirstColumn |= index % cols != 0 ? bit : 0;
        bits.notLastColumn |= index % cols != cols - 1 ? bit : 0;
        bits.startsRowOfThree |= index % cols + 2 < cols ? bit : 0;
    }
}

void BoardCells::SetBits(int index, bool special) {
    const std::uint64_t bit = std::uint64_t{1} << index;
    const MatchCells::Cell& cell = cells[index];
    std::array<std::uint16_t, 3>& from = bitsSetFrom[index];
    MoveBit(bits.typeMatches, bit, from[0], typeFlags[index]);
    MoveBit(bits.types, bit, from[1], GameBoardTileData::Flag(cell.type));
    const auto now = static_cast<std::uint16_t>((cell.matchFlags != 0 ? 1 : 0) | (cell.dupe ? 2 : 0) |
                                                (cell.color == ColorType::Wild ? 4 : 0) | (cell.canSwap ? 8 : 0) |
                                                (special ? 16 : 0));
    // Most changes change none of these.
    if (const unsigned changed = from[2] ^ now; changed != 0) {
        const auto flip = [&](std::uint64_t& plane, unsigned flag) { plane ^= (changed & flag) != 0 ? bit : 0; };
        flip(bits.matchable, 1);
        flip(bits.dupes, 2);
        flip(bits.wild, 4);
        flip(bits.swappable, 8);
        flip(bits.special, 16);
        from[2] = now;
    }
}

MatchCells::Cell BoardCells::CellOf(Key key) const {
    const auto type = static_cast<int>(key.type);
    const auto hold = static_cast<int>(key.frozen);
    return type >= 0 && type < kTypes && hold >= 0 && hold < kHolds ? cellTable[type][hold]
                                                                    : MatchCells::Of(key.type, key.frozen);
}

bool BoardCells::ReadCell(const GameBoardTile& tile, size_t index, bool anew) {
    const Key key{.type = tile.GetTileType(), .frozen = tile.GetFrozenType(), .special = tile.HasAnySubType()};
    if (!anew && key == keys[index]) {
        return false;
    }
    keys[index] = key;
    cells[index] = CellOf(key);
    const auto type = static_cast<int>(key.type);
    typeFlags[index] = matchTable[type >= 0 && type < kTypes ? type : kTypes];
    changedAt[index] = changes + 1;
    return true;
}

void BoardCells::Refresh(const GameBoardTileBoard& board) {
    const std::span<const GameBoardTilePtr> tiles = board.Tiles();
    const std::uint64_t writes = CellWrites::Count();
    const bool sameSize = cols == board.GetNumCols() && rows == board.GetNumRows() && keys.size() == tiles.size();
    // Most refreshes find that nothing was written since the last, to the cells or to the table.
    if (sameSize && seenWrites == writes && seenTableWrites == GameBoardTileData::MatchWrites()) {
        return;
    }
    // The table is read again only after it was written.
    const bool tableWritten = seenTableWrites != GameBoardTileData::MatchWrites();
    seenTableWrites = GameBoardTileData::MatchWrites();
    MatchTable table = matchTable;
    bool sameTable = true;
    for (int type = 0; tableWritten && type < Count(table); ++type) {
        table[type] = GameBoardTileData::OfType(static_cast<TileType>(type)).MatchFlags();
        sameTable = sameTable && table[type] == matchTable[type];
    }
    // Each cell is read afresh.
    const bool anew = !sameSize || !sameTable;
    if (!anew && seenWrites == writes) {
        return;
    }
    // Else only the cells written since, unless the note of some is lost.
    const bool readAll = anew || !seenWrites || writes - *seenWrites > CellWrites::kKept || board.HasTileInTwoCells();
    const std::uint64_t firstUnread = seenWrites.value_or(0);
    seenWrites = writes;
    bool changed = anew;
    std::uint64_t changedNow = 0;
    cols = board.GetNumCols();
    rows = board.GetNumRows();
    if (anew) {
        matchTable = table;
        for (int type = 0; type < kTypes; ++type) {
            for (int hold = 0; hold < kHolds; ++hold) {
                cellTable[type][hold] = MatchCells::Of(static_cast<TileType>(type), static_cast<TileFrozenType>(hold));
            }
        }
    }
    keys.resize(tiles.size());
    cells.resize(tiles.size());
    typeFlags.resize(tiles.size());
    changedAt.resize(tiles.size());
    if (anew) {
        ClearBits();
    }
    // The cells are of the board's size from here on.
    const bool inBits = InBits();
    if (inBits) {
        // The cells to read as bits by index: each once, however often it was written since.
        std::uint64_t toRead = 0;
        if (readAll) {
            toRead = tiles.size() < kMaxBitCells ? (std::uint64_t{1} << tiles.size()) - 1 : ~std::uint64_t{0};
        } else {
            for (std::uint64_t write = firstUnread; write < writes; ++write) {
                // A cell of a larger board is none of this one's.
                const auto index = static_cast<size_t>(CellWrites::CellOf(write));
                toRead |= index < tiles.size() ? std::uint64_t{1} << index : 0;
            }
        }
        for (; toRead != 0; toRead &= toRead - 1) {
            const int index = std::countr_zero(toRead);
            if (ReadCell(*tiles[index], index, anew)) {
                changed = true;
                SetBits(index, keys[index].special);
                changedNow |= std::uint64_t{1} << index;
            }
        }
    } else if (readAll) {
        for (size_t index = 0; index < tiles.size(); ++index) {
            changed |= ReadCell(*tiles[index], index, anew);
        }
    } else {
        for (std::uint64_t write = firstUnread; write < writes; ++write) {
            const auto index = static_cast<size_t>(CellWrites::CellOf(write));
            if (index < tiles.size()) {
                changed |= ReadCell(*tiles[index], index, anew);
            }
        }
    }
    if (changed) {
        ++changes;
        if (anew || !inBits) {
            changedBitsFrom = changes;
        } else {
            changedBits[changes % kKeptChanges] = changedNow;
        }
    }
}

std::optional<std::uint64_t> BoardCells::ChangedBitsSince(std::uint64_t seen) const {
    if (!InBits() || seen < changedBitsFrom || changes - seen >= kKeptChanges) {
        return std::nullopt;
    }
    std::uint64_t cells = 0;
    for (std::uint64_t change = seen + 1; change <= changes; ++change) {
        cells |= changedBits[change % kKeptChanges];
    }
    return cells;
}

void SwapAnswers::Refresh(const GameBoardTileBoard& board, const BoardCells& boardCells) {
    if (searchedChanges == boardCells.Changes()) {
        return;
    }
    const std::span<const MatchCells::Cell> cells = boardCells.Cells();
    const bool onlyChanged = searchedChanges && cols == board.GetNumCols() && rows == board.GetNumRows() &&
                             answers.size() == cells.size() && FindChanges(boardCells, *searchedChanges);
    if (!onlyChanged) {
        cols = board.GetNumCols();
        rows = board.GetNumRows();
        answers.assign(cells.size(), {});
        matching.reserve(cells.size());
        FrameCells(cells);
    }
    if (InBits()) {
        FindMayMatchInBits(boardCells.CellBits());
    } else {
        FindMayMatch();
    }
    searchedChanges = boardCells.Changes();
    matching.clear();
    const MatchCells search(board, cells);
    if (InBits()) {
        RefreshInBits(search, boardCells.CellBits(), onlyChanged);
        return;
    }
    // A swap that certainly makes no line is answered so at once. Another whose search read no changed cell keeps its
    // answer.
    const int width = cols + 2 * kFrame;
    const std::uint16_t* const mayMatchDown = PlaneOf(kMayMatchDown);
    const std::uint16_t* const mayMatchRight = PlaneOf(kMayMatchRight);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const int cell = row * cols + col;
            const int at = (row + kFrame) * width + col + kFrame;
            auto& [down, right] = answers[cell];
            if (row + 1 < rows) {
                if (mayMatchDown[at] == 0) {
                    if (down.searched) {
                        down = {};
                    }
                } else if (!onlyChanged || ChangedNear(col, row, down.largestLine) ||
                           ChangedNear(col, row + 1, down.largestLine)) {
                    Search(search, {col, row}, {col, row + 1}, down);
                }
            }
            if (col + 1 < cols) {
                if (mayMatchRight[at] == 0) {
                    if (right.searched) {
                        right = {};
                    }
                } else if (!onlyChanged || ChangedNear(col, row, right.largestLine) ||
                           ChangedNear(col + 1, row, right.largestLine)) {
                    Search(search, {col, row}, {col + 1, row}, right);
                }
            }
            if (down.match || right.match) {
                matching.push_back(cell);
            }
        }
    }
}

inline void SwapAnswers::Search(const MatchCells& search, Vec2i cell1, Vec2i cell2, Answer& answer) {
    scratchColors.clear();
    answer.match = search.SwapMatches(TileLocation(cell1), TileLocation(cell2), cell1, cell2, answer.largestLine,
                                      &scratchColors, answer.line);
    answer.colorsMatched = EnumSet<ColorType>::Of(scratchColors);
    answer.searched = true;
}

}  // namespace tsr
