/*
 * Fills the items of a pattern with values and formats numbers by style. `FormatList` finds the
 * items, `FormatItem` splits each into index, width and style, and `FormatValue::ToString` picks
 * the formatter for the type held. Numbers with a style, hex aside, become a `Decimal`, and
 * `Render` writes that by the `NumberStyle` which `ReadStyle` or `ReadPicture` made.
 */
#include "engine/text/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"

namespace tsr::engine {
namespace {

// Patterns come from translators and servers, so their widths are bounded.
constexpr int kMaxWidth = 99;

// A number as decimal digits: 0.<digits> times ten to the `point`. Rounding these, and not the binary value, makes
// 2.675f show as 2.68.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    // The number must be finite: `FormatNumber` answers NaN and the infinities before it gets
    // here.
    template <class Number>
    explicit Decimal(Number number) {
        std::string text;
        if constexpr (std::is_integral_v<Number>) {
            text = fmt::format("{}", number);
        } else {
            char buffer[32];
            // With no precision given, this writes the fewest digits that read back as the same
            // value. 1234.5 gives "1.2345e+03", so the digits are "12345" and the point is 1 + 3 =
            // 4.
            text.assign(buffer, std::to_chars(buffer, std::end(buffer), number, std::chars_format::scientific).ptr);
        }
        negative = text.starts_with('-');
        const size_t exponent = text.find('e');
        digits = ReplaceAll(TrimStart(text.substr(0, exponent), "-"), ".", "");
        point = exponent == std::string::npos ? Count(digits) : 1 + ParseInt(text.substr(exponent + 1)).value_or(0);
    }

    // Places outside the stored digits are zeros on both sides. 0.05 has digits "5" and point -1,
    // so `Between(-1, 1)` gives "05".
    char Digit(int index) const { return IsValidIndex(digits, index) ? digits[index] : '0'; }

    // Keeps `decimals` places after the point, with halves away from zero. 2.675 to two places has
    // "2675" and point 1: three digits are kept, the next is 5, and "267" becomes "268". When
    // `kept` is negative or past the end, `Digit` answers '0' and nothing is rounded up.
    void Round(int decimals) {
        int kept = point + decimals;
        const bool up = Digit(kept) >= '5';
        digits.resize(Clamped(kept));
        if (!up) {
            return;
        }
        // The carry runs through the nines. 9.99 to one place keeps "99", which turns to "00"; the
        // 1 then goes in front and the point moves from 1 to 2, giving 10.0.
        for (; kept > 0 && digits[kept - 1] == '9'; --kept) {
            digits[kept - 1] = '0';
        }
        if (kept > 0) {
            ++digits[kept - 1];
        } else {
            digits.insert(0, "1");
            ++point;
        }
    }

