#include <gtest/gtest.h>

#include "content/records/claimed_days.h"

namespace tsr {
namespace {

// A record from before the days claimed were kept holds only the day of its last claim: taken up on day 10, a last
// claim on a day gone by counts every day up to it as claimed, and one that lies ahead (made while the clock stood
// ahead) counts today and that day alone, so that the days between are offered as they come.
TEST(ClaimedDays, ARecordOfTheLastClaimAloneIsTakenUpAsTheDaysClaimed) {
    const struct {
        const char* why;
        int lastClaimed;
        std::vector<int> claimed, open;
    } cases[] = {{"never claimed", -1, {-1}, {0, 9, 10, 11}},
                 {"claimed today", 10, {0, 9, 10}, {11, 17}},
                 {"claimed two days ago", 8, {0, 8}, {9, 10, 11}},
                 {"claimed a week ahead", 17, {0, 9, 10, 17}, {11, 16, 18}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ClaimedDays days;
        days.KeepFrom(c.lastClaimed, 10);
        days.KeepFrom(c.lastClaimed + 3, 12);  // Taken up once.
        for (const int day : c.claimed) {
            EXPECT_TRUE(days.Has(day, -1)) << day;
        }
        for (const int day : c.open) {
            EXPECT_FALSE(days.Has(day, -1)) << day;
        }
    }
}

// Days claimed in any order stay claimed; those more than the days kept before today go into the days all claimed,
// and the set stays small.
TEST(ClaimedDays, KeepsEachDayClaimedAndLetsGoOfTheOldest) {
    ClaimedDays days;
    days.KeepFrom(-1, 0);
    for (const int day : {3, 40, 4, 3}) {
        days.Add(day, 4);
    }
    EXPECT_EQ(days.days, (std::vector<int>{3, 40, 4}));
    EXPECT_FALSE(days.Has(5, -1));
    EXPECT_TRUE(days.Has(5, 5)) << "the record's mark of the last claim";
    days.Add(ClaimedDays::kDaysKept + 10, ClaimedDays::kDaysKept + 10);
    EXPECT_EQ(days.allTo, 4);
    EXPECT_EQ(days.days, (std::vector<int>{40, ClaimedDays::kDaysKept + 10}));
    EXPECT_TRUE(days.Has(2, -1));
    days.Forget(3);
    EXPECT_FALSE(days.Has(3, -1));
    EXPECT_TRUE(days.Has(4, -1));
}

}  // namespace
}  // namespace tsr
