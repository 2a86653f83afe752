#include <benchmark/benchmark.h>

#include "engine/templates/templates.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

// A popup with 82 rows of six nodes each.
constexpr std::string_view kPopup = R"(
extends: shared/popup
title: Rewards
close: [Play, AnimOut]
children:
  - use: shared/list
    children:
      - {repeat: 82, use: shared/row, icon: star, text: Tier $n, detail: Win battle $n, value: "{n}00"}
)";

// Makes a template's copy, with its hooks. Destroying it is not timed.
void InstantiateTemplate(benchmark::State& state) {
    TestEngine engine;
    const SceneObject& prototype = Templates::FromText(kPopup);
    state.counters["nodes"] = Count(prototype.GetComponentsInChildren<Transform>(Inactive::Include));
    for ([[maybe_unused]] auto _ : state) {
        SceneObject& copy = Instantiate(prototype);
        state.PauseTiming();
        DestroyImmediate(&copy);
        engine.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMillisecond);

// Parses and builds the same template, which a launch does once.
void LoadTemplate(benchmark::State& state) {
    TestEngine engine;
    for ([[maybe_unused]] auto _ : state) {
        DestroyImmediate(&Templates::FromText(kPopup));
        engine.Step();
    }
}
BENCHMARK(LoadTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsr
