/*
 * Covers dates and time spans: reading the accepted text forms, calendar arithmetic with its
 * limits, conversion to and from a local zone, and writing back to text.
 */
#include "engine/time/date_time.h"

#include <gtest/gtest.h>

#include "engine/base/checked.h"

namespace tsr {
namespace {

TEST(DateTime, ParsesEachWireFormAndRefusesNonDates) {
    // An offset is turned into UTC: 01:00 less 2:30 falls on the day before, 29 February in a leap
    // year. Text without a zone gets no Z. With slashes the month comes first, and 12 AM is hour
    // 0.
    const struct {
        const char* text;
        const char* iso;
    } cases[] = {
        {"2024-02-29T13:05:09.25Z", "2024-02-29T13:05:09.25Z"},
        {"2024-03-01T01:00:00+02:30", "2024-02-29T22:30:00Z"},
        {"2024-02-29 13:05", "2024-02-29T13:05:00"},
        {"20240229T130509", "2024-02-29T13:05:09"},
        {"2/9/2024 12:05:09 AM", "2024-02-09T00:05:09"},
        {"2/9/2024 1:05:09 PM", "2024-02-09T13:05:09"},
        {"12/31/9999 23:59:59", "9999-12-31T23:59:59"},
        {"0001-01-01", "0001-01-01T00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Deref(DateTime::Parse(c.text)).ToIsoString(), c.iso);
    }
    for (const char* bad : {"", "soon", "2023-02-29", "2024-01-01T24:00:00", "1/2/24", "2024-01-01T10:00:00Zx"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

TEST(DateTime, FollowsTheCalendarAndStopsAtItsEnds) {
    const DateTime time = DateTime::FromUnixSeconds(1'000'000'000);
    EXPECT_EQ(time.ToString("dddd, MMM d yyyy 'at' h:mm:ss tt"), "Sunday, Sep 9 2001 at 1:46:40 AM");
    // Ticks are 100 ns steps from the start of year 1.
    EXPECT_EQ(time.Ticks(), 631'355'968'000'000'000);
    // A day that the target month lacks becomes its last day.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    // Arithmetic beyond the range stops at the limits, whereas a month of 13 given outright
    // throws.
    EXPECT_EQ(time.AddDays(1e30), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixMicroseconds(INT64_MIN), DateTime::MinValue());
    EXPECT_THROW(DateTime(2024, 13, 1), Misuse);
}

TEST(DateTime, ConvertsWithSummerTime) {
    ASSERT_TRUE(LocalZone::Use("America/New_York"));
    // New York is 4 hours behind UTC in July and 5 in January, so noon becomes 08:00 here and
    // 17:00 UTC below.
    EXPECT_EQ(DateTime(2024, 7, 1, 12).ToLocalTime().ToIsoString(), "2024-07-01T08:00:00-04:00");
    EXPECT_EQ(DateTime(2024, 1, 1, 12).ToUniversalTime().ToIsoString(), "2024-01-01T17:00:00Z");
    EXPECT_FALSE(LocalZone::Use("Nowhere/Special"));
}

TEST(TimeSpan, RoundTripsThroughText) {
    // 25.5 hours are 1 day, 1 hour and 30 minutes, with one sign for the whole.
    EXPECT_EQ(TimeSpan::FromHours(-25.5).ToString(), "-1.01:30:00");
    for (const char* text : {"00:00:00", "-1.01:30:00", "00:00:01.5000000"}) {
        EXPECT_EQ(Deref(TimeSpan::Parse(text)).ToString(), text);
    }
    EXPECT_FALSE(TimeSpan::Parse("1.5"));
}

}  // namespace
}  // namespace tsr
