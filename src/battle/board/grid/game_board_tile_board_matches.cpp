#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_data.h"
#include "battle/board/grid/modification_groups.h"
#include "core/collections/lists.h"

namespace tsr {

namespace {

constexpr int kLine = 3;

bool IsDupe(const GameBoardTile& tile) {
    return tile.GetFrozenType() == TileFrozenType::Dupe;
}

bool CanBeMatched(const GameBoardTile& tile) {
    return !tile.IsMatchFrozen() && !tile.types.IsBlank();
}

// Tiles in a straight line beside the cell that a swapped tile lands on.
struct Run {
    Vec2 direction{};
    int length = 0;
    int dupeTally = 0;
    ColorType color = ColorType::None;

    bool IsAllDupes() const { return length > 0 && dupeTally == length + 1; }
};

}  // namespace

// What the line checks of one swap have found so far.
struct GameBoardTileBoard::SwapTest {
    Run Measure(TileLocation from, TileLocation to, Vec2 direction) const {
        Run run{direction};
        run.length = grid.CountMatchingTilesInDirection(to + direction, direction, grid.At(from).GetTileType(),
                                                        run.color, run.dupeTally);
        return run;
    }

    void AddLine(TileLocation from, TileLocation to, ColorType color, const Run& first, const Run& second = {}) {
        const int size = first.length + second.length + 1;
        if (size > largestLine) {
            largestLine = size;
            ReportCells(from, to, first, second);
        }
        onlyDupes = onlyDupes && size == kLine && (first.IsAllDupes() || second.IsAllDupes());
        if (colorsMatched) {
            ListExtension::AddIfUnique(*colorsMatched, color);
        }
        ++matchDirections;
    }

    void ReportCells(TileLocation from, TileLocation to, const Run& first, const Run& second) const {
        if (!tilesMatched) {
            return;
        }
        tilesMatched->assign(1, from);
        for (const Run& run : {first, second}) {
            for (int step = 1; step <= run.length; ++step) {
                tilesMatched->push_back(to + run.direction * static_cast<float>(step));
            }
        }
    }

