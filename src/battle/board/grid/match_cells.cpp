/*
 * Finds lines of three or more matching tiles, and works out which lines a swap would make without
 * moving a tile. At turns a cell into the few facts that matter, read from the tiles or from a
 * copy, and answers for a cell off the board with one that matches nothing; CountRun walks until
 * it meets a cell that does not match. For a swap, a Move measures the runs round each landing
 * cell, CheckSwapDirection joins them into lines, and SwapTest keeps the totals and the longest.
 * Questions leave the object unchanged, and results beyond the return value go out through
 * references and pointers.
 */
#include "battle/board/grid/match_cells.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_data.h"
#include "core/collections/lists.h"
#include "engine/base/checked.h"

namespace tsr {

namespace {

constexpr int kMatchLength = 3;

// Far enough off the board that no walk comes back onto it.
constexpr Vec2i kFarOffBoard{INT_MIN / 2, INT_MIN / 2};

// Fractions are cut off, so (0.5, 0) becomes no step at all and CountRun could stay on one
// matching cell without end. A direction must be at least one whole cell long.
Vec2i Step(Vec2 direction) {
    return {TruncateToInt(direction.x), TruncateToInt(direction.y)};
}

constexpr auto kSteps = GameBoardTileBoard::kSteps;
// Move walks by `kSteps` but keeps the direction from `kDirections` at the same place for Report.
// If the two lists differed, Report would name tiles that were never counted.
static_assert([] {
    for (size_t way = 0; way < kSteps.size(); ++way) {
        const Vec2 direction = GameBoardTileBoard::kDirections[way];
        if (kSteps[way].x != direction.x || kSteps[way].y != direction.y) {
            return false;
        }
    }
    return true;
}());

// The type of the board's invalid tile, which is made afresh each time that the board hands it out.
TileType OffBoardType() {
    // Made on the first call and kept, so later searches do not build a tile just to learn its
    // type.
    static const TileType type = GameBoardInvalidTile().GetTileType();
    return type;
}

}  // namespace

inline MatchCells::Cell MatchCells::At(Vec2i cell) const {
    // A negative coordinate is as far off as a large one.
    if (static_cast<unsigned>(cell.x) >= static_cast<unsigned>(cols) ||
        static_cast<unsigned>(cell.y) >= static_cast<unsigned>(rows)) {
        // This answer matches nothing, which is what ends every walk at the edge of the board.
        return offBoard;
    }
    // Cells lie row after row: with 8 columns, column 3 of row 2 is 2 * 8 + 3 = 19. A copied list
    // must keep the same order.
    const int index = cell.y * cols + cell.x;
    if (!copied.empty()) {
        return copied[index];
    }
    const GameBoardTile& tile = *board.tiles[index];
    return Of(tile.GetTileType(), tile.GetFrozenType());
}

inline bool MatchCells::CheckCell(Vec2i cell, TileType& typeToMatch, ColorType& colorMatched, int& dupeTally) const {
    const Cell tile = At(cell);
    if ((tile.matchFlags & GameBoardTileData::Flag(typeToMatch)) == 0) {
        return false;
    }
    if (tile.dupe) {
        ++dupeTally;
    }
    // Only a colour that is still wild is settled here. A caller that passes the same variables
    // from cell to cell is thereby held to the first type found.
    if (colorMatched == ColorType::Wild) {
        colorMatched = tile.color;
        typeToMatch = tile.type;
    }
    return true;
}

// Checks each cell as CheckCell does, reading it once; the first cell counts twice towards the dupes.
inline int MatchCells::CountRun(Vec2i cell, Vec2i direction, TileType type, ColorType& colorMatched,
                                int& dupeTally) const {
    // The colour is overwritten, but `dupeTally` is only added to, so the caller must give it a
    // starting value.
    colorMatched = TileTypeExtension::GetColorForType(type);
    Cell tile = At(cell);
    dupeTally += tile.dupe ? 1 : 0;
    int flag = GameBoardTileData::Flag(type);
    int count = 0;
    while ((tile.matchFlags & flag) != 0) {
        dupeTally += tile.dupe ? 1 : 0;
        ++count;
        // A wild start takes the type of the first tile it meets. Over red, red and a blue that
        // does not match red, the flag becomes red's at the first cell and the count ends at 2.
        if (colorMatched == ColorType::Wild) {
            colorMatched = tile.color;
            flag = GameBoardTileData::Flag(tile.type);
        }
        cell += direction;
        tile = At(cell);
    }
    return count;
}

// Tiles in a straight line beside the cell that a swapped tile lands on.
struct MatchCells::Run {
    bool measured = false;  // Not towards the cell that the tile came from.
    Vec2 direction{};
    int length = 0;
    int dupeTally = 0;
    ColorType color = ColorType::None;

    // The first cell is tallied twice, so two dupes in a run of two give 3, which is length + 1. A
    // dupe that does not match gives a tally of 1 with length 0, which is why the length is tested
    // too.
    bool IsAllDupes() const { return length > 0 && dupeTally == length + 1; }
};

// One tile's move in a swap, with the runs beside the cell that it lands on. Both kinds of line check read the same
// runs. Cells are whole numbers, so that the one back is found by its place.
struct MatchCells::Move {
    Move(const MatchCells& grid, TileLocation from, TileLocation to, Vec2i fromCell, Vec2i toCell)
        : from(from), to(to) {
        const TileType type = grid.At(fromCell).type;
        for (int way = kUp; way <= kRight; ++way) {
            const Vec2i step = kSteps[way];
            // The board is read as it stands before the swap, so this neighbour is still the
            // moving tile itself and must not be counted. This relies on the two cells adjoining:
            // with a gap between them no way would be skipped.
            if (toCell + step == fromCell) {
                continue;
            }
            Run& run = runs[way];
            run.measured = true;
            run.direction = GameBoardTileBoard::kDirections[way];
            run.length = grid.CountRun(toCell + step, step, type, run.color, run.dupeTally);
        }
    }

    TileLocation from;
    TileLocation to;
    std::array<Run, GameBoardTileBoard::GetNumDirections()> runs;
};

// What the line checks of one swap have found so far.
struct MatchCells::SwapTest {
    void AddLine(TileLocation from, ColorType color, const Run& first, const Run& second = {});

