/*
 * Checks how moments are assigned to periods of fixed length and how the counters kept per period
 * survive a round trip through JSON.
 */
#include "core/time/momentum.h"

#include <gtest/gtest.h>

#include "engine/json/serializer.h"

namespace tsr {
namespace {

constexpr int64_t kDay = 86'400'000'000;

DateTime Utc(int day, int hour, int minute = 0) {
    return DateTime(1970, 1, day, hour, minute, 0, DateTimeKind::Utc);
}

TEST(Momentum, BucketsAreAlignedToThePlayersFirstDay) {
    Momentum momentum;
    // The period has to be set before a bucket can be asked for.
    EXPECT_THROW(momentum.GetBucketForWorldTime(Utc(9, 5)), Misuse);
    momentum.SetTimeBucketPeriodInMicroseconds(kDay);
    EXPECT_EQ(momentum.GetBucketForWorldTime(Utc(9, 5, 59)), Utc(9, 0));
    momentum.SetDayZeroTimeProviderDelegate([] { return Utc(3, 6); });
    // Buckets now open at 06:00, counted from day 3. Day 9 at 05:59 is 5 full days later, so its
    // bucket opened on day 8; one minute more starts a new one.
    EXPECT_EQ(momentum.GetBucketForWorldTime(Utc(9, 5, 59)), Utc(8, 6));
    EXPECT_EQ(momentum.GetBucketForWorldTime(Utc(9, 6)), Utc(9, 6));
}

TEST(Momentum, CountsADayOnceAndEveryPurchaseAndIsSaved) {
    DateTime now;
    Momentum momentum;
    momentum.SetTimeBucketPeriodInMicroseconds(kDay);
    momentum.SetCurrentTimeProviderDelegate([&] { return now; });
    for (const DateTime time : {Utc(1, 8), Utc(1, 20), Utc(2, 1)}) {
        now = time;
        momentum.IncrementDaysPlayed();
        momentum.IncrementPurchasesMade();
        momentum.IncrementRevenue(2.25f);
    }
    // Keys are bucket starts in microseconds. The two visits on day 1 count as one day, but as two
    // purchases and 2 x 2.25 = 4.5 of revenue.
    EXPECT_EQ(ToJson(FromJson<Momentum>(ToJson(momentum))), Json::Parse(R"({
        "DaysPlayedHistoryTable": {"0": 1, "86400000000": 1},
        "PurchasesHistoryTable": {"0": 2, "86400000000": 1},
        "RevenueHistoryTable": {"0": 4.5, "86400000000": 2.25}})"));
}

}  // namespace
}  // namespace tsr
