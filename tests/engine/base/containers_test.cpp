/*
 * Checks the ordered containers and the stable sort against plain standard ones over seeded random
 * input, so a failure repeats, and the number and color conversions at their edges.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ordered_set.h"
#include "engine/base/sort.h"

namespace tsr {
namespace {

TEST(OrderedMap, AgreesWithAPlainListOverRandomEdits) {
    std::mt19937 random(1);
    OrderedMap<std::string, int> map;
    OrderedSet<std::string> set;
    std::vector<std::pair<std::string, int>> model;
    for (int step = 0; step < 3000; ++step) {
        // Sixty keys over 3000 steps make both hits and misses common.
        const std::string key = std::to_string(random() % 60);
        const auto known = std::ranges::find(model, key, [](const auto& entry) { return entry.first; });
        ASSERT_EQ(map.GetOr(key, -1), known == model.end() ? -1 : known->second);
        if (random() % 3 == 0) {
            // Must come before the erase below, which would leave the iterator "known" invalid.
            ASSERT_EQ(map.Remove(key), known != model.end());
            set.Remove(key);
            std::erase_if(model, [&](const auto& entry) { return entry.first == key; });
        } else {
            // A new key goes to the end, while a known one keeps its place and only changes its
            // value; the list below does the same.
            map[key] = step;
            ASSERT_EQ(set.Add(key), known == model.end());
            (known == model.end() ? model.emplace_back(key, 0) : *known).second = step;
        }
        ASSERT_TRUE(std::ranges::equal(map, model));
    }
    EXPECT_EQ(set.Items(), map.Keys());
    EXPECT_THROW(map.At("absent"), Misuse);
}

TEST(StableSort, KeepsTiesInOrderAndSurvivesNonsense) {
    std::mt19937 random(2);
    for (int size : {0, 1, 2, 3, 17, 100}) {
        std::vector<std::pair<unsigned, int>> list;
        for (int i = 0; i < size; ++i) {
            // The second number is the starting index, so sorting whole pairs gives exactly the
            // order that a stable sort by the first number must give.
            list.emplace_back(random() % 5, i);
        }
        auto expected = list;
        std::ranges::sort(expected);
        StableSortBy(list, &std::pair<unsigned, int>::first);
        EXPECT_EQ(list, expected);

        // This comparison contradicts itself from call to call. The order may then be anything,
        // but no element may be lost or doubled.
        StableSort(list, [&](auto&, auto&) { return random() % 2 == 0; });
        EXPECT_TRUE(std::ranges::is_permutation(list, expected));
    }
}

TEST(Math, FloatToIntegerIsDefinedEverywhere) {
    EXPECT_EQ(TruncateToInt(-2.9f), -2);
    // This is 2^31, one past INT_MAX, where a plain cast would be undefined; it is clamped
    // instead.
    EXPECT_EQ(TruncateToInt(2147483648.f), INT_MAX);
    EXPECT_EQ(TruncateToInt(-INFINITY), INT_MIN);
    EXPECT_EQ(TruncateToInt(NAN), 0);
    // Ties go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(RoundHalfEvenToInt(2.5f), 2);
    EXPECT_EQ(RoundHalfEvenToInt(3.5f), 4);
}

TEST(Color, ParsesHexOfEachLength) {
    // Each short digit is doubled, f80 to FF 88 00, and the missing alpha becomes FF.
    EXPECT_EQ(Deref(Color::Parse("#f80")).ToRgba(), 0xFF8800FFu);
    EXPECT_EQ(Deref(Color::Parse("#12345678")).ToRgba(), 0x12345678u);
    for (const char* bad : {"", "f80", "#12345", "#12345g"}) {
        EXPECT_FALSE(Color::Parse(bad)) << bad;
    }
}

}  // namespace
}  // namespace tsr
