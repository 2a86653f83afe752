/*
 * Small text helpers that share no state: hashing, searching, substitution, Roman numerals, byte
 * order marks and URL encoding. Those that ignore case or hash leave the work to the engine's text
 * functions.
 */
#include "core/text/text_helpers.h"

#include <fmt/format.h>

#include "engine/scene/name_hash.h"
#include "engine/text/strings.h"
#include "engine/text/unicode.h"

namespace tsr {

int StringExtensions::ToHash(std::string_view s, bool useLowerCase) {
    return useLowerCase ? NameHash(ToLower(s)) : NameHash(s);
}

bool StringExtensions::ContainsInvariantCultureIgnoreCase(std::string_view sourceString, std::string_view toCheck) {
    return ContainsIgnoreCase(sourceString, toCheck);
}

std::string StringExtensions::Replace(std::string value, const OrderedMap<std::string, std::string>& substitutions) {
    for (const auto& [from, to] : substitutions) {
        if (from.empty()) {
            ThrowMisuse("a substitution has an empty key");
        }
        // Each pass works on the previous result, so order matters: with a to b and then b to c,
        // "a" ends as "c".
        value = ReplaceAll(value, from, to);
    }
    return value;
}

std::string HelperExtensions::ToRoman(int value) {
    // Must stay in descending order, with the subtractive pairs in their places, since the loop
    // below takes the largest that fits: 1994 gives M, CM, XC, IV.
    static constexpr std::pair<int, std::string_view> kNumerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
    };
    if (value < 0 || value > 3999) {
        return "Value must be between 1 and 3999";
    }
    std::string roman;
    for (const auto& [worth, numeral] : kNumerals) {
        for (; value >= worth; value -= worth) {
            roman += numeral;
        }
    }
    return roman;
}

bool HelperExtensions::ContainsCaseInsenitive(std::string_view text, std::string_view value,
                                              StringComparison stringComparison) {
    return stringComparison == StringComparison::IgnoreCase ? ContainsIgnoreCase(text, value) : Contains(text, value);
}

int HelperExtensions::NthIndexOf(std::string_view text, char character, int n) {
    // `n` counts down to the match wanted: for the second comma in "a,b,c" it reaches 0 at
    // position 3. An `n` of 0 or less skips the loop and gives -1.
    for (int i = 0; i < Count(text) && n > 0; ++i) {
        if (text[i] == character && --n == 0) {
            return i;
        }
    }
    return -1;
}

ByteView HelperExtensions::StripByteOrderMark(ByteView bytes) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    // The result is a view into the same bytes, so it lasts only as long as they do.
    return bytes.size() > kMark.size() && AsText(bytes).starts_with(kMark) ? bytes.subspan(kMark.size()) : bytes;
}

std::string HTTPUtils::URLEncode(std::string_view text) {
    constexpr std::string_view kKept = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!$'()*,-._";
    std::string encoded;
    char previous = 0;
    for (const char c : text) {
        if (kKept.find(c) != std::string_view::npos) {
            // A line feed after a carriage return falls through to the last branch, as its "%0D"
            // is already written; CR LF thus gives "%0D%0A" once, the same as a lone line feed.
            encoded += c;
        } else if (c == '\n' && previous != '\r') {
            encoded += "%0D%0A";
        } else {
            // Unsigned, since a byte above 0x7F could otherwise be formatted as a negative number.
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
        previous = c;
    }
    return encoded;
}

}  // namespace tsr