    TileLocation loc1;
    std::vector<ColorType>* colorsMatched;
    Line& longest;
    bool onlyDupes;
    int largestLine = 0;
    int matchDirections = 0;
};

void MatchCells::SwapTest::AddLine(TileLocation from, ColorType color, const Run& first, const Run& second) {
    const int size = first.length + second.length + 1;
    // Only a longer line replaces the one kept, so among equals the first one found is reported.
    if (size > largestLine) {
        largestLine = size;
        longest = {.found = true,
                   .fromFirst = from == loc1,
                   .directions = {first.direction, second.direction},
                   .lengths = {first.length, second.length}};
    }
    // Once lowered this stays down: a line longer than three, or one where neither run is all
    // dupes, is enough to make the swap count.
    onlyDupes = onlyDupes && size == kMatchLength && (first.IsAllDupes() || second.IsAllDupes());
    if (colorsMatched) {
        ListExtension::AddIfUnique(*colorsMatched, color);
    }
    ++matchDirections;
}

void MatchCells::Line::Report(TileLocation loc1, TileLocation loc2, std::vector<TileLocation>& tiles) const {
    // The caller's list is left as it came when there is no line; otherwise its old contents are
    // replaced.
    if (!found) {
        return;
    }
    const TileLocation from = fromFirst ? loc1 : loc2;
    const TileLocation to = fromFirst ? loc2 : loc1;
    // Names the cell that the tile comes from, as the board has not changed yet. Lengths of 2 and
    // 1 then add three cells counted from the landing cell, four in all.
    tiles.assign(1, from);
    for (int run = 0; run < Count(lengths); ++run) {
        for (int step = 1; step <= lengths[run]; ++step) {
            tiles.push_back(to + directions[run] * static_cast<float>(step));
        }
    }
}

MatchCells::MatchCells(const GameBoardTileBoard& board) : MatchCells(board, {}) {}

// Off the board nothing matches or moves, whatever the tile that stands for it says.
MatchCells::MatchCells(const GameBoardTileBoard& board, std::span<const Cell> copied)
    : board(board),
      copied(copied),
      offBoard{.matchFlags = 0,
               .type = OffBoardType(),
               .color = TileTypeExtension::GetColorForType(OffBoardType()),
               .canSwap = false,
               .dupe = false},
      cols(board.GetNumCols()),
      rows(board.GetNumRows()) {
    // An empty span means that the tiles are read directly, so it is not checked. Neither the
    // board nor the copy is owned: both must outlive this object, and a copy does not follow later
    // changes to the tiles.
    if (!copied.empty() && Count(copied) != cols * rows) {
        ThrowMisuse("the cells are of another board");
    }
}

MatchCells::Cell MatchCells::Of(TileType type, TileFrozenType frozen) {
    const bool blank = type == TileType::Blank;
    const bool matchFrozen = !TileFrozenTypeExtension::IsMatchAllowed(frozen);
    // A frozen state that forbids matching, or a blank, leaves no flags, so such a tile ends any
    // run. The flags are then narrowed to 16 bits and must fit in them.
    const int matchFlags = matchFrozen || blank ? 0 : GameBoardTileData::OfType(type).MatchFlags();
    return {.matchFlags = static_cast<std::uint16_t>(matchFlags),
            .type = type,
            .color = TileTypeExtension::GetColorForType(type),
            .canSwap = TileFrozenTypeExtension::IsSwapAllowed(frozen) && !blank,
            .dupe = frozen == TileFrozenType::Dupe};
}

Vec2i MatchCells::CellOf(TileLocation loc) const {
    return board.IsValidLocation(loc) ? Vec2i{loc.Col(), loc.Row()} : kFarOffBoard;
}

TileType MatchCells::TypeAt(TileLocation loc) const {
    return At(CellOf(loc)).type;
}

bool MatchCells::CheckTileForMatchAndGetTypeAndColor(TileLocation loc, TileType& typeToMatch, ColorType& colorMatched,
                                                     int& dupeTally) const {
    return CheckCell(CellOf(loc), typeToMatch, colorMatched, dupeTally);
}

int MatchCells::CountMatchingTilesInDirection(TileLocation loc, Vec2 direction, TileType type, ColorType& colorMatched,
                                              int& dupeTally) const {
    return CountRun(CellOf(loc), Step(direction), type, colorMatched, dupeTally);
}

int MatchCells::CountMatchingTilesInDirection(TileLocation loc, Vec2 direction, ColorType& colorMatched,
                                              int& dupeTally) const {
    return CountMatchingTilesInDirection(loc, direction, TypeAt(loc), colorMatched, dupeTally);
}

int MatchCells::CountMatchingTilesInDirection(Vec2i cell, Vec2i step, ColorType& colorMatched, int& dupeTally) const {
    return CountRun(cell, step, At(cell).type, colorMatched, dupeTally);
}

void MatchCells::AddMatchingTilesInDirection(TileLocation loc, Vec2 direction, std::vector<TileLocation>& locs) const {
    ColorType color;
    int dupeTally = 0;
    for (int left = CountMatchingTilesInDirection(loc, direction, TypeAt(loc), color, dupeTally); left > 0; --left) {
        // Lets several runs be gathered into one list, with a tile where two of them cross entered
        // once.
        ListExtension::AddIfUnique(locs, loc);
        loc = loc + direction;
    }
}

void MatchCells::AddMatchingTilesInDirection(Vec2i cell, Vec2i step, std::vector<TileLocation>& locs) const {
    ColorType color;
    int dupeTally = 0;
    for (int left = CountMatchingTilesInDirection(cell, step, color, dupeTally); left > 0; --left) {
        ListExtension::AddIfUnique(locs, TileLocation(cell));
        cell += step;
    }
}

// A line that starts at the moved tile.
inline bool MatchCells::CheckSwapDirection(SwapTest& test, const Move& move, int way) {
    const Run& run = move.runs[way];
    // The run leaves out the moved tile, hence the 1: two tiles beside it make a line of three.
    if (!run.measured || run.length + 1 < kMatchLength) {
        return false;
    }
    test.AddLine(move.from, run.color, run);
    return true;
}

// A line through the moved tile.
inline bool MatchCells::CheckSwapDirection(SwapTest& test, const Move& move, int firstHalf, int secondHalf) {
    const Run& first = move.runs[firstHalf];
    const Run& second = move.runs[secondHalf];
    if (!first.measured || !second.measured) {
        return false;
    }
    // A wild tile can pick up a different colour on each side. Red on one side and blue on the
    // other make no line through it, though two reds alone can still make one that starts at it.
    // An empty run beside a wild tile stays wild and clashes with nothing.
    const bool colorsClash =
        first.color != second.color && first.color != ColorType::Wild && second.color != ColorType::Wild;
    if (colorsClash || first.length + second.length + 1 < kMatchLength) {
        return false;
    }
    test.AddLine(move.from, first.color == ColorType::Wild ? second.color : first.color, first, second);
    return true;
}

bool MatchCells::DoesSwapResultInAMatch(TileLocation loc1, TileLocation loc2, int& largestLine,
                                        std::vector<ColorType>* colorsMatched,
                                        std::vector<TileLocation>* tilesMatched) const {
    Line longest;
    const bool matches = SwapMatches(loc1, loc2, CellOf(loc1), CellOf(loc2), largestLine, colorsMatched, longest);
    if (tilesMatched) {
        longest.Report(loc1, loc2, *tilesMatched);
    }
    return matches;
}

bool MatchCells::SwapMatches(TileLocation loc1, TileLocation loc2, Vec2i cell1, Vec2i cell2, int& largestLine,
                             std::vector<ColorType>* colorsMatched, Line& longest) const {
    // Both results are cleared before any early return, so a swap that cannot be made leaves no
    // line from an earlier question.
    largestLine = 0;
    longest = {};
    const Cell tile1 = At(cell1);
    if (!tile1.canSwap || !At(cell2).canSwap) {
        return false;
    }
    SwapTest test{loc1, colorsMatched, longest, tile1.dupe};
    // The tile landing on `loc1` is measured first. With lines of equal length this order decides
    // which one is reported.
    const Move moves[] = {{*this, loc2, loc1, cell2, cell1}, {*this, loc1, loc2, cell1, cell2}};

    bool startsColumn = false;
    bool startsRow = false;
    for (const Move& move : moves) {
        // `|=` runs the check even when the answer is already true. That is needed, because each
        // check also records its line in `test`.
        startsColumn |= CheckSwapDirection(test, move, kDown);
        startsColumn |= CheckSwapDirection(test, move, kUp);
        startsRow |= CheckSwapDirection(test, move, kRight);
        startsRow |= CheckSwapDirection(test, move, kLeft);
    }
    bool inColumn = false;
    bool inRow = false;
    for (const Move& move : moves) {
        inColumn |= CheckSwapDirection(test, move, kUp, kDown);
        inRow |= CheckSwapDirection(test, move, kLeft, kRight);
    }

    // A lone short line of dupes is no match. Both kinds of check may have seen it, so it can count twice.
    const bool linesCross = (startsColumn && inRow) || (startsRow && inColumn);
    // Two dupes below the moved tile and none above are seen as a line that starts there and again
    // as 2 + 0 + 1 through it, so one line gives two directions.
    if (test.onlyDupes && test.matchDirections <= 2 && !linesCross) {
        return false;
    }
    largestLine = test.largestLine;
    return test.matchDirections > 0;
}

bool MatchCells::IsTileInAMatch(TileLocation loc) const {
    const TileType type = TypeAt(loc);
    for (const Vec2 direction : {GameBoardTileBoard::kRight, GameBoardTileBoard::kDown}) {
        // Starts two cells back, then one, then at the tile itself. For a tile in column 4 these
        // are columns 2, 3 and 4, which between them cover every line of three through it, so
        // looking right and down is enough.
        for (int back = kMatchLength - 1; back >= 0; --back) {
            ColorType color;
            int dupeTally = IsDupeAt(loc) ? 1 : 0;
            if (CountMatchingTilesInDirection(loc + direction * static_cast<float>(-back), direction, type, color,
                                              dupeTally) >= kMatchLength) {
                return dupeTally != kMatchLength;
            }
        }
    }
    return false;
}

bool MatchCells::StartsNoLine(TileLocation loc) const {
    return StartsNoLine(CellOf(loc));
}

bool MatchCells::StartsNoLine(Vec2i cell) const {
    const TileType type = At(cell).type;
    // A wild tile takes its type from whatever it meets, so testing against one flag would prove
    // nothing.
    if (TileTypeExtension::GetColorForType(type) == ColorType::Wild) {
        return false;
    }
    const int flag = GameBoardTileData::Flag(type);
    const auto matches = [&](Vec2i other) { return (At(other).matchFlags & flag) != 0; };
    // A tile that does not match even its own type, such as a frozen or blank one, ends a run at
    // its first cell.
    if (!matches(cell)) {
        return true;
    }
    for (const Vec2i step : {Vec2i{1, 0}, Vec2i{0, 1}}) {
        const bool before = matches(cell - step);
        const bool after = matches(cell + step);
        // The three ways to be in a line of three: in the middle, at the start or at the end.
        // Cells past the edge match nothing, so no bounds are tested here.
        if ((before && after) || (after && matches(cell + 2 * step)) || (before && matches(cell - 2 * step))) {
            return false;
        }
    }
    return true;
}

}  // namespace tsr
