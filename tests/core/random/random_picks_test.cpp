/*
 * Checks shuffling and random picks from lists by feeding them a scripted generator instead of
 * real chance. ScriptedDraws returns chosen numbers in order and records the upper bounds, so a
 * test can fix both the result and the number of draws. Border cases such as empty lists, zero
 * weights and a draw exactly between two elements are pinned down too.
 */
#include "core/random/random_picks.h"

#include <gtest/gtest.h>

#include <span>

#include "core/random/rn_goddess.h"

namespace tsr {
namespace {

using namespace ListExtension;
using Ints = std::vector<int>;

// Gives the draws that a test chose, and notes the upper bounds that it was asked for.
struct ScriptedDraws {
    template <class T>
    T Range(T, T max) {
        bounds.push_back(static_cast<int>(max));
        return static_cast<T>(Pop(draws));
    }

    Ints draws;
    Ints bounds = {};
};

TEST(RandomPicks, ShuffleGoesFromTheBackWithOneDrawAStep) {
    // Draw 0 of 4 swaps the ends to 4 2 3 1, draw 2 of 3 leaves the 3 in place, and draw 0 of 2
    // swaps the first two to 2 4 3 1.
    ScriptedDraws rng{{0, 2, 0}};
    Ints list = {1, 2, 3, 4};
    Shuffle(std::span(list), rng);
    EXPECT_EQ(list, (Ints{2, 4, 3, 1}));
    EXPECT_EQ(rng.bounds, (Ints{4, 3, 2}));
    Shuffle(list);
    EXPECT_TRUE(std::ranges::is_permutation(list, Ints{1, 2, 3, 4}));
}

TEST(RandomPicks, APickWithATestGoesRoundOnce) {
    const Ints list = {1, 2, 3, 4};
    // The draw is the starting index. The test then sees each element once, wrapping round after
    // the 4, and the default 0 comes back as it accepts none.
    ScriptedDraws rng{{2}};
    Ints offered;
    EXPECT_EQ(GetRandom(list, rng, [&](int n) { return offered.push_back(n), false; }), 0);
    EXPECT_EQ(offered, (Ints{3, 4, 1, 2}));
    EXPECT_EQ(GetRandom(list, [](int n) { return n == 2; }), 2);
}

TEST(RandomPicks, AnEmptyListStillCostsADraw) {
    // The three calls on the empty list must use up the first three numbers. Otherwise the last
    // pick would not get the 1 that selects the 6.
    ScriptedDraws rng{{-1, 0, -1, 1}};
    Ints list;
    EXPECT_EQ(GetRandom(list, rng) + GetRandom(list, rng, [](int) { return true; }) + GetRandomAndRemove(list, rng), 0);
    EXPECT_THROW(GetRandom(list, true), Misuse);
    list = {5, 6, 7};
    EXPECT_EQ(GetRandomAndRemove(list, rng), 6);
    EXPECT_EQ(list, (Ints{5, 7}));
}

TEST(RandomPicks, ADrawOnABorderGoesToTheLaterElementForIntsAndTheEarlierForFloats) {
    const Ints list = {2, 3};
    // The weights 2 and 3 add up to 5 and meet at 2. Integers give the first element the draws 0
    // and 1 only; floats still count 2 as its own.
    ScriptedDraws rng{{2, 2}};
    EXPECT_EQ(GetRandomWeighted(list, rng, [](int n) { return n; }), 3);
    EXPECT_EQ(GetRandomWeighted(list, rng, [](int n) { return n * 1.0f; }), 2);
    EXPECT_EQ(rng.bounds, (Ints{5, 5}));
}

TEST(RandomPicks, WeightsThatAreAllZeroDependOnTheGenerator) {
    const Ints list = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto nothing = [](int) { return 0; };
    // With zero weights the overloads differ: integers without a generator find nothing, while
    // floats, or integers with the shared service, give the first element.
    EXPECT_EQ(GetRandomWeighted(list, nothing), 0);
    EXPECT_EQ(GetRandomWeighted(list, [](int) { return 0.0f; }), 1);
    EXPECT_EQ(ListExtensions::GetRandomWeighted(list, RNGoddess::RNG(), nothing), 1);
}

}  // namespace
}  // namespace tsr
