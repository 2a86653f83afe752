/*
 * Checks the hashed string ids, the cache that turns them back into text, and the hash that
 * combines integers. An id can be computed without the cache, but its text can be read only after
 * the cache has learned it. The tests pin exact hash values and cover two texts that share a hash.
 */
#include "core/ids/hstring.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/ids/global_string_cache.h"
#include "core/ids/hash_code.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

TEST(HString, HashesTheUtf16UnitsOfItsText) {
    const struct {
        const char* text;
        int id;
    } cases[] = {
        {"", 0},
        {"a", -842352707},
        {"ab", 938310215},
        {"abc", -320589142},
        {"DefaultList", -988261035},
        {"_Tier_%2d", -1762209379},
        {"é€😀", 1222795806},
    };
    // The last text is nine bytes of UTF-8 but four UTF-16 units, as the emoji takes a surrogate
    // pair. Hashing its bytes would give another id.
    for (const auto& c : cases) {
        EXPECT_EQ(HString(c.text).ID, c.id) << c.text;
    }
}

TEST(HString, HasATextOnlyWhileItIsCached) {
    const HString id("Ember");
    // Constructing an id does not cache its text. An unknown text reads as empty, yet Equals("")
    // is false, so the two cases stay apart.
    EXPECT_EQ(id.ToString(), "");
    EXPECT_FALSE(id.Equals("Ember"));
    EXPECT_FALSE(id.Equals(""));

    EXPECT_EQ(HString::CreateList({"Ember", "", "Ember"}), (std::vector{id, HString::Empty, id}));
    // The repeated text shares one entry and the empty text takes none.
    EXPECT_EQ(GlobalStringCache::Instance().stringData.Count(), 1);
    EXPECT_EQ(fmt::format("{}!", id), "Ember!");
    EXPECT_TRUE(id.Equals("Ember"));

    HString::DeleteFromCache("Ember");
    EXPECT_EQ(id.ToString(), "");
}

TEST(GlobalStringCache, TheFirstOfTwoCollidingTextsStays) {
    GlobalStringCache cache;
    const HString first = cache.Add("bxC");
    ExpectError collision(
        fmt::format("String cache hash collision between 'cxb' and 'bxC' - both have hash {}", first.ID));
    // The second text gets the same id, but the cache logs the clash and keeps the first text.
    EXPECT_EQ(cache.Add("cxb"), first);
    EXPECT_EQ(cache.Get(first), "bxC");
}

TEST(GlobalStringCache, SeedingOverridesTheTierLabelButNothingGivesIdZeroAText) {
    GlobalStringCache cache;
    cache.Add("_Tier_%2d");
    cache.Add("nothing", 0);
    // Seeding replaces the label under the id that the old label hashes to, and adds
    // "DefaultList". Id 0 stays without text even though one was added for it explicitly.
    cache.Seed();
    EXPECT_EQ(cache.Get(-1762209379), "_Tier_{0:D2}");
    EXPECT_EQ(cache.Get(-988261035), "DefaultList");
    EXPECT_EQ(cache.Get(0), "");
}

TEST(HashCode, MatchesThePublishedMurmurVectors) {
    EXPECT_EQ(HashCode::Combine(0), 0x2362F9DE);
    EXPECT_EQ(HashCode::Combine(-1), 0x76293B50);
    // This value is above the largest int, so the cast brings it to the signed form that Combine
    // returns.
    EXPECT_EQ(HashCode::Combine(0x87654321u), static_cast<int>(0xF55B516Bu));
}

}  // namespace
}  // namespace tsr
