/*
 * Pins down how the list, map and set helpers treat the edges of their input: bad indexes, empty
 * or absent lists, missing elements, duplicates and ties. Similar helpers differ in whether they
 * clamp, fall back to a default or throw, so the tests put them side by side on the same data.
 * Edits run from a table in which each case gets a fresh list, and the remaining tests use short
 * literal lists whose results can be worked out by hand.
 */
#include "core/collections/lists.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "core/collections/list_numbers.h"
#include "core/collections/list_text.h"
#include "core/collections/maps.h"
#include "engine/base/ordered_map.h"

namespace tsr {
namespace {

using namespace ListExtension;
using Ints = std::vector<int>;

TEST(Lists, EachReadForgivesABadIndexInItsOwnWay) {
    const Ints list = {10, 20, 30};
    // The list holds no 7, so orSeven equal to 7 also marks the index as out of range.
    const struct {
        int index, nearest, orSeven;
    } cases[] = {{-5, 10, 7}, {0, 10, 10}, {2, 30, 30}, {3, 30, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SafeGet(list, c.index, false), c.nearest);
        EXPECT_EQ(ClampedGet(list, c.index), c.nearest);
        EXPECT_EQ(ListExtensions::ClampedGet(list, c.index), c.nearest);
        EXPECT_EQ(SafeGet(list, c.index, 7, false), c.orSeven);
        int result = 99;
        EXPECT_EQ(TryGet(list, c.index, result), c.orSeven != 7);
        // A failed TryGet overwrites the caller's 99 with 0 and does not leave it as it was.
        EXPECT_EQ(result, c.orSeven == 7 ? 0 : c.orSeven);
    }
    EXPECT_THROW(SafeGet(list, 3, true), Misuse);
    EXPECT_EQ(CycledGet(list, 4), 20);
    // The remainder keeps the sign of the index: -3 % 3 is 0 and reads 10, but -1 % 3 is -1 and
    // throws. Only negative multiples of the length wrap.
    EXPECT_EQ(CycledGet(list, -3), 10);
    EXPECT_THROW(CycledGet(list, -1), Misuse);
    // Row and column are clamped separately: row 9 becomes 1, then column 9 becomes 1 within {2,
    // 3}.
    EXPECT_EQ(ClampedGet(std::vector<Ints>{{1}, {2, 3}}, 9, 9), 3);
    EXPECT_EQ(GetReverseIndex(list, 0), 2);
    EXPECT_EQ(GetReverseIndex(list, 9), 0);
}

TEST(Lists, AnEmptyListGivesDefaultOrThrows) {
    Ints empty;
    // Each of these gives 0 for an empty list. ListExtensions::ClampedGet, Back and PopBack below
    // are the strict counterparts that throw.
    EXPECT_EQ(Front(empty) + LastOrDefault(empty) + Pop(empty) + End(empty) + ArrayExtension::ClampedGet(empty, 1), 0);
    EXPECT_EQ(SafeCycledGet(empty, 1, 7, false), 7);
    int kept = 5;
    EXPECT_FALSE(PopFrontIfSetAndResetIfEmpty(empty, kept));
    EXPECT_EQ(kept, 5);
    EXPECT_THROW(ListExtensions::ClampedGet(empty, 0), Misuse);
    EXPECT_THROW(Back(empty), Misuse);
    EXPECT_THROW(PopBack(empty), Misuse);
    EXPECT_THROW(CycledGet(empty, 1), Misuse);
    EXPECT_THROW(SafeCycledGet(&empty, 1, 7, true), Misuse);
}

TEST(Lists, EditsLeaveTheExpectedOrder) {
    // The edits start from {1, 2, 1, 3, 2}. Override may write at index 5, one past the end, but
    // not at 6, while SwapOrAdd fills the skipped slot 5 with 0. Resize calls its generator for
    // each new slot, giving 7 and 8, whereas CreateFixedList calls it once and repeats the 7. The
    // bad edits must throw before they change the list.
    const struct {
        const char* why;
        void (*edit)(Ints&);
        Ints after;
    } cases[] = {
        {"last fills the gap", [](Ints& l) { RemoveAtPushBack(l, 1); }, {1, 2, 1, 3}},
        {"last occurrences survive", [](Ints& l) { RemoveDuplicateValues(l); }, {1, 3, 2}},
        {"numbers shrink too", [](Ints& l) { RemoveAndResize(l, 0); }, {2, 1, 3, 2}},
        {"paste onto itself", [](Ints& l) { Paste(l, l); }, {1, 2, 1, 3, 2}},
        {"override appends", [](Ints& l) { Override(l, 5, 9); }, {1, 2, 1, 3, 2, 9}},
        {"padding", [](Ints& l) { SwapOrAdd(l, 6, 9); }, {1, 2, 1, 3, 2, 0, 9}},
        {"first match replaced", [](Ints& l) { AddOrReplace(l, 9, [](int n) { return n == 2; }); }, {1, 9, 1, 3, 2}},
        {"no repeats appended", [](Ints& l) { SafeAppend(Ints{4, 3, 4}, l); }, {1, 2, 1, 3, 2, 4}},
        {"mirror removes one", [](Ints& l) { TryMirrorValue(Ints{}, l, 2); }, {1, 1, 3, 2}},
        {"mirror adds", [](Ints& l) { TryMirrorValue(Ints{8}, l, 8); }, {1, 2, 1, 3, 2, 8}},
        {"splice", [](Ints& l) { EXPECT_EQ(Splice(l, 1, 2), (Ints{2, 1})); }, {1, 3, 2}},
        {"a value overwrites all", [](Ints& l) { l = Resize(l, 3, 7); }, {7, 7, 7}},
        {"a result for each slot",
         [](Ints& l) { Resize(l, 7, [n = 7]() mutable { return n++; }); },
         {1, 2, 1, 3, 2, 7, 8}},
        {"one result for all", [](Ints& l) { l = CreateFixedList(2, [n = 7]() mutable { return n++; }); }, {7, 7}},
        {"clone and append", [](Ints& l) { l = Append(Append(GetClone(l, 2), 5), Ints{6}); }, {1, 2, 5, 6}},
        {"bad splice", [](Ints& l) { EXPECT_THROW(Splice(l, 4, 2), Misuse); }, {1, 2, 1, 3, 2}},
        {"bad override", [](Ints& l) { EXPECT_THROW(Override(l, 6, 9), Misuse); }, {1, 2, 1, 3, 2}},
        {"bad removal", [](Ints& l) { EXPECT_THROW(RemoveAtPushBack(l, 5), Misuse); }, {1, 2, 1, 3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Ints list = {1, 2, 1, 3, 2};
        c.edit(list);
        EXPECT_EQ(list, c.after);
    }

    Ints list = {1, 2, 3};
    int moved = 0;
    // The result tells whether the removed element was the last one. Here 3 had to move into slot
    // 0, so it is false; removing slot 1 of {3, 2} moves nothing and gives true.
    EXPECT_FALSE(RemoveAtPushBack(list, 0, moved));
    EXPECT_EQ(moved, 3);
    EXPECT_EQ(list, (Ints{3, 2}));
    EXPECT_TRUE(RemoveAtPushBack(list, 1, moved));
}

TEST(Lists, MissingElementsAreSkippedButZerosAreNot) {
    using Maybe = std::optional<int>;
    const std::vector<Maybe> list = {0, {}, 0, 2};
    // The stale entry for 9 must disappear, since the counts are rebuilt and not added to.
    std::map<Maybe, int> counts = {{9, 9}};
    EXPECT_EQ(CountUniqueIndexes(list, counts), 2);
    EXPECT_EQ(counts, (std::map<Maybe, int>{{0, 2}, {2, 1}}));
    EXPECT_EQ(CountUniqueIndexes(list), 2);
    EXPECT_EQ(WithoutNullValues(list), (std::vector<Maybe>{0, 0, 2}));
    EXPECT_TRUE(IsNullOrEmptyDeep(std::vector<Maybe>(2)));
    EXPECT_FALSE(IsNullOrEmptyDeep(Ints{0}));

    std::deque<Maybe> from(list.begin(), list.end()), to;
    EnqueueRange(to, from);
    // The transfer takes elements out of the source: of four, one is now in to and three remain in
    // from.
    EXPECT_EQ(to.size(), 1u);
    EXPECT_EQ(from.size(), 3u);
}

TEST(Lists, AnActionMayGrowTheListThatItWalks) {
    Ints list = {3};
    // The walk has to check the size again after each call and hold no iterator, because push_back
    // may reallocate. From 3 the action appends 2, 1 and 0, and stops there.
    DoActionOnElements(list, [&](int n) {
        if (n > 0) {
            list.push_back(n - 1);
        }
    });
    EXPECT_EQ(ToStringList(list, ", ", true), R"("3", "2", "1", "0")");
    EXPECT_TRUE(All(list, [](int n, int position) { return n + position == 3; }));
    EXPECT_TRUE(Contains(list, [](int n) { return n > 2; }));
    // The first argument holds the wanted values and the second is the list searched, so swapping
    // them fails on 3 and 0.
    EXPECT_TRUE(ContainsAll(Ints{1, 2}, list));
    EXPECT_FALSE(ContainsAll(list, Ints{1, 2}));
}

TEST(Lists, SafeGetAsChecksTheType) {
    std::runtime_error error("");
    const std::vector<std::exception*> list = {&error};
    EXPECT_EQ(SafeGetAs<std::runtime_error>(list, 0, nullptr, false), &error);
    EXPECT_EQ(SafeGetAs<std::runtime_error>(list, 1, nullptr, false), nullptr);
    // A wrong type throws even with the final flag false, which excuses only a bad index.
    EXPECT_THROW(SafeGetAs<std::bad_alloc>(list, 0, nullptr, false), Misuse);
}

TEST(Lists, ThresholdsMaximaSumsAndBits) {
    const std::vector<float> thresholds = {0, 10, 20};
    EXPECT_EQ(UpperBound(thresholds, -1), 0);
    // The result is the index of the first threshold strictly above the value, so 10 gives 2, and
    // -1 when none is.
    EXPECT_EQ(UpperBound(thresholds, 10), 2);
    EXPECT_EQ(UpperBound(thresholds, 20), -1);
    EXPECT_EQ(GetHighestValue(Ints{}), INT_MIN);
    // NAN must not win although it comes first, and of the two equal maxima the earlier one
    // counts.
    EXPECT_EQ(GetHighestValueIndex(std::vector<float>{NAN, -2, -1, -1}), 2);
    // The second argument is the last index to add, clamped to the list: -4 adds just the first
    // element, 1 gives 1 + 2, and 9 adds all three.
    EXPECT_EQ(CountUpValues(Ints{1, 2, 3}, -4), 1);
    EXPECT_EQ(CountUpValues(Ints{1, 2, 3}, 1), 3);
    EXPECT_EQ(CountUpValues(Ints{1, 2, 3}, 9), 6);
    const std::vector<Ints> rows = {{1, 2}, {3, 4}};
    EXPECT_EQ(CountUpValues(rows), 10);
    // For nested lists the argument selects one row, 3 + 4 = 7, and a row out of range sums to 0.
    EXPECT_EQ(CountUpValues(rows, 1), 7);
    EXPECT_EQ(CountUpValues(rows, 2), 0);

    Ints bits = {3, 0};
    // Two ints hold bits 0 to 63. Writes to -1 and 64 are ignored, while 63 is the sign bit of the
    // second int, which turns it into INT_MIN.
    for (const int index : {-1, 63, 64}) {
        SetBitArrayValue(bits, index, true);
        EXPECT_EQ(IsBitArrayValueSet(bits, index), index == 63);
    }
    SetBitArrayValue(bits, 0, false);
    EXPECT_EQ(bits, (Ints{2, INT_MIN}));
}

TEST(Maps, AMissNeverInsertsAndPresentValuesWin) {
    using namespace DictionaryExtension;
    OrderedMap<std::string, int> map;
    EXPECT_EQ(Next(map), "");
    EXPECT_TRUE(Insert(map, "z", 1));
    EXPECT_FALSE(Insert(map, "z", 2));
    // The existing z keeps its 1 here; it takes Overwrite to replace it.
    AddAll(map, std::map<std::string, int>{{"a", 3}, {"z", 4}});
    int value = 9;
    EXPECT_FALSE(GetValue(map, "missing", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(DictionaryExtension::Find(map, "z"), 1);
    Overwrite(map, "z", 5);
    GetOrAdd(map, "new") += 6;
    // Keys come in order of insertion, not sorted, and overwriting z does not move it.
    EXPECT_EQ(GetKeys(map), (std::vector<std::string>{"z", "a", "new"}));
    EXPECT_EQ(DictionaryExtension::Find(map, Next(map)), 5);

    std::set<int> set;
    HashSetExtension::AddRange(set, Ints{1, 1, 2});
    EXPECT_TRUE(HashSetExtension::OverlapsNoAlloc(set, std::set{2, 3}));
    EXPECT_TRUE(HashSetExtension::Disjoint(set, std::set{3}));
}

}  // namespace
}  // namespace tsr
