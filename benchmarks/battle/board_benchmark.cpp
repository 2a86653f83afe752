/*
 * Times the match search on one fixed 8 by 8 board: a full pass for match groups, a test of every
 * swap, and the swap answers asked for again after a tile changed. Each benchmark makes its grid
 * before its allocation report, so the report doesn't span the set-up.
 */
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "support/test_grid.h"

namespace tsr {

namespace {

constexpr char kSettled[] = "RRBGPKWT/BGRPKWTR/GPKW*RBG/KWTRBGPK/TRBGPKWT/BBPKWTRB/PKWTRBGP/WTRBGPKW";

void MatchPassOverASettledBoard(benchmark::State& state) {
    const GameBoardTileBoard grid = MakeGrid(kSettled);
    const AllocationReport allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.FindMatchGroups());
    }
}
BENCHMARK(MatchPassOverASettledBoard);

void EverySwapOfABoard(benchmark::State& state) {
    const GameBoardTileBoard grid = MakeGrid(kSettled);
    const AllocationReport allocations(state);
    for (auto _ : state) {
        for (const TileLocation loc : grid.Locations()) {
            // Right and down are enough: a swap to the left or up is the same pair seen from its
            // other tile.
            benchmark::DoNotOptimize(grid.DoesSwapResultInAMatch(loc, loc.Right()));
            benchmark::DoNotOptimize(grid.DoesSwapResultInAMatch(loc, loc.Down()));
        }
    }
}
BENCHMARK(EverySwapOfABoard);

// The answers for every swap after one tile changed, as the rules ask for them after each move.
void EverySwapAfterAChange(benchmark::State& state) {
    GameBoardTileBoard grid = MakeGrid(kSettled);
    const AllocationReport allocations(state);
    const TileLocation loc{3, 4};
    for (auto _ : state) {
        GameBoardTile& tile = grid.At(loc);
        // Red and Blue alternate, so the tile really differs on each iteration.
        tile.SetType(tile.GetTileType() == TileType::Red ? TileType::Blue : TileType::Red);
        benchmark::DoNotOptimize(grid.EverySwap().All().data());
    }
}
BENCHMARK(EverySwapAfterAChange);

}  // namespace

}  // namespace tsr
