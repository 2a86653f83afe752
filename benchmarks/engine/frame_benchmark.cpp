/*
 * Times an engine step in which nothing happens, to show what objects and waiting routines cost by
 * merely being there.
 */
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

struct Idler : Component {
    // About 30 years, so the wait doesn't end during a run.
    Routine Sleep() { co_await WaitSeconds(1e9f); }
    Routine Watch() {
        co_await WaitUntil([this] { return woken; });
    }
    Routine Tick() {
        while (!woken) {
            co_await NextFrame();
        }
    }

    // Stays false throughout, which keeps Watch and Tick waiting.
    bool woken = false;
};

// 5,000 objects with a component each, and 200 routines that wait for a time, a condition or the next frame.
void IdleFrame(benchmark::State& state) {
    constexpr Routine (Idler::* kRoutines[])() = {&Idler::Sleep, &Idler::Watch, &Idler::Tick};
    TestEngine engine;
    Transform* group = nullptr;
    for (int i = 0; i < 5000; ++i) {
        // Makes 200 groups of a parent and 24 children. The parents are 25 apart, so i % 3 still
        // takes the three routines in turn: 0, 25 and 50 give 0, 1 and 2.
        const bool startsGroup = i % 25 == 0;
        Idler& idler = SceneObject::Create("item", startsGroup ? nullptr : group).AddComponent<Idler>();
        if (startsGroup) {
            group = &idler.GetTransform();
            idler.StartRoutine((idler.*kRoutines[i % 3])());
        }
    }
    engine.Step(10);

    const AllocationReport allocations(state);
    for (auto _ : state) {
        Engine::Step();
    }
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsr
