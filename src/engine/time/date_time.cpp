/*
 * Converts between ticks, calendar fields, Unix counts and local time. Spans saturate at the ends
 * of int64, and the DateTime constructor then clamps the result to its own narrower range, so
 * arithmetic on dates neither wraps nor throws. Calendar work is left to std::chrono, whose days
 * start in 1970 while DateTime's start in year 1. Zone offsets come from ICU's default zone, which
 * is state of the whole process that LocalZone::Use replaces.
 */
#include "engine/time/date_time.h"

#include <fmt/format.h>
#include <unicode/timezone.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/base/checked.h"
#include "engine/base/math.h"

namespace tsr::engine {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kUnixEpochDays = DateTime::kUnixEpochTicks / TimeSpan::kTicksPerDay;

// Rounds in milliseconds, halves away from zero, before going to ticks. 1.5 seconds is 1.5 * 1000
// = 1500 ms, or 15,000,000 ticks; 0.5 ms becomes 1 ms and -0.5 ms becomes -1 ms.
TimeSpan FromUnits(double count, int64_t ticksPerUnit) {
    const double milliseconds = count * static_cast<double>(ticksPerUnit / TimeSpan::kTicksPerMillisecond);
    return TimeSpan(TimeSpan::kTicksPerMillisecond) * TruncateToInt<int64_t>(std::round(milliseconds));
}

// Ticks are never negative, so the division drops the time of day and lands on the right day. Tick
// 0 gives day -719,162 from the Unix epoch, which is 1 January of year 1.
chrono::year_month_day Calendar(DateTime time) {
    return chrono::sys_days(chrono::days(time.Ticks() / TimeSpan::kTicksPerDay - kUnixEpochDays));
}

// `isLocal` says whether the ticks are a reading of the local clock or of UTC. The kind is not
// consulted, so the caller must choose the flag that suits.
TimeSpan ZoneOffset(DateTime time, bool isLocal) {
    // Fetched anew on each call, so a zone set by LocalZone::Use applies at once.
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    int32_t standard = 0;
    int32_t summer = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone->getOffset(static_cast<UDate>(time.ToUnixMilliseconds()), isLocal, standard, summer, status);
    // ICU gives the zone's standard offset and the daylight saving part separately, both in
    // milliseconds.
    return TimeSpan::FromMilliseconds(standard + summer);
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, kTicksPerDay);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, kTicksPerHour);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, kTicksPerMinute);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, kTicksPerSecond);
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, kTicksPerMillisecond);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of `other` tells
    // which end was passed.
    return !__builtin_add_overflow(ticks, other.ticks, &sum) ? TimeSpan(sum)
           : other.ticks > 0                                 ? MaxValue()
                                                             : MinValue();
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t rest = 0;
    // Taking away a negative span can only overflow upwards. This also makes the negation of
    // MinValue() come out as MaxValue().
    return !__builtin_sub_overflow(ticks, other.ticks, &rest) ? TimeSpan(rest)
           : other.ticks < 0                                  ? MaxValue()
                                                              : MinValue();
}

TimeSpan TimeSpan::operator*(int64_t factor) const {
    int64_t product = 0;
    if (__builtin_mul_overflow(ticks, factor, &product)) {
        // Equal signs mean a positive product, so it went past the top; a zero on either side
        // never gets here.
        return (ticks < 0) == (factor < 0) ? MaxValue() : MinValue();
    }
    return TimeSpan(product);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind(kind) {
    // DaysInMonth gives 0 for a year or month out of range, so the test on `day` rejects those
    // too. A leap second, 60, is refused.
    if (day < 1 || day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        throw Misuse(fmt::format("{}-{}-{} {}:{}:{} is not a date", year, month, day, hour, minute, second));
    }
    const int64_t days = chrono::sys_days(chrono::year(year) / month / day).time_since_epoch().count() + kUnixEpochDays;
    // `days` is 64-bit, which keeps the whole chain from overflowing int. One second past the Unix
    // epoch gives kUnixEpochTicks + 10,000,000.
    ticks = (((days * 24 + hour) * 60 + minute) * 60 + second) * TimeSpan::kTicksPerSecond;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // The sum takes its kind from UnixEpoch(), so the result is marked Utc.
    return UnixEpoch() + TimeSpan(TimeSpan::kTicksPerSecond) * seconds;
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    return UnixEpoch() + TimeSpan(TimeSpan::kTicksPerMillisecond) * milliseconds;
}

DateTime DateTime::FromUnixMicroseconds(int64_t microseconds) {
    return UnixEpoch() + TimeSpan(TimeSpan::kTicksPerMicrosecond) * microseconds;
}

// 0 for a month that does not exist.
int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        return 0;
    }
    return static_cast<int>(unsigned{(chrono::year(year) / month / chrono::last).day()});
}

int DateTime::Year() const {
    return int{Calendar(*this).year()};
}

int DateTime::Month() const {
    return static_cast<int>(unsigned{Calendar(*this).month()});
}

int DateTime::Day() const {
    return static_cast<int>(unsigned{Calendar(*this).day()});
}

int DateTime::DayOfYear() const {
    // Both sides lie in the same year, and the whole days between them count from 0, so 1 January
    // needs the 1 added.
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DateTime DateTime::ToUniversalTime() const {
    // Subtracting keeps the old kind, so the result must be relabelled afterwards. The offset is
    // looked up from the local reading itself, as the UTC time is not known yet.
    return kind == DateTimeKind::Utc ? *this : (*this - ZoneOffset(*this, true)).WithKind(DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    return kind == DateTimeKind::Local ? *this : (*this + LocalZone::OffsetAt(*this)).WithKind(DateTimeKind::Local);
}

DateTime DateTime::AddMonths(int64_t count) const {
    // Counts months as year * 12 + month - 1, held between January of year 1 (12) and December
    // 9999 (119,999) so that the constructor below gets a real month. 31 January 2024 plus one is
    // 24,289, which splits into year 2024 and month 2, and the day drops to 29.
    const int months = static_cast<int>(Clamp(Year() * 12 + Month() - 1 + count, 12, 9999 * 12 + 11));
    const int year = months / 12;
    const int month = months % 12 + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))).WithKind(kind) + TimeOfDay();
}

TimeSpan LocalZone::OffsetAt(DateTime utc) {
    return ZoneOffset(utc, false);
}

std::string LocalZone::Name() {
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    std::string name;
    return zone->getID(id).toUTF8String(name);
}

bool LocalZone::Use(std::string_view name) {
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
    // For a name it does not know, ICU returns its "unknown" zone rather than null, so the result
    // is compared with that.
    const bool known = *zone != icu::TimeZone::getUnknown();
    if (known) {
        // setDefault takes a copy, so `zone` may free its own on return. An unknown name leaves
        // the default as it was.
        icu::TimeZone::setDefault(*zone);
    }
    return known;
}

}  // namespace tsr::engine
