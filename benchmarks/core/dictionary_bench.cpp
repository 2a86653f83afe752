/*
 * Times look-ups in SerializableDictionary against std::unordered_map, with the same keys in the
 * same order, and a walk over the whole dictionary. The two look-up benchmarks fill their tables
 * and hand LookUpEach a small function that finds one key, so the timed loop is shared. The tables
 * are filled before the allocation report starts.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <unordered_map>

#include "allocations.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"

namespace tsr {
namespace {

template <class Key>
std::vector<Key> ContentKeys(int64_t count) {
    std::vector<Key> keys;
    for (int64_t i = 0; i < count; ++i) {
        // The keys are distinct but share a long beginning: i = 35 gives Mission_Chapter2_Node3.
        keys.emplace_back(fmt::format("Mission_Chapter{}_Node{}", i / 16, i % 16));
    }
    return keys;
}

template <class Key, class Find>
void LookUpEach(benchmark::State& state, std::vector<Key> keys, Find find) {
    // The keys are a copy, free to be shuffled. The fixed seed gives both tables the same order,
    // which no longer follows that of insertion.
    std::ranges::shuffle(keys, std::mt19937(1));
    AllocationReport allocations(state);
    for (auto _ : state) {
        for (const Key& key : keys) {
            benchmark::DoNotOptimize(find(key));
        }
    }
    state.SetItemsProcessed(state.iterations() * std::ssize(keys));
}

template <class Key>
void DictionaryLookUp(benchmark::State& state) {
    const auto keys = ContentKeys<Key>(state.range());
    SerializableDictionary<Key, int> table;
    for (const Key& key : keys) {
        table.Add(key, 1);
    }
    LookUpEach(state, keys, [&](const Key& key) { return table[key]; });
}

// The yardstick: a dictionary look-up should take at most one and a half times this.
template <class Key>
void UnorderedMapLookUp(benchmark::State& state) {
    const auto keys = ContentKeys<Key>(state.range());
    std::unordered_map<Key, int> table;
    for (const Key& key : keys) {
        table.emplace(key, 1);
    }
    // The result of find needs no check, as each key looked up was added above.
    LookUpEach(state, keys, [&](const Key& key) { return table.find(key)->second; });
}

void DictionaryWalk(benchmark::State& state) {
    SerializableDictionary<std::string, int> table;
    for (const std::string& key : ContentKeys<std::string>(state.range())) {
        table.Add(key, 1);
    }
    AllocationReport allocations(state);
    for (auto _ : state) {
        size_t sum = 0;
        for (const auto& [key, value] : table) {
            // Uses both the key and the value, so that the walk has to read each entry.
            sum += key.size() + value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}

BENCHMARK(DictionaryLookUp<HString>)->Arg(64)->Arg(4096);
BENCHMARK(UnorderedMapLookUp<HString>)->Arg(64)->Arg(4096);
BENCHMARK(DictionaryLookUp<std::string>)->Arg(64)->Arg(4096);
BENCHMARK(UnorderedMapLookUp<std::string>)->Arg(64)->Arg(4096);
BENCHMARK(DictionaryWalk)->Arg(4096);

}  // namespace
}  // namespace tsr
