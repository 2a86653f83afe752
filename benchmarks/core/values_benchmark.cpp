/*
 * Times two small services that are called often: an event sent to eight listeners, and a
 * formatted text that the string cache already holds.
 */
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "core/events/event_dispatcher.h"
#include "core/text/string_cache.h"

namespace tsr {
namespace {

void DispatchEventToEightListeners(benchmark::State& state) {
    constexpr std::string_view kEvent = "SCRIPT_OnBenchmarkedEvent";
    int total = 0;
    const EventDispatcher::Callback listener = [&](EventArgs args) { total += args[0].Get<int>(); };
    for (int i = 0; i < 8; ++i) {
        EventDispatcher::Subscribe(kEvent, listener);
    }
    {
        const AllocationReport allocations(state);
        for (auto _ : state) {
            EventDispatcher::Invoke(kEvent, {1, true});
        }
    }
    benchmark::DoNotOptimize(total);
    // One removal for each subscription. The listener refers to the local total, so none may stay
    // subscribed after the return.
    for (int i = 0; i < 8; ++i) {
        EventDispatcher::UnSubscribe(kEvent, listener);
    }
}
BENCHMARK(DispatchEventToEightListeners);

void CachedCounterText(benchmark::State& state) {
    const auto text = [] {
        return &StringCache::Format("{0} points left in this round", StringCache::GetIntFormatted(1234567));
    };
    // The first call makes the texts, so the loop meets only ones already cached.
    text();
    const AllocationReport allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(text());
    }
}
BENCHMARK(CachedCounterText);

}  // namespace
}  // namespace tsr
