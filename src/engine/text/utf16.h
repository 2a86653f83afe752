#pragma once

#include <string>
#include <string_view>

#include "engine/base/build.h"

// Text is UTF-8, but hashes and length limits count UTF-16 code units. A malformed byte reads as U+FFFD.
namespace tsr::engine {

// Decodes the character at `position`, which must be inside the text, and steps over it.
char32_t NextCodePoint(std::string_view text, size_t& position);
void AppendCodePoint(std::string& text, char32_t codePoint);

template <class Visit>
void ForEachUtf16Unit(std::string_view text, Visit visit) {
    for (size_t position = 0; position < text.size();) {
        const auto byte = static_cast<unsigned char>(text[position]);
        const char32_t c = byte < 0x80 ? (++position, byte) : NextCodePoint(text, position);
        if (c < 0x10000) {
            visit(static_cast<char16_t>(c));
        } else {
            visit(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            visit(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
}

int Utf16Length(std::string_view text);
// The longest start of `text` within `maxUnits`; never half a character.
std::string_view TruncateUtf16(std::string_view text, int maxUnits);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

}  // namespace tsr::engine