    const GameBoardTileBoard& grid;
    std::vector<ColorType>* colorsMatched;
    std::vector<TileLocation>* tilesMatched;
    bool onlyDupes;
    int largestLine = 0;
    int matchDirections = 0;
};

bool GameBoardTileBoard::IsDupeAt(TileLocation loc) const {
    const GameBoardTile* tile = Find(loc);
    return tile && IsDupe(*tile);
}

bool GameBoardTileBoard::CheckTileForMatchAndGetTypeAndColor(TileLocation loc, TileType& typeToMatch,
                                                             ColorType& colorMatched, int& dupeTally) const {
    const GameBoardTile* tile = Find(loc);
    if (!tile || !GameBoardTileData::Matches(tile->GetTileType(), typeToMatch) || !CanBeMatched(*tile)) {
        return false;
    }
    if (IsDupe(*tile)) {
        ++dupeTally;
    }
    if (colorMatched == ColorType::Wild) {
        colorMatched = tile->GetColor();
        typeToMatch = tile->GetTileType();
    }
    return true;
}

int GameBoardTileBoard::CountMatchingTilesInDirection(TileLocation loc, Vec2 direction, TileType type,
                                                      ColorType& colorMatched, int& dupeTally) const {
    colorMatched = TileTypeExtension::GetColorForType(type);
    if (IsDupeAt(loc)) {
        ++dupeTally;
    }
    int count = 0;
    for (; CheckTileForMatchAndGetTypeAndColor(loc, type, colorMatched, dupeTally); loc = loc + direction) {
        ++count;
    }
    return count;
}

int GameBoardTileBoard::CountMatchingTilesInDirection(TileLocation loc, Vec2 direction, TileType type,
                                                      ColorType& colorMatched) const {
    int dupeTally = 0;
    return CountMatchingTilesInDirection(loc, direction, type, colorMatched, dupeTally);
}

int GameBoardTileBoard::CountMatchingTilesInDirection(TileLocation loc, Vec2 direction, ColorType& colorMatched,
                                                      int& dupeTally) const {
    return CountMatchingTilesInDirection(loc, direction, At(loc).GetTileType(), colorMatched, dupeTally);
}

void GameBoardTileBoard::AddMatchingTilesInDirection(TileLocation loc, Vec2 direction,
                                                     std::vector<TileLocation>& locs) const {
    ColorType color;
    for (int left = CountMatchingTilesInDirection(loc, direction, At(loc).GetTileType(), color); left > 0; --left) {
        ListExtension::AddIfUnique(locs, loc);
        loc = loc + direction;
    }
}

// A line that starts at the moved tile.
bool GameBoardTileBoard::CheckSwapDirection(SwapTest& test, TileLocation from, TileLocation to, Vec2 direction) const {
    if (to + direction == from) {
        return false;
    }
    const Run run = test.Measure(from, to, direction);
    if (run.length + 1 < kLine) {
        return false;
    }
    test.AddLine(from, to, run.color, run);
    return true;
}

// A line through the moved tile.
bool GameBoardTileBoard::CheckSwapDirection(SwapTest& test, TileLocation from, TileLocation to, Vec2 firstHalf,
                                            Vec2 secondHalf) const {
    if (to + firstHalf == from || to + secondHalf == from) {
        return false;
    }
    const Run first = test.Measure(from, to, firstHalf);
    const Run second = test.Measure(from, to, secondHalf);
    const bool colorsClash =
        first.color != second.color && first.color != ColorType::Wild && second.color != ColorType::Wild;
    if (colorsClash || first.length + second.length + 1 < kLine) {
        return false;
    }
    test.AddLine(from, to, first.color == ColorType::Wild ? second.color : first.color, first, second);
    return true;
}

bool GameBoardTileBoard::DoesSwapResultInAMatch(TileLocation loc1, TileLocation loc2) const {
    int largestLine;
    return DoesSwapResultInAMatch(loc1, loc2, largestLine);
}

bool GameBoardTileBoard::DoesSwapResultInAMatch(TileLocation loc1, TileLocation loc2, int& largestLine,
                                                std::vector<ColorType>* colorsMatched,
                                                std::vector<TileLocation>* tilesMatched) const {
    largestLine = 0;
    for (const GameBoardTile* tile : {Find(loc1), Find(loc2)}) {
        if (!tile || tile->IsSwapFrozen() || tile->types.IsBlank()) {
            return false;
        }
    }
    SwapTest test{*this, colorsMatched, tilesMatched, IsDupeAt(loc1)};
    const std::pair<TileLocation, TileLocation> moves[] = {{loc2, loc1}, {loc1, loc2}};

    bool startsColumn = false;
    bool startsRow = false;
    for (const auto& [from, to] : moves) {
        startsColumn |= CheckSwapDirection(test, from, to, kDown);
        startsColumn |= CheckSwapDirection(test, from, to, kUp);
        startsRow |= CheckSwapDirection(test, from, to, kRight);
        startsRow |= CheckSwapDirection(test, from, to, kLeft);
    }
    bool inColumn = false;
    bool inRow = false;
    for (const auto& [from, to] : moves) {
        inColumn |= CheckSwapDirection(test, from, to, kUp, kDown);
        inRow |= CheckSwapDirection(test, from, to, kLeft, kRight);
    }

    // A lone short line of dupes is no match. Both kinds of check may have seen it, so it can count twice.
    const bool linesCross = (startsColumn && inRow) || (startsRow && inColumn);
    if (test.onlyDupes && test.matchDirections <= 2 && !linesCross) {
        return false;
    }
    largestLine = test.largestLine;
    return test.matchDirections > 0;
}

bool GameBoardTileBoard::IsTileInAMatch(TileLocation loc) const {
    const TileType type = At(loc).GetTileType();
    for (const Vec2 direction : {kRight, kDown}) {
        for (int back = kLine - 1; back >= 0; --back) {
            ColorType color;
            int dupeTally = IsDupeAt(loc) ? 1 : 0;
            if (CountMatchingTilesInDirection(loc + direction * static_cast<float>(-back), direction, type, color,
                                              dupeTally) >= kLine) {
                return dupeTally != kLine;
            }
        }
    }
    return false;
}

// The match flags that some three tiles in a line share. Most boards are settled, and end here.
int GameBoardTileBoard::TypesThatMayMatch() const {
    const auto flagsAt = [&](int n) { return GameBoardTileData::OfType(tiles[n]->types.type).matchFlags; };
    int shared = 0;
    const auto scan = [&](int start, int stride, int length) {
        int lastOne = 0;
        int lastTwo = 0;
        for (int step = 0; step < length; ++step) {
            const int flags = flagsAt(start + step * stride);
            shared |= lastTwo & flags;
            lastTwo = lastOne & flags;
            lastOne = flags;
        }
    };
    for (int row = 0; row < rows; ++row) {
        scan(row * cols, 1, cols);
    }
    for (int col = 0; col < cols; ++col) {
        scan(col, cols, rows);
    }
    return shared;
}

// In the order found. A cell may repeat.
std::vector<TileLocation> GameBoardTileBoard::FindMatchedCells(TileType type) const {
    const ColorType color = TileTypeExtension::GetColorForType(type);
    std::vector<TileLocation> matched, runs, dupeRuns;
    for (const TileLocation loc : locations) {
        const GameBoardTile& tile = At(loc);
        // A crit tile may join further lines.
        if (!GameBoardTileData::Matches(tile.GetTileType(), type) ||
            (tile.GetTileType() != TileType::Crit && ListExtension::Contains(matched, loc))) {
            continue;
        }
        runs.clear();
        dupeRuns.clear();
        for (const Vec2 direction : kDirections) {
            int dupeTally = IsDupe(tile) ? 1 : 0;
            ColorType runColor;
            const int ahead = CountMatchingTilesInDirection(loc, direction, runColor, dupeTally);
            if (runColor != color) {
                continue;
            }
            if (ahead >= kLine) {
                AddMatchingTilesInDirection(loc, direction, ahead == kLine && dupeTally >= kLine ? dupeRuns : runs);
                continue;
            }
            // Both halves count this cell.
            const int length = ahead + CountMatchingTilesInDirection(loc, -direction, runColor, dupeTally) - 1;
            if (length >= kLine && runColor == color) {
                std::vector<TileLocation>& list = length == kLine && dupeTally >= kLine ? dupeRuns : runs;
                AddMatchingTilesInDirection(loc, direction, list);
                AddMatchingTilesInDirection(loc, -direction, list);
            }
        }
        matched.insert(matched.end(), runs.begin(), runs.end());
        // Three dupes alone are no match.
        if (Count(dupeRuns) > kLine) {
            ListExtension::AddUniqueRange(matched, dupeRuns);
        }
    }
    return matched;
}

void GameBoardTileBoard::FindContiguousUnmarkedMatchesAndMakeModifications(
    TileLocation loc, std::vector<bool>& unclaimed, GameBoardTileModificationGroup& group) const {
    if (!IsValidLocation(loc) || !unclaimed[IndexOf(loc)]) {
        return;
    }
    unclaimed[IndexOf(loc)] = false;
    group.Add(std::make_shared<GameBoardTileModification>(loc));
    for (const Vec2 direction : kDirections) {
        FindContiguousUnmarkedMatchesAndMakeModifications(loc + direction, unclaimed, group);
    }
}

std::vector<ModificationGroupPtr> GameBoardTileBoard::FindMatchGroups() const {
    std::vector<ModificationGroupPtr> groups;
    const int candidates = TypesThatMayMatch();
    for (const TileType type : TileTypeExtension::kBasicTypes) {
        if ((candidates & GameBoardTileData::Flag(type)) == 0) {
            continue;
        }
        const std::vector<TileLocation> matched = FindMatchedCells(type);
        std::vector<bool> unclaimed(tiles.size());
        for (const TileLocation loc : matched) {
            unclaimed[IndexOf(loc)] = true;
        }
        for (const TileLocation loc : matched) {
            if (!unclaimed[IndexOf(loc)]) {
                continue;
            }
            GameBoardTileModificationGroup& group =
                *groups.emplace_back(std::make_shared<GameBoardTileModificationGroup>());
            FindContiguousUnmarkedMatchesAndMakeModifications(loc, unclaimed, group);
            int critTiles = 0;
            for (const ModificationPtr& mod : group.mods) {
                mod->SetIsMatchTile(true);
                const GameBoardTile& tile = At(mod->loc);
                critTiles += tile.GetTileType() == TileType::Crit && !tile.IsActionFrozen();
            }
            group.SetIsMatchGroup(TileTypeExtension::GetColorForType(type), critTiles, group.GetSize());
        }
    }
    return groups;
}

}  // namespace tsr
