/*
 * Runs four containers through edits and compares the outcome with a plain vector, a printed form
 * or an expected exception. The queue shares its random edits with a vector model, the unique list
 * starts afresh for each row of a table, and the two grids are checked step by step on literal
 * rows.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/collections/array_2d.h"
#include "core/collections/circular_dequeue.h"
#include "core/collections/serializable_2d_list.h"
#include "core/collections/unique_unsorted_list.h"

namespace tsr {
namespace {

using Ints = std::vector<int>;

TEST(CircularDequeue, AgreesWithAPlainListOverRandomEdits) {
    std::mt19937 random(1);
    CircularDequeue<std::string> queue(1);
    std::vector<std::string> model;
    for (int step = 0; step < 3000; ++step) {
        const int count = static_cast<int>(model.size());
        // Indexes run from -2 to count + 2 to overshoot both ends. With count 3, random() % 8 - 2
        // gives -2 to 5, which the model clamps to 0..3 for an insertion and 0..2 for a removal.
        const int index = static_cast<int>(random() % (count + 5)) - 2;
        if (model.empty() || random() % 100 < 53) {
            queue.InsertAt(index, std::to_string(step));
            model.insert(model.begin() + std::clamp(index, 0, count), std::to_string(step));
        } else {
            const auto position = model.begin() + std::clamp(index, 0, count - 1);
            ASSERT_EQ(queue.RemoveAt(index), *position);
            model.erase(position);
        }
    }
    queue.AddFirst("first");
    queue.AddLast("last");
    EXPECT_EQ(queue.RemoveLast(), "last");
    EXPECT_EQ(queue.RemoveFirst(), "first");
    for (const std::string& expected : model) {
        ASSERT_EQ(queue.RemoveFirst(), expected);
    }
    // On an empty queue RemoveAt gives a default value, whereas removal at either end throws.
    EXPECT_EQ(queue.RemoveAt(0), "");
    EXPECT_THROW(queue.RemoveFirst(), Misuse);
    EXPECT_THROW(queue.RemoveLast(), Misuse);
    EXPECT_THROW(CircularDequeue<int>(0).AddLast(1), Misuse);
}

TEST(UniqueUnsortedList, KeepsItsIndexInStepWithEveryEdit) {
    using List = UniqueUnsortedList<int>;
    // The edits start from [1,2,3,4]. Insert(1, 9) sends the displaced 2 to the end, a removal
    // moves the last element into the gap, and Set(0, 4) swaps 4 with 1 because a second 4 would
    // break uniqueness.
    const struct {
        void (*edit)(List&);
        const char* after;
    } cases[] = {
        {[](List& l) { l.Add(2); }, "[1,2,3,4]"},
        {[](List& l) { l.Insert(0, 3); }, "[1,2,3,4]"},
        {[](List& l) { l.Insert(1, 9); }, "[1,9,3,4,2]"},
        {[](List& l) { l.Remove(2); }, "[1,4,3]"},
        {[](List& l) { l.RemoveAt(3); }, "[1,2,3]"},
        {[](List& l) { l.Set(1, 9); }, "[1,9,3,4]"},
        {[](List& l) { l.Set(0, 4); }, "[4,2,3,1]"},
        {[](List& l) { l.Resize(2); }, "[1,2]"},
        {[](List& l) { l.Resize(6), l.Set(5, 9), l.RemoveAt(4); }, "[1,2,3,4,9]"},
        {[](List& l) { l.ClearFast(); }, "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        List list;
        for (const int n : {1, 2, 3, 4}) {
            list.Add(n);
        }
        c.edit(list);
        EXPECT_EQ(list.ToString(), c.after);
        Ints walked;
        for (const int n : list) {
            walked.push_back(n);
        }
        for (int n = 0; n < 10; ++n) {
            // A linear search of the walked elements exposes a stale index entry, also for values
            // that the edit took out.
            EXPECT_EQ(list.IndexOf(n), ListExtension::IndexOf(walked, n));
        }
        EXPECT_THROW(list[list.Count()], Misuse);
        EXPECT_THROW(list.Insert(list.Count(), 8), Misuse);
    }
}

TEST(Array2D, TheFirstRowSetsTheWidth) {
    const auto grid = Array2D<int>::ToArray({{1, 2}, {3}});
    EXPECT_EQ(grid[1].cells, (Ints{3, 0}));
    EXPECT_EQ(grid(0, 1), 2);
    EXPECT_THROW(grid(2, 0), Misuse);
    // An empty first row fixes the width at 0, and the longer second row is then accepted.
    EXPECT_EQ(Array2D<int>::ToArray({{}, {1}}).Count(), 0);
    EXPECT_THROW(Array2D<int>::ToArray({{1}, {2, 3}}), Misuse);
}

TEST(Serializable2DList, CopiesRowsInHandsThemOutAndRenumbersOnRemoval) {
    Serializable2DList<int> grid;
    const Ints row = {1, 2};
    grid.Add(row);
    grid.Resize(3);
    grid[2].push_back(3);
    // Rows are matched by identity: the stored copy holds the same numbers but is another object.
    EXPECT_FALSE(grid.Contains(row));
    EXPECT_EQ(grid.IndexOf(grid[2]), 2);
    EXPECT_EQ(grid.SafeGetIndex(3), nullptr);
    EXPECT_THROW(grid[3], Misuse);

    grid.Insert(1, {9});
    // Insert numbers the new row 1 and leaves later numbers alone, hence two rows marked 1.
    // CopyFrom and Remove number afresh.
    EXPECT_EQ(grid.ToString(), "[0:(1,2)\n1:(9)\n1:()\n2:(3)]");
    Serializable2DList<int> copy;
    copy.CopyFrom(grid);
    EXPECT_EQ(copy.ToString(), "[0:(1,2)\n1:(9)\n2:()\n3:(3)]");
    EXPECT_TRUE(grid.Remove(grid[0]));
    EXPECT_EQ(grid.ToString(), "[0:(9)\n1:()\n2:(3)]");
    grid.Resize(-1);
    EXPECT_TRUE(ListExtension::IsEmpty(grid));
}

}  // namespace
}  // namespace tsr
