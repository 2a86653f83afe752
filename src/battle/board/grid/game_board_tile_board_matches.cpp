#include "battle/board/grid/game_board_tile_board.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "battle/board/grid/game_board_tile_data.h"
#include "battle/board/grid/modification_groups.h"
#include "core/collections/lists.h"
#include "engine/base/block_pool.h"

namespace tsr {

namespace {

constexpr int kLine = 3;
// Room for the tiles of most groups, so that a group's list grows at most once.
constexpr int kUsualGroupSize = 8;

// The columns of three of a board whose cells are bits by index. A board of fewer than three rows has none, and its
// rows may be as wide as the word; on another, two rows are a shift of less than the word.
struct ColumnsOfThreeInBits {
    ColumnsOfThreeInBits(int cols, int rows)
        : row(rows >= kLine ? cols : 0), any(rows >= kLine ? ~std::uint64_t{0} : 0) {}

    // Where three cells of a column start whose bits are all set.
    std::uint64_t Starts(std::uint64_t bits) const { return bits & bits >> row & bits >> 2 * row & any; }
    // The cells of the columns that start there.
    std::uint64_t CellsFrom(std::uint64_t starts) const { return starts | starts << row | starts << 2 * row; }

    int row;
    std::uint64_t any;
};

}  // namespace

bool GameBoardTileBoard::CheckTileForMatchAndGetTypeAndColor(TileLocation loc, TileType& typeToMatch,
                                                             ColorType& colorMatched, int& dupeTally) const {
    return MatchCells(*this).CheckTileForMatchAndGetTypeAndColor(loc, typeToMatch, colorMatched, dupeTally);
}

int GameBoardTileBoard::CountMatchingTilesInDirection(TileLocation loc, Vec2 direction, TileType type,
                                                      ColorType& colorMatched, int& dupeTally) const {
    return MatchCells(*this).CountMatchingTilesInDirection(loc, direction, type, colorMatched, dupeTally);
}

int GameBoardTileBoard::CountMatchingTilesInDirection(TileLocation loc, Vec2 direction, TileType type,
                                                      ColorType& colorMatched) const {
    int dupeTally = 0;
    return CountMatchingTilesInDirection(loc, direction, type, colorMatched, dupeTally);
}

int GameBoardTileBoard::CountMatchingTilesInDirection(TileLocation loc, Vec2 direction, ColorType& colorMatched,
                                                      int& dupeTally) const {
    return MatchCells(*this).CountMatchingTilesInDirection(loc, direction, colorMatched, dupeTally);
}

void GameBoardTileBoard::AddMatchingTilesInDirection(TileLocation loc, Vec2 direction,
                                                     std::vector<TileLocation>& locs) const {
    MatchCells(*this).AddMatchingTilesInDirection(loc, direction, locs);
}

bool GameBoardTileBoard::DoesSwapResultInAMatch(TileLocation loc1, TileLocation loc2) const {
    int largestLine;
    return DoesSwapResultInAMatch(loc1, loc2, largestLine);
}

bool GameBoardTileBoard::DoesSwapResultInAMatch(TileLocation loc1, TileLocation loc2, int& largestLine,
                                                std::vector<ColorType>* colorsMatched,
                                                std::vector<TileLocation>* tilesMatched) const {
    const BoardCells& copy = UpToDateCells();
    // The answers for every swap, where they are of the cells as they stand, already hold those of most questions, the
    // tiles of the move hint's line among them.
    if (const SwapAnswers::Answer* answer = colorsMatched ? nullptr : swapAnswers.Find(copy, loc1, loc2)) {
        largestLine = answer->largestLine;
        if (tilesMatched) {
            answer->line.Report(loc1, loc2, *tilesMatched);
        }
        return answer->match;
    }
    return MatchCells(*this, copy.Cells()).DoesSwapResultInAMatch(loc1, loc2, largestLine, colorsMatched, tilesMatched);
}

bool GameBoardTileBoard::IsTileInAMatch(TileLocation loc) const {
    return MatchCells(*this).IsTileInAMatch(loc);
}

const SwapAnswers& GameBoardTileBoard::EverySwap() const {
    swapAnswers.Refresh(*this, UpToDateCells());
    return swapAnswers;
}

namespace {

// The flags of the basic types.
constexpr int kBasicTypeFlags = [] {
    int flags = 0;
    for (const TileType type : TileTypeExtension::kBasicTypes) {
        flags |= GameBoardTileData::Flag(type);
    }
    return flags;
}();
// A walk over those flags from the lowest meets the types in their order.
static_assert(std::ranges::is_sorted(TileTypeExtension::kBasicTypes));

}  // namespace

// The match flags that some three tiles in a line share, of the basic types at least. Most boards are settled, and end
// here.
int GameBoardTileBoard::TypesThatMayMatch(const BoardCells& copy) const {
    if (typesThatMayMatch && typesThatMayMatch->first == copy.Changes()) {
        return typesThatMayMatch->second;
    }
    int shared = 0;
    if (copy.InBits()) {
        // The same, a basic type's flag at a time, by the bits of the whole board at once.
        const BoardCells::Bits& bits = copy.CellBits();
        const ColumnsOfThreeInBits columns(cols, rows);
        for (unsigned flags = kBasicTypeFlags; flags != 0; flags &= flags - 1) {
            const int flag = std::countr_zero(flags);
            const std::uint64_t cells = bits.typeMatches[flag];
            const std::uint64_t across = cells & (cells >> 1) & (cells >> 2) & bits.startsRowOfThree;
            shared |= (across | columns.Starts(cells)) != 0 ? 1 << flag : 0;
        }
        typesThatMayMatch.emplace(copy.Changes(), shared);
        return shared;
    }
    const std::span<const int> flags = copy.TypeFlags();
    // Three in a row, and three in a column: each cell with the two after it, and with the two below it. Each is one
    // plain walk over the cells, which the compiler makes into wide steps.
    for (int n = 0; n + 2 < rows * cols; ++n) {
        shared |= flags[n] & flags[n + 1] & flags[n + 2] & startsRowOfThree[n];
    }
    for (int n = 0; n + 2 * cols < rows * cols; ++n) {
        shared |= flags[n] & flags[n + cols] & flags[n + 2 * cols];
    }
    typesThatMayMatch.emplace(copy.Changes(), shared);
    return shared;
}

// In the order found. A cell may repeat. It reads the copy of the cells, which is up to date.
void GameBoardTileBoard::FindMatchedCells(const BoardCells& copy, const MatchCells& cells, TileType type,
                                          std::vector<TileLocation>& matched) const {
    const ColorType color = TileTypeExtension::GetColorForType(type);
    const int flag = GameBoardTileData::Flag(type);
    std::vector<TileLocation>& runs = scratchRuns;
    std::vector<TileLocation>& dupeRuns = scratchDupeRuns;
    std::vector<std::uint8_t>& isMatched = scratchIsMatched;
    isMatched.assign(tiles.size(), 0);
    const auto addMatched = [&](TileLocation loc) {
        matched.push_back(loc);
        isMatched[IndexOf(loc)] = 1;
    };
    matched.clear();
    const std::span<const int> typeFlags = copy.TypeFlags();
    // Most cells hold another type, which the walk passes over without more reads.
    const auto nextOfType = [&, size = Count(typeFlags), flags = typeFlags.data()](int from) {
        while (from < size && (flags[from] & flag) == 0) {
            ++from;
        }
        return from;
    };
    for (int index = nextOfType(0); index < Count(typeFlags); index = nextOfType(index + 1)) {
        const MatchCells::Cell& tile = copy.Cells()[index];
        // A crit tile may join further lines.
        if (tile.type != TileType::Crit && isMatched[index]) {
            continue;
        }
        const Vec2i cell{index % cols, index / cols};  // As the cell's location says.
        if (cells.StartsNoLine(cell)) {
            continue;
        }
        runs.clear();
        dupeRuns.clear();
        for (const Vec2i step : kSteps) {
            int dupeTally = tile.dupe ? 1 : 0;
            ColorType runColor;
            const int ahead = cells.CountMatchingTilesInDirection(cell, step, runColor, dupeTally);
            if (runColor != color) {
                continue;
            }
            if (ahead >= kLine) {
                cells.AddMatchingTilesInDirection(cell, step, ahead == kLine && dupeTally >= kLine ? dupeRuns : runs);
                continue;
            }
            // Both halves count this cell.
            const int length = ahead + cells.CountMatchingTilesInDirection(cell, -step, runColor, dupeTally) - 1;
            if (length >= kLine && runColor == color) {
                std::vector<TileLocation>& list = length == kLine && dupeTally >= kLine ? dupeRuns : runs;
                cells.AddMatchingTilesInDirection(cell, step, list);
                cells.AddMatchingTilesInDirection(cell, -step, list);
            }
        }
        std::ranges::for_each(runs, addMatched);
        // Three dupes alone are no match.
        if (Count(dupeRuns) > kLine) {
            for (const TileLocation loc : dupeRuns) {
                if (!isMatched[IndexOf(loc)]) {
                    addMatched(loc);
                }
            }
        }
    }
}

// The same cells, in the order of the board, where every tile that a run of the type passes through is of the type and
// no dupe: no crit tile leads a run then, nor does a dupe count, so a line is any run of three or more of those tiles,
// and a test of bits over the whole board finds them all. The walk above finds its cells in another order, which makes
// the same groups: each group starts at the first of its cells either way. False, with nothing found, where a tile of
// another kind or a dupe lies in a run, or on a board whose cells are not kept as bits.
bool GameBoardTileBoard::FindPlainLines(const BoardCells& copy, TileType type,
                                        std::vector<TileLocation>& matched) const {
    if (!copy.InBits()) {
        return false;
    }
    const BoardCells::Bits& bits = copy.CellBits();
    const auto flag = static_cast<int>(type);
    const std::uint64_t runs = bits.Matches(flag);
    if ((runs & ~(bits.types[flag] & ~bits.dupes)) != 0) {
        return false;
    }
    const ColumnsOfThreeInBits columns(cols, rows);
    const std::uint64_t across = runs & (runs >> 1) & (runs >> 2) & bits.startsRowOfThree;
    std::uint64_t lines = across | (across << 1) | (across << 2) | columns.CellsFrom(columns.Starts(runs));
    matched.clear();
    for (; lines != 0; lines &= lines - 1) {
        matched.push_back(locations[std::countr_zero(lines)]);
    }
    return true;
}

// The walk goes from each cell to its neighbours up, down, left and right in turn, each to the end before the next, and
// adds the cells in the order that it reaches them. It keeps its own list of the cells to go on from, the later
// neighbours under the earlier, so that a large group takes no deep calls; a cell is claimed when it is reached.
void GameBoardTileBoard::FindContiguousUnmarkedMatchesAndMakeModifications(
    int first, std::vector<std::uint8_t>& unclaimed, GameBoardTileModificationGroup& group) const {
    std::vector<int>& ahead = scratchGroupWalk;
    // Each cell reached leaves at most three more than it takes: room for them all, made once for the board.
    ahead.reserve(3 * tiles.size() + 1);
    ahead.assign(1, first);
    while (!ahead.empty()) {
        const int cell = ahead.back();
        ahead.pop_back();
        if (!unclaimed[cell]) {
            continue;
        }
        unclaimed[cell] = 0;
        group.Add(MakePooled<GameBoardTileModification>(locations[cell]));
        const int col = cell % cols;
        const int row = cell / cols;
        if (col + 1 < cols) {
            ahead.push_back(cell + 1);
        }
        if (col > 0) {
            ahead.push_back(cell - 1);
        }
        if (row + 1 < rows) {
            ahead.push_back(cell + cols);
        }
        if (row > 0) {
            ahead.push_back(cell - cols);
        }
    }
}

std::vector<ModificationGroupPtr> GameBoardTileBoard::FindMatchGroups() const {
    std::vector<ModificationGroupPtr> groups;
    FindMatchGroups(groups);
    return groups;
}

void GameBoardTileBoard::FindMatchGroups(std::vector<ModificationGroupPtr>& groups) const {
    groups.clear();
    const BoardCells& copy = UpToDateCells();
    const int candidates = TypesThatMayMatch(copy);
    // Most passes find nothing more to match.
    if (candidates == 0) {
        return;
    }
    std::optional<MatchCells> cells;
    // The basic types in their order.
    for (unsigned types = candidates & kBasicTypeFlags; types != 0; types &= types - 1) {
        const auto type = static_cast<TileType>(std::countr_zero(types));
        std::vector<TileLocation>& matched = scratchMatched;
        if (!FindPlainLines(copy, type, matched)) {
            if (!cells) {
                // The line search reads each cell many times over, so it reads a copy of what it needs.
                cells.emplace(*this, copy.Cells());
            }
            FindMatchedCells(copy, *cells, type, matched);
        }
        std::vector<std::uint8_t>& unclaimed = scratchUnclaimed;
        unclaimed.assign(tiles.size(), 0);
        for (const TileLocation loc : matched) {
            unclaimed[IndexOf(loc)] = 1;
        }
        for (const TileLocation loc : matched) {
            if (!unclaimed[IndexOf(loc)]) {
                continue;
            }
            GameBoardTileModificationGroup& group = *groups.emplace_back(MakePooled<GameBoardTileModificationGroup>());
            group.mods.reserve(kUsualGroupSize);
            FindContiguousUnmarkedMatchesAndMakeModifications(IndexOf(loc), unclaimed, group);
            int critTiles = 0;
            for (const ModificationPtr& mod : group.mods) {
                mod->SetIsMatchTile(true);
                const GameBoardTile& tile = At(mod->loc);
                critTiles += tile.GetTileType() == TileType::Crit && !tile.IsActionFrozen();
            }
            group.SetIsMatchGroup(TileTypeExtension::GetColorForType(type), critTiles, group.GetSize());
        }
    }
}

}  // namespace tsr
