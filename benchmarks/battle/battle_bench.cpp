#include <benchmark/benchmark.h>
#include <malloc.h>

#include "allocations.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

// A process loads one catalogue, so "hero" and "foe" also serve the later benchmarks that fight with the default pair.
TestBattleSetUp ThreeAgainstThree() {
    using enum ColorType;
    return {.heroes = {{"hero", 500, 10, {{Red, 16}}}, {"hero1", 500, 10, {{Blue, 16}}}, {"hero2", 500}},
            .foes = {{"foe", 500, 10, {{Green, 16}}}, {"foe1", 500, 10, {{Black, 16}}}, {"foe2", 500}}};
}

// Answers the turns of both teams.
int PlayWholeBattle(TestBattle& battle) {
    battle.Start();
    for (int move = 0; !battle.Rules().gameEnded; ++move) {
        if (move == 1000) {
            ThrowMisuse("the battle does not end");
        }
        battle.MakeBestMove();
        battle.RunUntilIdle();
    }
    return battle.Rules().totalTurnsSinceInit;
}

void WholeBattle(benchmark::State& state) {
    TestBattle battle(ThreeAgainstThree());
    double turns = 0;
    {
        AllocationReport allocations(state);
        for (auto _ : state) {
            turns += PlayWholeBattle(battle);
        }
    }
    // Each iteration is one battle, so "allocs" counts the allocations of a battle.
    state.SetItemsProcessed(state.iterations());
    state.counters["battles/s"] = {static_cast<double>(state.iterations()), benchmark::Counter::kIsRate};
    state.counters["turns"] = {turns, benchmark::Counter::kAvgIterations};
}
BENCHMARK(WholeBattle)->Unit(benchmark::kMillisecond);

// The same battles, always the first 20 of a process, so that an instruction count over them repeats: a profiler that
// dumps at each BattleFlow::Load sees one battle between each dump and the next.
void TwentyBattles(benchmark::State& state) {
    TestBattle battle(ThreeAgainstThree());
    for (auto _ : state) {
        PlayWholeBattle(battle);
    }
}
BENCHMARK(TwentyBattles)->Iterations(20)->Unit(benchmark::kMillisecond);

void EnemyChoosesItsMove(benchmark::State& state) {
    TestBattle battle(ThreeAgainstThree());
    for (auto _ : state) {
        benchmark::DoNotOptimize(battle.Rules().GetBestSwapForTeam(kEnemyTeam));
    }
}
BENCHMARK(EnemyChoosesItsMove)->Unit(benchmark::kMicrosecond);

void HeapOverManyBattles(benchmark::State& state) {
    TestBattle battle(ThreeAgainstThree());
    for (int warmUp = 0; warmUp < 100; ++warmUp) {
        PlayWholeBattle(battle);
    }
    const auto before = static_cast<double>(mallinfo2().uordblks);
    for (auto _ : state) {
        PlayWholeBattle(battle);
    }
    state.counters["bytes_grown"] = static_cast<double>(mallinfo2().uordblks) - before;
}
BENCHMARK(HeapOverManyBattles)->Iterations(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsr
