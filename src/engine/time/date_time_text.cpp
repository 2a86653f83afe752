/*
 * Reads time spans and dates from text and writes them back. Both Parse methods run a Scanner over
 * the trimmed text: a read consumes what it matched, a mismatch only sets a flag, and Succeeded
 * decides at the end, so the order of the reads is the grammar. ToString of a date walks its
 * pattern run by run and hands each run of equal letters to FieldText. Month and day names are
 * English whatever the locale.
 */
#include <fmt/format.h>

#include <cstdlib>

#include "engine/base/checked.h"
#include "engine/text/strings.h"
#include "engine/time/date_time.h"

namespace tsr::engine {
namespace {

constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
constexpr std::string_view kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Reads a date from left to right. A mismatch is remembered, and asked about once at the end.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest(Trim(text)) {}

    bool Skip(std::string_view word) {
        const bool found = rest.starts_with(word);
        rest.remove_prefix(found ? word.size() : 0);
        return found;
    }

    void Require(bool condition) { failed |= !condition; }

    int DigitsAhead() const { return Count(rest) - Count(TrimStart(rest, "0123456789")); }

    // Takes at most maxDigits digits, which splits runs without separators: "0930" gives 9 and
    // then 30 in two calls. With no digit ahead the value is 0 and the scan is marked failed. A
    // value over the limit marks it too but is still returned, so do not rely on a result before
    // Succeeded.
    int Number(int maxDigits, int limit) {
        const int digits = std::min(DigitsAhead(), maxDigits);
        const int value = ParseInt(rest.substr(0, digits)).value_or(0);
        rest.remove_prefix(digits);
        Require(digits > 0 && value <= limit);
        return value;
    }

    // "h:mm[:ss[.fffffff]]" or "hhmm[ss]".
    TimeSpan TimeOfDay() {
        int seconds = 3600 * Number(2, 23);
        Skip(":");
        seconds += 60 * Number(2, 59);
        // Seconds are optional, but a colon promises them: "9:30" gives 0, "093015" reads 15 from
        // the digits left over, and "9:30:" fails in Number.
        seconds += Skip(":") || DigitsAhead() > 0 ? Number(2, 59) : 0;
        int64_t ticks = seconds * TimeSpan::kTicksPerSecond;
        if (Skip(".")) {
            for (int64_t unit = TimeSpan::kTicksPerSecond / 10; DigitsAhead() > 0; unit /= 10) {
                ticks += unit * Number(1, 9);
            }
        }
        return TimeSpan(ticks);
    }

    // Null means that no zone was written, which DateTime::Parse treats differently from an offset
    // of zero. "-03:30" gives -(60 * 3 + 30) = -210 minutes.
    std::optional<TimeSpan> Zone() {
        Skip(" ");
        if (Skip("Z") || Skip("UTC") || Skip("GMT")) {
            return TimeSpan::Zero();
        }
        const int sign = Skip("+") ? 1 : Skip("-") ? -1 : 0;
        if (sign == 0) {
            return std::nullopt;
        }
        const int hours = Number(2, 14);
        const int minutes = Skip(":") || DigitsAhead() > 0 ? Number(2, 59) : 0;
        return TimeSpan::FromMinutes(sign * (60 * hours + minutes));
    }

    bool Succeeded() const { return !failed && rest.empty(); }

private:
    std::string_view rest;
    bool failed = false;
};

std::optional<DateTime> ReadDate(Scanner& in) {
    int year = 0, month = 0, day = 0;
    // Four digits or more in front mean that the year leads, as in "2024-03-05" or "20240305";
    // otherwise the month does, as in "3/5/2024", the fifth of March.
    if (in.DigitsAhead() >= 4) {
        year = in.Number(4, 9999);
        const bool separated = in.Skip("-") || in.Skip("/");
        month = in.Number(2, 12);
        in.Require(!separated || in.Skip("-") || in.Skip("/"));
        day = in.Number(2, 31);
    } else {
        month = in.Number(2, 12);
        in.Require(in.Skip("/"));
        day = in.Number(2, 31);
        in.Require(in.Skip("/") && in.DigitsAhead() == 4);
        year = in.Number(4, 9999);
    }
    return day >= 1 && day <= DateTime::DaysInMonth(year, month) ? std::optional(DateTime(year, month, day))
                                                                 : std::nullopt;
}

// Twelve is the odd hour: 12:30 AM becomes 00:30, and 12:30 PM stays as it is while 1:30 PM
// becomes 13:30. With neither mark the time is taken as 24-hour.
TimeSpan ReadClockTime(Scanner& in) {
    const TimeSpan noon = TimeSpan::FromHours(12);
    const TimeSpan time = in.TimeOfDay();
    if (in.Skip(" AM")) {
        in.Require(time.Hours() <= 12);
        return time >= noon ? time - noon : time;
    }
    return in.Skip(" PM") && time < noon ? time + noon : time;
}

std::string ZoneText(DateTime time) {
    const TimeSpan offset = time - time.ToUniversalTime();
    // The sign is taken from the whole offset, since at -00:30 the hours are 0 and carry none.
    return fmt::format("{}{:02}:{:02}", offset < TimeSpan::Zero() ? '-' : '+', std::abs(offset.Hours()),
                       std::abs(offset.Minutes()));
}

// The text for a run of `width` equal letters of a pattern.
std::string FieldText(DateTime time, char letter, size_t width) {
    const auto padded = [width](int value) { return fmt::format("{:0{}}", value, width); };
    const auto named = [width](std::string_view name) { return std::string(width == 3 ? name.substr(0, 3) : name); };
    const auto decimals = [&] {
        return fmt::format("{:07}", time.Ticks() % TimeSpan::kTicksPerSecond).substr(0, width);
    };
    switch (letter) {
        case 'y': return padded(width <= 2 ? time.Year() % 100 : time.Year());
        case 'M': return width <= 2 ? padded(time.Month()) : named(kMonthNames[time.Month() - 1]);
        case 'd': return width <= 2 ? padded(time.Day()) : named(kDayNames[static_cast<int>(time.Weekday())]);
        case 'H': return padded(time.Hour());
        // Hours 0 and 12 both give 12, and 13 gives (13 + 11) % 12 + 1 = 1.
        case 'h': return padded((time.Hour() + 11) % 12 + 1);
        case 'm': return padded(time.Minute());
        case 's': return padded(time.Second());
        case 'f': return decimals();
        case 'F': return std::string(TrimEnd(decimals(), "0"));
        case 't': return std::string(time.Hour() < 12 ? "AM" : "PM").substr(0, width);
        case 'z': return ZoneText(time).substr(0, width >= 3 ? 6 : 3);
        case 'K':
            return time.Kind() == DateTimeKind::Utc ? "Z" : time.Kind() == DateTimeKind::Local ? ZoneText(time) : "";
        default: return std::string(width, letter);
    }
}

// Only a pattern that is nothing but the one letter is replaced; within a longer pattern the same
// letter is an ordinary field.
std::string_view Unabbreviated(std::string_view pattern) {
    if (pattern == "o" || pattern == "O") {
        return "yyyy-MM-ddTHH:mm:ss.fffffffK";
    }
    return pattern == "s" ? "yyyy-MM-ddTHH:mm:ss" : pattern == "u" ? "yyyy-MM-dd HH:mm:ssZ" : pattern;
}

}  // namespace

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    Scanner in(text);
    const bool negative = in.Skip("-");
    const bool hasTime = Contains(text, ":");
    TimeSpan span;
    // A point ahead of the first colon ends a count of days, as in "1.02:03:04"; in "02:03:04.5"
    // it comes later and starts the decimals. A text with no colon is days alone, so "5" is five
    // days.
    if (!hasTime || text.find('.') < text.find(':')) {
        span = FromDays(in.Number(8, MaxValue().Days()));
        in.Require(in.Skip(".") == hasTime);
    }
    span += hasTime ? in.TimeOfDay() : Zero();
    return in.Succeeded() ? std::optional(negative ? -span : span) : std::nullopt;
}

std::string TimeSpan::ToString() const {
    const int64_t decimals = std::abs(ticks % kTicksPerSecond);
    return fmt::format("{}{}{:02}:{:02}:{:02}{}", ticks < 0 ? "-" : "",
                       Days() ? fmt::format("{}.", std::abs(Days())) : "", std::abs(Hours()), std::abs(Minutes()),
                       std::abs(Seconds()), decimals ? fmt::format(".{:07}", decimals) : "");
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Scanner in(text);
    const std::optional<DateTime> date = ReadDate(in);
    const TimeSpan time = in.Skip("T") || in.Skip(" ") ? ReadClockTime(in) : TimeSpan::Zero();
    const std::optional<TimeSpan> zone = in.Zone();
    if (!date || !in.Succeeded()) {
        return std::nullopt;
    }
    // The offset is taken off to reach UTC, which may change the day: 01:00+02:00 is 23:00 of the
    // day before.
    return zone ? (*date + (time - *zone)).WithKind(DateTimeKind::Utc) : *date + time;
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string result;
    for (pattern = Unabbreviated(pattern); !pattern.empty();) {
        const char letter = pattern[0];
        size_t length = std::min(pattern.find_first_not_of(letter), pattern.size());
        if (letter == '\\') {
            result += pattern.substr(1, 1);
            length = 2;
        } else if (letter == '\'' || letter == '"') {
            // length covers both quotes, so length - 2 is the text between them. An unclosed quote
            // takes the rest of the pattern; length is then one more than what is left, hence the
            // min further down.
            length = std::min(pattern.find(letter, 1), pattern.size()) + 1;
            result += pattern.substr(1, length - 2);
        } else {
            result += FieldText(*this, letter, length);
            // With no decimals to show, the point before them goes too: "ss.FFF" at 7 seconds
            // exactly gives "07".
            if (letter == 'F' && result.ends_with('.')) {
                result.pop_back();
            }
        }
        pattern.remove_prefix(std::min(length, pattern.size()));
    }
    return result;
}

}  // namespace tsr::engine
