/*
 * Turns values into JSON text appended to one string. Values, keys and opening brackets first pass
 * `StartValue`, which places commas and line breaks from `needsComma`, `afterKey` and `depth`. The
 * caller must pair the brackets and call `Key` before each value of an object.
 */
#include "engine/json/json_writer.h"

#include <fmt/format.h>
#include <unicode/utf8.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/json/json.h"

namespace tsr::engine {
namespace {

// Enough for the 20 characters of the longest 64-bit integer and the 24 of a double such as
// -1.7976931348623157e+308.
constexpr std::size_t kLongestNumber = 32;

void AppendEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c < 0x80 ? fmt::format("\\u{:04x}", c) : "\uFFFD";
    }
}

// Whether any of eight bytes needs more than a copy between quotes: a control character, a quote, a backslash, or a
// byte of a longer UTF-8 sequence. It may also answer yes for the bytes after one that does.
bool NeedsCare(std::uint64_t eight) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    const auto zeroIn = [](std::uint64_t word) { return (word - kOnes) & ~word; };
    // Each test raises the top bit of a matching byte. For a line feed, 0x0A - 0x20 wraps to 0xEA,
    // while 'A' gives 0x21. A quote turns to 0 under the XOR, and 0 - 1 wraps to 0xFF. A false yes
    // from a borrow just costs the slower path.
    return (((eight - kOnes * 0x20) & ~eight) | zeroIn(eight ^ (kOnes * '"')) | zeroIn(eight ^ (kOnes * '\\')) |
            eight) &
           kHighs;
}

void AppendQuoted(std::string& out, std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t size = text.size();
    out += '"';
    // Bytes from `copied` up to `next` are examined but not yet appended, so plain runs go over in
    // one piece. In a"b the quote at 1 flushes the a and sets `copied` to 2; the final append adds
    // the b.
    std::size_t copied = 0;
    for (std::size_t next = 0; next < size;) {
        // Most text is plain ASCII, which is skipped eight bytes at a time.
        if (std::uint64_t eight = 0; next + sizeof eight <= size) {
            std::memcpy(&eight, bytes + next, sizeof eight);
            if (!NeedsCare(eight)) {
                next += sizeof eight;
                continue;
            }
        }
        const std::size_t start = next;
        UChar32 c;
        U8_NEXT(bytes, next, size, c);  // Negative for a broken sequence.
        if (c < 0x20 || c == '"' || c == '\\') {
            out.append(text, copied, start - copied);
            AppendEscape(out, bytes[start]);
            copied = next;
        }
    }
    out.append(text.data() + copied, size - copied);
    out += '"';
}

template <class T>
std::string_view Digits(char (&buffer)[kLongestNumber], T value) {
    return {buffer, std::to_chars(buffer, buffer + kLongestNumber, value).ptr};
}

}  // namespace

void JsonWriter::Key(std::string_view key) {
    Text(key);
    out += ':';
    if (indented) {
        out += ' ';
    }
    // The value that follows must get no comma or line break of its own.
    afterKey = true;
}

void JsonWriter::Int(std::int64_t value) {
    char buffer[kLongestNumber];
    Literal(Digits(buffer, value));
}

void JsonWriter::UInt(std::uint64_t value) {
    char buffer[kLongestNumber];
    Literal(Digits(buffer, value));
}

template <class T>
void JsonWriter::Real(T value) {
    if (!std::isfinite(value)) {
        Text(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    // Left to itself, the shortest form of 100000 would be 1e+05.
    const bool plain = value == 0 || (std::abs(value) >= T(1e-4) && std::abs(value) < T(1e15));
    char buffer[kLongestNumber];
    const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
    Literal({buffer, std::to_chars(buffer, buffer + kLongestNumber, value, format).ptr});
    // Keeps 3.0 a float when parsed; a bare 3 would come back as an integer.
    if (plain && value == std::trunc(value)) {
        out += ".0";
    }
}

void JsonWriter::Float(float value) {
    Real(value);
}

void JsonWriter::Double(double value) {
    Real(value);
}

void JsonWriter::Text(std::string_view value) {
    StartValue();
    AppendQuoted(out, value);
}

void JsonWriter::Tree(const Json& json) {
    switch (json.GetKind()) {
        case Json::Kind::Null: Null(); break;
        case Json::Kind::Bool: Bool(json.AsBool()); break;
        case Json::Kind::Integer: json.aboveInt64 ? UInt(json.AsUInt64()) : Int(json.AsInt64()); break;
        case Json::Kind::Float: Double(json.AsDouble()); break;
        case Json::Kind::Text: Text(json.Text()); break;
        case Json::Kind::Array:
            BeginArray();
            for (const Json& item : json.Items()) {
                Tree(item);
            }
            EndArray();
            break;
        case Json::Kind::Object:
            BeginObject();
            for (const auto& [key, value] : json.Members()) {
                Key(key);
                Tree(value);
            }
            EndObject();
            break;
    }
}

void JsonWriter::Literal(std::string_view text) {
    StartValue();
    out += text;
}

void JsonWriter::Open(char bracket) {
    // Tested before anything is written. 128 open brackets are allowed and the next throws, which
    // also bounds the recursion of `Tree`.
    if (depth == Json::kMaxDepth) {
        throw JsonError(fmt::format("Nested deeper than {} levels.", Json::kMaxDepth));
    }
    StartValue();
    out += bracket;
    ++depth;
    needsComma = false;
}

void JsonWriter::Close(char bracket) {
    --depth;
    // `needsComma` is still false right after `Open`, so an empty container stays `[]` on one
    // line. Decrementing first gives the bracket the indent of its container.
    if (indented && needsComma) {
        BreakLine();
    }
    out += bracket;
    // The closed container now counts as a value of its parent, so one flag serves all levels.
    needsComma = true;
}

void JsonWriter::StartValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (needsComma) {
        out += ',';
    }
    // The root starts without a line break.
    if (indented && depth > 0) {
        BreakLine();
    }
    needsComma = true;
}

void JsonWriter::BreakLine() {
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

}  // namespace tsr::engine
