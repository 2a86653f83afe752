/*
 * Converts dates to and from numeric counts and text, without keeping any state. Microseconds are
 * whole Unix milliseconds scaled by 1000, so nothing finer than a millisecond survives a round
 * trip. An empty text parses to the zero time, which lets callers carry "no date" without an
 * exception.
 */
#include "core/time/date_time_extension.h"

#include <fmt/format.h>

#include "engine/base/checked.h"

namespace tsr {
namespace DateTimeExtension {

int GetSeconds(DateTime date) {
    return static_cast<int>(ToTimestamp(date));
}

int64_t ToTimestamp(DateTime date) {
    return date.ToUnixSeconds();
}

int64_t GetMicroseconds(DateTime date) {
    return date.ToUnixMilliseconds() * kMilisecondsToMicroseconds;
}

int64_t GetMicroseconds(DateTime date, TimeSpan utcOffset) {
    // Taking the offset off first turns a local clock into UTC: 14:00 at an offset of +2 hours is
    // counted as 12:00.
    return GetMicroseconds(date - utcOffset);
}

DateTime AddMicroseconds(DateTime date, int64_t microseconds) {
    // The division comes first and drops the remainder: 1999 adds one millisecond, and -1999 takes
    // one away.
    return date + TimeSpan(TimeSpan::kTicksPerMillisecond) * (microseconds / kMilisecondsToMicroseconds);
}

float ConvertMicrosecondsToSeconds(int64_t microseconds) {
    // The cast keeps the fraction, so 1,500,000 gives 1.5; a float holds about seven digits, so
    // large counts come out rounded.
    return static_cast<float>(microseconds) / kSecondsToMicroseconds;
}

bool IsZero(DateTime date) {
    return date.Ticks() == 0;
}

DateTime GetNextDayStartTime(DateTime date) {
    const DateTime utc = date.Kind() == DateTimeKind::Local ? date.ToUniversalTime() : date;
    const DateTime midnight = utc.Date().WithKind(DateTimeKind::Unspecified);
    // 14:07 on 5 March gives 0:00 on 6 March, while exactly 0:00 on 5 March is returned unchanged.
    return midnight < utc ? midnight.AddDays(1) : midnight;
}

}  // namespace DateTimeExtension

namespace WorldTimeUtilities {

DateTime ToDateTime(std::string_view text) {
    if (text.empty()) {
        return kWorldTimeZero;
    }
    const std::optional<DateTime> date = DateTime::Parse(text);
    if (!date) {
        ThrowMisuse(fmt::format("'{}' is not a date", text));
    }
    return *date;
}

bool IsWorldTimeZero(DateTime date) {
    return date.Year() < 2;
}

bool IsInTimeRange(DateTime current, DateTime start, DateTime end) {
    return start <= current && current <= end;
}

}  // namespace WorldTimeUtilities

namespace HelperExtensions {

int64_t Milliseconds(DateTime date) {
    // Not a Unix count, so the result must not be passed to ToDateTime below, which counts from
    // 1970.
    return date.Ticks() / TimeSpan::kTicksPerMillisecond;
}

int64_t ToUnixTime(DateTime date) {
    return date.ToUniversalTime().ToUnixSeconds();
}

DateTime ToDateTime(int64_t unixMilliseconds) {
    return DateTime::FromUnixMilliseconds(unixMilliseconds);
}

DateTime ToDateTimeFromSeconds(int64_t unixSeconds) {
    return DateTime::FromUnixSeconds(unixSeconds);
}

std::string ToAnalyticsString(DateTime date) {
    return date.ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'");
}

std::string ToURLSafeString(DateTime date) {
    return date.ToString("yyyyMMddTHHmmss");
}

}  // namespace HelperExtensions
}  // namespace tsr
