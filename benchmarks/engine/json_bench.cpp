/*
 * Times JSON on a large made-up roster: a bare parse by nlohmann::json, a read into typed entries,
 * and a write from them. The TSR_TYPE block ties each field of RosterEntry to its JSON key, and
 * the typed read and write both depend on it. Both reading benchmarks parse the same text, made
 * before the loop, so their times can be compared directly.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/base/ordered_map.h"
#include "engine/json/serializer.h"
#include "engine/reflect/describe.h"

namespace tsr {
namespace {

enum class Tier { Common, Rare, Legendary };
TSR_ENUM(Tier, Common, Rare, Legendary);

// Shaped like an entry of a saved roster.
struct RosterEntry {
    std::string identifier;
    int64_t instanceId = 0;
    int level = 0;
    int experience = 0;
    float healthFraction = 0;
    bool isFavourite = false;
    Tier tier = Tier::Common;
    std::vector<int> abilityLevels;
    OrderedMap<std::string, int> counters;
};
// The keys are the names in the text and differ from the fields: instanceId is stored as
// InstanceID.
TSR_TYPE(RosterEntry) {
    TSR_FIELD(identifier).Key("Identifier");
    TSR_FIELD(instanceId).Key("InstanceID");
    TSR_FIELD(level).Key("Level");
    TSR_FIELD(experience).Key("Experience");
    TSR_FIELD(healthFraction).Key("HealthFraction");
    TSR_FIELD(isFavourite).Key("IsFavourite");
    TSR_FIELD(tier).Key("Tier").With(EnumConverter());
    TSR_FIELD(abilityLevels).Key("AbilityLevels");
    TSR_FIELD(counters).Key("Counters");
}

// A little over 500 KB of JSON.
std::vector<RosterEntry> LargeRoster() {
    std::vector<RosterEntry> roster;
    for (int i = 0; i < 2450; ++i) {
        // The values follow from i alone, so every run gets the same text. The instance ids are
        // too large for 32 bits, and i % 3 stays within the three tiers. Entry 100 has level 101,
        // experience 3700 and tier Rare.
        roster.push_back({.identifier = fmt::format("Hero_Of_The_Realm_{}", i),
                          .instanceId = 5'000'000'000 + i,
                          .level = 1 + i % 450,
                          .experience = i * 37,
                          .healthFraction = static_cast<float>(i % 97) / 97,
                          .isFavourite = i % 3 == 0,
                          .tier = static_cast<Tier>(i % 3),
                          .abilityLevels = {i % 5, i % 4, 5},
                          .counters = {{"Battles", i}, {"Wins", i / 2}}});
    }
    return roster;
}

void CountBytes(benchmark::State& state, const std::string& text) {
    // A KB here is 1000 bytes, not 1024.
    state.counters["KB"] = static_cast<double>(text.size()) / 1000;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The yardstick for JsonTypedRead, which may take twice as long.
void JsonBareParse(benchmark::State& state) {
    const std::string text = ToJsonText(LargeRoster());
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    CountBytes(state, text);
}
BENCHMARK(JsonBareParse)->Unit(benchmark::kMillisecond);

void JsonTypedRead(benchmark::State& state) {
    const std::string text = ToJsonText(LargeRoster());
    for (auto _ : state) {
        benchmark::DoNotOptimize(FromJsonText<std::vector<RosterEntry>>(text));
    }
    CountBytes(state, text);
}
BENCHMARK(JsonTypedRead)->Unit(benchmark::kMillisecond);

// Must stay within 3 ms.
void JsonTypedWrite(benchmark::State& state) {
    const std::vector<RosterEntry> roster = LargeRoster();
    // Kept outside the loop because its size is needed afterwards. Each pass writes the same
    // roster, so the last text stands for them all.
    std::string text;
    for (auto _ : state) {
        // With defaults omitted the text is shorter than the one the reading benchmarks use, so
        // compare their KB counters before their times.
        text = ToJsonText(roster, {.omitDefaults = true});
    }
    CountBytes(state, text);
}
BENCHMARK(JsonTypedWrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsr
