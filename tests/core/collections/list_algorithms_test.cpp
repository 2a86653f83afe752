/*
 * Checks set comparison, shuffling, and list equality together with its hash, on small integer
 * collections. The set table derives four expected answers from two flags, the shuffle is seeded
 * so that its run can be repeated, and the hash is compared before and after a swap that makes two
 * lists equal.
 */
#include "core/collections/list_algorithms.h"

#include <gtest/gtest.h>

#include <set>

#include "core/collections/compare_sets.h"
#include "engine/base/ordered_set.h"

namespace tsr {
namespace {

TEST(CompareSets, ComparesWhateverTheOrder) {
    using enum CompareTypeSet;
    const struct {
        OrderedSet<int> left, right;
        bool equal, overlap;
    } cases[] = {
        {{}, {}, true, false},      {{1, 2}, {2, 1}, true, true}, {{1, 2}, {2, 3}, false, true},
        {{1}, {1, 2}, false, true}, {{1}, {2}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareTypeExtension::CompareSets(Equals, c.left, c.right), c.equal);
        EXPECT_EQ(CompareTypeExtension::CompareSets(NotEquals, c.left, c.right), !c.equal);
        // Contains asks for a shared element, not for a subset: {1, 2} and {2, 3} pass because of
        // 2.
        EXPECT_EQ(CompareTypeExtension::CompareSets(CompareTypeSet::Contains, c.left, c.right), c.overlap);
        EXPECT_EQ(CompareTypeExtension::CompareSets(Disjoint, c.left, c.right), !c.overlap);
    }
}

TEST(ListAlgorithms, AShuffleOfThreeReachesEveryOrder) {
    Random::SeedStreams(1);
    std::set<std::string> orders;
    for (int i = 0; i < 200; ++i) {
        std::vector list = {1, 2, 3};
        orders.insert(KelmUtilities::ArrayToString(Algorithm::RandomShuffle(list)));
    }
    // Three elements have 3! = 6 orders. The set sorts their texts, so the unshuffled order comes
    // first.
    EXPECT_EQ(orders.size(), 6u);
    EXPECT_EQ(*orders.begin(), "[1, 2, 3]");
}

TEST(ListAlgorithms, ContentEqualityAndHashAgree) {
    // Takes a pointer so that an absent list can be hashed too; its hash must differ from that of
    // an empty list.
    const auto hashOf = [](const std::vector<int>* list) {
        HashCode hash;
        ListUtils::AddContentToHash(hash, list);
        return hash.ToHashCode();
    };
    const std::vector<int> ordered = {1, 2}, empty, *absent = nullptr;
    std::vector list = {2, 1};
    EXPECT_FALSE(ListUtils::SemanticEquals(list, ordered));
    EXPECT_NE(hashOf(&list), hashOf(&ordered));
    Algorithm::Swap(list, 0, 1);
    EXPECT_TRUE(ListUtils::SemanticEquals(list, ordered));
    EXPECT_EQ(hashOf(&list), hashOf(&ordered));
    EXPECT_FALSE(ListUtils::SemanticEquals(absent, &empty));
    EXPECT_NE(hashOf(absent), hashOf(&empty));
    EXPECT_THROW(Algorithm::Swap(list, 0, 2), Misuse);
}

}  // namespace
}  // namespace tsr
