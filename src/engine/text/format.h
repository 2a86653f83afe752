#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/time/date_time.h"

// Formatting for patterns that are only known at run time, such as translated texts. It is the same in every language.
// A pattern that is fixed in the source uses fmt.
namespace tsr::engine {

// A number, truth value, text or date to be formatted.
class FormatValue {
public:
    FormatValue() = default;
    template <std::integral Int>
    FormatValue(Int number) {
        if constexpr (std::is_same_v<Int, bool>) {
            value = std::string(number ? "True" : "False");
        } else if constexpr (std::is_same_v<Int, char>) {
            value = std::string(1, number);
        } else if constexpr (std::is_signed_v<Int>) {
            value = int64_t{number};
        } else {
            value = uint64_t{number};
        }
    }
    FormatValue(float number) : value(number) {}
    FormatValue(double number) : value(number) {}
    FormatValue(const char* text) : value(std::string(text)) {}
    FormatValue(std::string_view text) : value(std::string(text)) {}
    FormatValue(std::string text) : value(std::move(text)) {}
    FormatValue(DateTime time) : value(time) {}
    FormatValue(TimeSpan span) : value(span.ToString()) {}

    // A number's style is D, N, F, P or X with an optional digit count, or a picture such as "0.##", "00" or "#,##0";
    // halves round away from zero. With no style a float has the fewest digits that read back as the same value.
    // A date's style is a DateTime pattern. Text ignores the style.
    std::string ToString(std::string_view style = {}) const;

private:
    std::variant<std::string, int64_t, uint64_t, float, double, DateTime> value;
};

// Replaces "{0}", "{1:D2}" and "{2,-8}" (padded on the right to 8); "{{" and "}}" are braces. An item that is malformed
// or has no value is logged and left as it stands.
std::string FormatList(std::string_view pattern, std::span<const FormatValue> values);

template <class... Values>
std::string Format(std::string_view pattern, const Values&... values) {
    return FormatList(pattern, std::array<FormatValue, sizeof...(Values)>{FormatValue(values)...});
}

// ToText(1234.5f, "N0") is "1,235"; ToText(true) is "True".
inline std::string ToText(const FormatValue& value, std::string_view style = {}) {
    return value.ToString(style);
}

}  // namespace tsr::engine
