/*
 * Times what a save costs, split between the main thread, which hashes the record and writes its
 * JSON, and the worker, which encodes that text. The benchmarks draw on one shared record of 1,200
 * heroes, built at first use, before any timed loop. SaveEncodeBare runs compression, digest and
 * cipher alone, as the measure for SaveEncode.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "comics/comic_progress_data.h"
#include "core/reflection/fast_state_hasher.h"
#include "engine/crypto/cipher.h"
#include "engine/crypto/digest.h"
#include "engine/files/compression.h"
#include "heroes/progress/character_progress_data.h"
#include "save/file/save_file_format.h"
#include "save/file/save_game.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// A veteran's record: some 500 KB of JSON.
const PlayerData& LargeRecord() {
    // The record is filled in place in a static and handed on by reference. Without the written
    // return type the lambda would return a copy.
    static const PlayerData& record = []() -> PlayerData& {
        static PlayerData made;
        for (int i = 1; i <= 1200; ++i) {
            const auto hero = std::make_shared<CharacterProgressData>();
            hero->identifier = HString::Create(fmt::format("Hero_{}", i));
            hero->xpAwarded = i * 7919;
            // Levels run from 0 to 449 and start over: hero 449 has 449, hero 450 has 0, hero
            // 1,200 has 300.
            hero->effectiveLevel = hero->xpLevel = i % 450;
            // The times lie 86,413 seconds apart, a little over a day. The product reaches about
            // 104 million at hero 1,200, well within an int.
            hero->lastAwardedXPAt = DateTime::FromUnixSeconds(1'700'000'000 + i * 86'413);
            hero->abilitySlotUpgradeLevels = {i % 20, i % 15, i % 5};
            made.characterData.Add(hero->identifier.ToString(), hero);
        }
        return made;
    }();
    return record;
}

SaveGameConfiguration RandomKey() {
    return {.relativeFilename = {},
            .title = {},
            .subtitle = {},
            .details = {},
            .encryptionKey = SecureRandomBytes(kAesKeySize)};
}

// The main thread's share of a save.
void SaveSerialize(benchmark::State& state) {
    const PlayerData& record = LargeRecord();
    size_t size = 0;
    for (auto _ : state) {
        size = ToJsonText(record, SaveGame::kWriteOptions).size();
    }
    state.counters["json_bytes"] = static_cast<double>(size);
}
BENCHMARK(SaveSerialize);

// All that a save of so many heroes holds the main thread for: 3 ms at most for 300, and in proportion beyond.
void SaveOnMainThread(benchmark::State& state) {
    PlayerData record;
    for (int id = 1; id <= state.range(0); ++id) {
        const auto comic = std::make_shared<ComicProgressDataCharacter>();
        comic->instanceID = id;
        // The remainder keeps the index in range however many comics are asked for: with 1,200
        // heroes, comic 1,200 takes index 0 and comic 1,201 index 1.
        comic->progressData = LargeRecord().characterData.PairAt(id % LargeRecord().characterData.Count()).value;
        record.comicProgressData.Add(PlayerData::InstanceIDToHString(id), comic);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(FastStateHasher::GetStateHash(record));
        benchmark::DoNotOptimize(ToJsonText(record, SaveGame::kWriteOptions));
    }
}
BENCHMARK(SaveOnMainThread)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// The worker's share. It should stay within 1.3 times SaveEncodeBare.
void SaveEncode(benchmark::State& state) {
    const std::string json = ToJsonText(LargeRecord(), SaveGame::kWriteOptions);
    const SaveGameConfiguration configuration = RandomKey();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFileFormat::Encode(json, configuration));
    }
}
BENCHMARK(SaveEncode);

// Key and nonce are made before the loop, so their making is not timed; the body is deflated anew
// each round.
void SaveEncodeBare(benchmark::State& state) {
    const std::string json = ToJsonText(LargeRecord(), SaveGame::kWriteOptions);
    const Bytes key = SecureRandomBytes(kAesKeySize);
    const Bytes nonce = SecureRandomBytes(kAesBlockSize);
    for (auto _ : state) {
        Bytes body = Deflate(AsBytes(json), 1);
        benchmark::DoNotOptimize(Sha512(body));
        AesEncrypt(body, key, nonce);
    }
}
BENCHMARK(SaveEncodeBare);

}  // namespace
}  // namespace tsr
