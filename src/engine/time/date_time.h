#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/build.h"

namespace tsr::engine {

// A length of time in ticks of 100 ns. Arithmetic stops at the ends of the range.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMicrosecond = 10;
    static constexpr int64_t kTicksPerMillisecond = 1000 * kTicksPerMicrosecond;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    // These round to whole milliseconds.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    // "[-][d.]hh:mm[:ss[.fffffff]]", or a number of days.
    static std::optional<TimeSpan> Parse(std::string_view text);
    std::string ToString() const;

    constexpr int64_t Ticks() const { return ticks; }
    constexpr int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return Zero() - *this; }
    TimeSpan operator*(int64_t factor) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks = 0;
};

enum class DateTimeKind : uint8_t { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time of day in the years 1 to 9999, as ticks since the first of them. The kind only says which clock it
// was read from: comparing and subtracting ignore it. Arithmetic stops at the ends of the range.
// The present time comes from the engine's Clock.
class DateTime {
public:
    static constexpr int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;
    static constexpr int64_t kUnixEpochTicks = 719'162 * TimeSpan::kTicksPerDay;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks(std::clamp<int64_t>(ticks, 0, kMaxTicks)), kind(kind) {}
    // A Misuse when there is no such date or time.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }
    static constexpr DateTime UnixEpoch() { return DateTime(kUnixEpochTicks, DateTimeKind::Utc); }
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    static DateTime FromUnixMicroseconds(int64_t microseconds);
    static int DaysInMonth(int year, int month);

    // Reads ISO 8601 (also with a space for the "T", or with no separators), "M/d/yyyy h:mm:ss tt" and
    // "MM/dd/yyyy HH:mm:ss"; the time of day is optional. A text with a zone gives UTC; one without is Unspecified.
    static std::optional<DateTime> Parse(std::string_view text);

    // The pattern's letters are y M d H h m s f F t z K, repeated for width, with English names; quotes and "\" guard
    // other text. "o" (round trip), "s" (sortable) and "u" stand for whole patterns.
    std::string ToString(std::string_view pattern = "MM/dd/yyyy HH:mm:ss") const;
    // The form that JSON carries: ISO 8601 with as many decimals as needed, and the zone that the kind implies.
    std::string ToIsoString() const { return ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK"); }

    constexpr int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    DayOfWeek Weekday() const { return static_cast<DayOfWeek>((ticks / TimeSpan::kTicksPerDay + 1) % 7); }
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::kTicksPerDay); }
    DateTime Date() const { return *this - TimeOfDay(); }

    // These take the ticks as they stand, whatever the kind.
    int64_t ToUnixSeconds() const { return (ticks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond; }
    int64_t ToUnixMilliseconds() const { return (ticks - kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond; }
    int64_t ToUnixMicroseconds() const { return (ticks - kUnixEpochTicks) / TimeSpan::kTicksPerMicrosecond; }

    constexpr DateTime WithKind(DateTimeKind newKind) const { return DateTime(ticks, newKind); }
    // An unspecified time is taken as local by the first, and as UTC by the second.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    DateTime AddTicks(int64_t count) const { return *this + TimeSpan(count); }
    DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
    // A day that the new month lacks becomes its last.
    DateTime AddMonths(int64_t count) const;
    DateTime AddYears(int count) const { return AddMonths(int64_t{12} * count); }

    DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(ticks) + span).Ticks(), kind); }
    DateTime operator-(TimeSpan span) const { return DateTime((TimeSpan(ticks) - span).Ticks(), kind); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

private:
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

// The device's time zone.
class LocalZone {
public:
    // How far local time is ahead of UTC at that moment.
    static TimeSpan OffsetAt(DateTime utc);
    // Such as "Europe/Lisbon".
    static std::string Name();
    // Replaces the system's zone, for repeatable runs. False for an unknown name.
    static bool Use(std::string_view name);
};

}  // namespace tsr::engine
