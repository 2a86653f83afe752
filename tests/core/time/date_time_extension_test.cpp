/*
 * Checks date arithmetic around the Unix epoch, day boundaries under a fixed local zone, and the
 * text forms that are read and written.
 */
#include "core/time/date_time_extension.h"

#include <gtest/gtest.h>

#include "engine/base/checked.h"

namespace tsr {
namespace {

using namespace DateTimeExtension;
using WorldTimeUtilities::ToDateTime;

constexpr DateTime kEpoch = DateTime::UnixEpoch();

TEST(DateTimeExtension, TruncatesTowardsZeroAndCountsOnlyWholeMilliseconds) {
    EXPECT_EQ(GetSeconds(kEpoch.AddMilliseconds(1900)), 1);
    EXPECT_EQ(ToTimestamp(kEpoch.AddMilliseconds(-500)), 0);
    // 15000 ticks of 100 ns are 1.5 ms; the half is dropped before the conversion, which gives
    // 1000 and not 1500.
    EXPECT_EQ(GetMicroseconds(kEpoch.AddTicks(15000)), 1000);
    EXPECT_EQ(GetMicroseconds(kEpoch, TimeSpan::FromSeconds(2)), -2'000'000);
    EXPECT_EQ(AddMicroseconds(kEpoch, -1999), kEpoch.AddMilliseconds(-1));
}

TEST(DateTimeExtension, DaysStartAtMidnightInUtc) {
    ASSERT_TRUE(LocalZone::Use("Asia/Tokyo"));
    const DateTime midnight(2020, 5, 1);
    EXPECT_EQ(GetNextDayStartTime(midnight), midnight);
    EXPECT_EQ(GetNextDayStartTime(midnight.AddTicks(1)), DateTime(2020, 5, 2));
    // Tokyo is 9 hours ahead, so 08:00 there is 23:00 UTC on 30 April and the next UTC day starts
    // on 1 May. The time in the next check has no kind and is read as local, which puts 09:00:05
    // five seconds past the epoch.
    EXPECT_EQ(GetNextDayStartTime(DateTime(2020, 5, 1, 8, 0, 0, DateTimeKind::Local)), midnight);
    EXPECT_EQ(HelperExtensions::ToUnixTime(DateTime(1970, 1, 1, 9, 0, 5)), 5);
}

TEST(DateTimeExtension, ReadsAndWritesTheFixedTextForms) {
    const DateTime time = ToDateTime("2024-03-05T14:07:09.123");
    EXPECT_EQ(HelperExtensions::ToAnalyticsString(time), "2024-03-05T14:07:09.123Z");
    EXPECT_EQ(HelperExtensions::ToURLSafeString(time), "20240305T140709");
    EXPECT_TRUE(IsZero(ToDateTime("")));
    EXPECT_TRUE(WorldTimeUtilities::IsWorldTimeZero(DateTime(1, 12, 31)));
    // Both ends belong to the range.
    EXPECT_TRUE(WorldTimeUtilities::IsInTimeRange(time, time, time));
    EXPECT_THROW(ToDateTime("soon"), Misuse);
}

}  // namespace
}  // namespace tsr