    std::string Between(int first, int last) const {
        std::string text;
        for (int index = first; index < last; ++index) {
            text += Digit(index);
        }
        return text;
    }

private:
    size_t Clamped(int count) const { return std::clamp(count, 0, Count(digits)); }
};

// `ReadStyle` fills some of these by position, so the order of the fields matters.
struct NumberStyle {
    int minWhole = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    bool percent = false;
    std::string prefix;
    std::string suffix;
};

std::string Render(Decimal number, const NumberStyle& style) {
    // Moving the point multiplies by 100 without binary error: 0.256 becomes 25.6. It comes before
    // rounding, so the decimals are those of the percentage.
    number.point += style.percent ? 2 : 0;
    number.Round(style.maxDecimals);

    // Zeros are stripped at both ends and then put back up to the style's minimum, so 2.5 shows as
    // "2.5" under "0.##" and as "2.50" under "0.00".
    std::string whole(TrimStart(number.Between(0, number.point), "0"));
    std::string fraction(TrimEnd(number.Between(number.point, number.point + style.maxDecimals), "0"));
    // Taken before the padding, so that -0.4 rounded to no decimals shows as "0" and not "-0".
    const bool isZero = whole.empty() && fraction.empty();
    whole.insert(0, std::max(0, style.minWhole - Count(whole)), '0');
    fraction.append(std::max(0, style.minDecimals - Count(fraction)), '0');
    // Going from right to left keeps the remaining positions valid: "1234567" gets commas at 4 and
    // then at 1.
    for (int at = Count(whole) - 3; style.grouped && at > 0; at -= 3) {
        whole.insert(at, ",");
    }
    return fmt::format("{}{}{}{}{}{}", number.negative && !isZero ? "-" : "", style.prefix, whole,
                       fraction.empty() ? "" : ".", fraction, style.suffix);
}

// In "#,##0.0#" the whole part asks for one digit and grouping, and the fraction for one to two
// decimals. What surrounds the placeholders is written as it stands; a "%" there also multiplies
// by 100.
NumberStyle ReadPicture(std::string_view picture) {
    // A search that finds nothing gives `npos`, the largest value, which `min` turns into the end
    // of the picture.
    const size_t first = std::min(picture.find_first_of("0#."), picture.size());
    const size_t last = std::min(picture.find_first_not_of("0#.,", first), picture.size());
    const std::string_view body = picture.substr(first, last - first);
    const std::string_view whole = body.substr(0, body.find('.'));
    const std::string_view fraction = TrimStart(body.substr(whole.size()), ".");
    return {.minWhole = static_cast<int>(std::ranges::count(whole, '0')),
            .minDecimals = Count(TrimEnd(fraction, "#")),
            .maxDecimals = Count(fraction),
            .grouped = Contains(whole, ","),
            .percent = Contains(picture, "%"),
            .prefix = std::string(picture.substr(0, first)),
            .suffix = std::string(picture.substr(last))};
}

// The style must not be empty. A missing count gives the fallback, and "D500" is held to 99.
int WidthOf(std::string_view style, int fallback) {
    return std::clamp(ParseInt(style.substr(1)).value_or(fallback), 0, kMaxWidth);
}

NumberStyle ReadStyle(std::string_view style) {
    const int decimals = WidthOf(style, 2);
    // The first letter alone decides, in either case, so a picture cannot have a prefix that
    // begins with D, F, N or P.
    switch (ToUpperAscii(style)[0]) {
        case 'D': return {.minWhole = std::max(1, WidthOf(style, 1))};
        case 'F': return {1, decimals, decimals};
        case 'N': return {1, decimals, decimals, true};
        case 'P': return {1, decimals, decimals, true, true, "", " %"};
        default: return ReadPicture(style);
    }
}

template <class Number>
std::string FormatNumber(Number number, std::string_view style) {
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(number)) {
            return std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity";
        }
    } else if (style.starts_with('X') || style.starts_with('x')) {
        // A negative integer keeps a minus sign, which counts towards the width: -255 as "X4" is
        // "-0FF".
        const std::string hex = fmt::format("{:0{}x}", number, std::max(1, WidthOf(style, 1)));
        return style[0] == 'X' ? ToUpperAscii(hex) : hex;
    }
    if (style.empty() || style == "G" || style == "R") {
        // The test for zero also catches a float's negative zero, which would show as "-0".
        return number == 0 ? "0" : ToUpperAscii(fmt::format("{}", number));
    }
    return Render(Decimal(number), ReadStyle(style));
}

// `item` is what stands between the braces.
std::optional<std::string> FormatItem(std::string_view item, std::span<const FormatValue> values) {
    // The first colon ends the head, so a date pattern such as "HH:mm" keeps its own. "1,-8:D2"
    // splits into "1,-8" and "D2".
    const std::string_view head = item.substr(0, item.find(':'));
    const std::string_view style = item.substr(std::min(item.size(), head.size() + 1));
    const size_t comma = head.find(',');
    const std::optional<int> index = ParseInt(head.substr(0, comma));
    const std::optional<int> width = comma == std::string_view::npos ? 0 : ParseInt(head.substr(comma + 1));
    if (!index || !width || !IsValidIndex(values, *index)) {
        return std::nullopt;
    }
    const std::string text = values[*index].ToString(style);
    // The width counts UTF-16 units, not bytes. It is clamped before `abs`, which cannot take the
    // lowest int.
    const std::string padding(std::max(0, std::abs(std::clamp(*width, -kMaxWidth, kMaxWidth)) - Utf16Length(text)),
                              ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatValue::ToString(std::string_view style) const {
    return std::visit(
        [style]<class T>(const T& held) {
            if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return style.empty() ? held.ToString() : held.ToString(style);
            } else {
                return FormatNumber(held, style);
            }
        },
        value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatValue> values) {
    std::string result;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const std::string_view rest = pattern.substr(at);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            // Steps over the first brace of the pair; the second is written below as plain text.
            ++at;
        } else if (rest[0] == '{') {
            const size_t close = rest.find('}');
            if (const auto text = close == rest.npos ? std::nullopt : FormatItem(rest.substr(1, close - 1), values)) {
                result += *text;
                // Lands on the closing brace, which the loop then passes. The value's text is not
                // scanned again, so braces in it stay.
                at += close;
                continue;
            }
            // After this just the "{" is copied, and the rest of the item follows as ordinary
            // text.
            Log::Error("The text \"{}\" has an item that its {} values cannot fill", pattern, values.size());
        }
        result += rest[0];
    }
    return result;
}

}  // namespace tsr::engine
