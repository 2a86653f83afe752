#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/date_time.h"

namespace tsr {

// Saved records and server messages carry times as whole seconds or microseconds since the Unix epoch. These take a
// date's ticks as they stand, whatever its kind, and truncate towards zero.
namespace DateTimeExtension {

inline constexpr int kSecondsToMicroseconds = 1'000'000;
inline constexpr int kMilisecondsToMicroseconds = 1000;

// Only good within 68 years of the epoch.
int GetSeconds(DateTime date);
int64_t ToTimestamp(DateTime date);

// Microseconds count only in whole milliseconds here.
int64_t GetMicroseconds(DateTime date);
int64_t GetMicroseconds(DateTime date, TimeSpan utcOffset);
DateTime AddMicroseconds(DateTime date, int64_t microseconds);

float ConvertMicrosecondsToSeconds(int64_t microseconds);
bool IsZero(DateTime date);

// The next midnight in UTC, or the time itself when it is one. Only a local time is converted first.
DateTime GetNextDayStartTime(DateTime date);

}  // namespace DateTimeExtension

namespace WorldTimeUtilities {

inline constexpr DateTime kWorldTimeZero;
inline constexpr TimeSpan kTimeIntervalZero;
inline constexpr int kSecondsPerDay = 86400;
inline constexpr int kSecondsPerYearWithoutLeapDays = 365 * kSecondsPerDay;

// The zero time for an empty text. Throws for one that is no date.
DateTime ToDateTime(std::string_view text);
// The whole of the first year counts as zero.
bool IsWorldTimeZero(DateTime date);
// Both ends are included.
bool IsInTimeRange(DateTime current, DateTime start, DateTime end);

}  // namespace WorldTimeUtilities

namespace HelperExtensions {

inline constexpr DateTime kUnixEpoch = DateTime::UnixEpoch();

// Since the start of year 1, on the date's own clock.
int64_t Milliseconds(DateTime date);
// Whole seconds. A date of any kind but UTC is taken as local time.
int64_t ToUnixTime(DateTime date);
DateTime ToDateTime(int64_t unixMilliseconds);
DateTime ToDateTimeFromSeconds(int64_t unixSeconds);

// "2024-03-05T14:07:09.123Z" and "20240305T140709". Neither converts to UTC.
std::string ToAnalyticsString(DateTime date);
std::string ToURLSafeString(DateTime date);

}  // namespace HelperExtensions
}  // namespace tsr
