/*
 * Hashes a default record and compares it with fresh records that each went through one case's
 * change, expecting a different hash exactly when the change counts. The type registrations tell
 * the hasher which fields to read and which to leave out. The record type is preloaded before the
 * first hash is taken.
 */
#include "core/reflection/fast_state_hasher.h"

#include <gtest/gtest.h>

#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"

namespace tsr {
namespace {

struct Trophy {
    virtual ~Trophy() = default;
    int rank = 1;
};
// Adds no field, so at equal rank nothing but the class itself can tell it from a Trophy.
struct GoldTrophy : Trophy {};

struct Progress {
    // Going from 0 to -1 flips all 64 bits; folding the two halves together with xor would cancel
    // them out and miss the change.
    int64_t coins = 0;
    // Moving to {{}, {1, 2}} keeps the items 1, 2 in the same order, so the list lengths must
    // enter the hash too.
    std::vector<std::vector<int>> teams = {{1}, {2}};
    SerializableDictionary<HString, std::shared_ptr<Trophy>> trophies = {{HString("a"), std::make_shared<Trophy>()}};
    std::optional<int> seed;
    int saveCounter = 0;
    int cache = 0;
};

TSR_TYPE(Trophy) {
    TSR_FIELD(rank);
}
TSR_TYPE(GoldTrophy, Trophy) {}
TSR_TYPE(Progress) {
    TSR_FIELD(coins);
    TSR_FIELD(teams);
    TSR_FIELD(trophies);
    TSR_FIELD(seed);
    TSR_FIELD(saveCounter).NotHashed();
    TSR_FIELD(cache).NotStored();
}

TEST(FastStateHasher, ChangesExactlyWhenWhatIsSavedDoes) {
    const struct {
        const char* why;
        void (*change)(Progress&);
        bool counts;
    } cases[] = {
        {"another object of equal content", [](Progress&) {}, false},
        {"ignored members", [](Progress& p) { p.saveCounter = p.cache = 1; }, false},
        {"both halves of a number", [](Progress& p) { p.coins = -1; }, true},
        {"an item moves to the next list", [](Progress& p) { p.teams = {{}, {1, 2}}; }, true},
        {"inside a nested record", [](Progress& p) { p.trophies[HString("a")]->rank = 2; }, true},
        {"a record's class", [](Progress& p) { p.trophies.PairAt(0).value = std::make_shared<GoldTrophy>(); }, true},
        {"a key", [](Progress& p) { p.trophies = {{HString("b"), std::make_shared<Trophy>()}}; }, true},
        {"zero in place of nothing", [](Progress& p) { p.seed = 0; }, true},
    };
    FastStateHasher::Preload<Progress>();
    const Progress original;
    for (const auto& c : cases) {
        Progress changed;
        c.change(changed);
        EXPECT_EQ(FastStateHasher::GetStateHash(&changed) != FastStateHasher::GetStateHash(original), c.counts)
            << c.why;
    }
    EXPECT_EQ(FastStateHasher::GetStateHash(static_cast<Progress*>(nullptr)), 0);
}

}  // namespace
}  // namespace tsr
