/*
 * Converts between UTF-8 and UTF-16 one code point at a time with ICU's macros, replacing what is
 * malformed by U+FFFD. Counting and truncating work on the UTF-8 directly, without building a
 * UTF-16 string.
 */
#include "engine/text/utf16.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace tsr::engine {

char32_t NextCodePoint(std::string_view text, size_t& position) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(bytes, position, text.size(), c);
    return static_cast<char32_t>(c);
}

void AppendCodePoint(std::string& text, char32_t codePoint) {
    // Surrogates and values above 0x10FFFF have no UTF-8 form, and the unsafe macro below does not
    // check for them.
    if (codePoint > 0x10FFFF || U_IS_SURROGATE(codePoint)) {
        codePoint = 0xFFFD;
    }
    char bytes[U8_MAX_LENGTH];
    size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, codePoint);
    text.append(bytes, length);
}

int Utf16Length(std::string_view text) {
    int length = 0;
    ForEachUtf16Unit(text, [&](char16_t) { ++length; });
    return length;
}

std::string_view TruncateUtf16(std::string_view text, int maxUnits) {
    size_t kept = 0;
    // `kept` catches up only after a character has fitted. With 2 units and "a" plus an emoji, "a"
    // leaves 1, the emoji brings it to -1, and `kept` stays at 1 byte.
    for (size_t position = 0; position < text.size(); kept = position) {
        maxUnits -= U16_LENGTH(NextCodePoint(text, position));
        if (maxUnits < 0) {
            break;
        }
    }
    return text.substr(0, kept);
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    ForEachUtf16Unit(text, [&](char16_t unit) { units += unit; });
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    for (size_t position = 0; position < units.size();) {
        char32_t c = 0;
        // An unpaired surrogate comes out as itself, and AppendCodePoint then writes U+FFFD for
        // it.
        U16_NEXT(units, position, units.size(), c);
        AppendCodePoint(text, c);
    }
    return text;
}

}  // namespace tsr::engine
