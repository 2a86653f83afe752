/*
 * Checks the pruning of period records by end time, given a number of ended periods to keep and
 * the current time. One list is pruned twice to show that a second run changes nothing, and
 * another covers equal end times and a limit of zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/collections/period_records.h"

namespace tsr {
namespace {

struct Kept {
    std::string id;
    int end = 0;
};

std::vector<std::string> Ids(const std::vector<Kept>& records) {
    std::vector<std::string> ids;
    for (const Kept& record : records) {
        ids.push_back(record.id);
    }
    return ids;
}

// The newest ended periods stay, in their order, and every period not ended by now stays however far ahead it lies.
TEST(PeriodRecords, KeepsTheNewestEndedAndAllThatHaveNotEnded) {
    const auto endOf = [](const Kept& record) { return record.end; };
    std::vector<Kept> records{{"may", 5}, {"jan", 1}, {"next year", 20}, {"mar", 3},
                              {"apr", 4}, {"jun", 6}, {"feb", 2}};
    KeepNewestEndedPeriods(records, 3, 6, endOf);
    // Before 6, the ends are 5, 4, 3, 2 and 1; the newest three stay, so feb and jan go.
    EXPECT_EQ(Ids(records), (std::vector<std::string>{"may", "next year", "mar", "apr", "jun"})) << "jun runs at 6";

    KeepNewestEndedPeriods(records, 3, 6, endOf);
    EXPECT_EQ(records.size(), 5U) << "nothing more to prune";

    std::vector<Kept> ties{{"a", 1}, {"b", 2}, {"c", 2}, {"d", 2}};
    KeepNewestEndedPeriods(ties, 2, 9, endOf);
    // The second newest end is 2, and all three records that share it stay, which exceeds the
    // limit of 2.
    EXPECT_EQ(Ids(ties), (std::vector<std::string>{"b", "c", "d"})) << "periods ending together go together";

    KeepNewestEndedPeriods(ties, 0, 9, endOf);
    EXPECT_TRUE(ties.empty());
}

}  // namespace
}  // namespace tsr
