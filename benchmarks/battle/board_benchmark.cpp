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
            benchmark::DoNotOptimize(grid.DoesSwapResultInAMatch(loc, loc.Right()));
            benchmark::DoNotOptimize(grid.DoesSwapResultInAMatch(loc, loc.Down()));
        }
    }
}
BENCHMARK(EverySwapOfABoard);

}  // namespace

}  // namespace tsr
