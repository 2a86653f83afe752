/*
 * Trims, splits, joins, replaces and parses text byte by byte, without regard to locale. The
 * trimming functions return views into the caller's text, which must outlive them, while
 * splitting, joining and replacing build new strings. Parsing trims first and reports bad input as
 * an empty optional instead of throwing.
 */
#include "engine/text/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace tsr::engine {
namespace {

// std::from_chars accepts a minus but no plus, so one leading plus is removed here. "+-5" keeps
// its plus and is therefore refused, where stripping it would have given -5.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // Stopping short of the end counts as failure, so "12px" gives none, as does a value out of
    // range. For float and double, from_chars also reads "inf" and "nan".
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

std::string ShiftLetters(std::string_view text, char fromA, char toA) {
    std::string result(text);
    for (char& c : result) {
        // The bytes of a multi-byte UTF-8 character lie outside both letter ranges, so they pass
        // through unchanged.
        if (c >= fromA && c < fromA + 26) {
            c = static_cast<char>(c - fromA + toA);
        }
    }
    return result;
}

}  // namespace

bool IsBlank(std::string_view text) {
    return TrimStart(text).empty();
}

std::string_view TrimStart(std::string_view text, std::string_view characters) {
    // When every character is trimmed the search gives npos, which substr would reject with an
    // exception; the minimum turns it into the text's length.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    // If nothing is left to keep, npos + 1 wraps round to 0 and the view is empty.
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces emptyPieces) {
    std::vector<std::string> pieces;
    while (true) {
        // An empty separator would be found at 0 for ever without using up any text, so it is
        // treated as absent and the whole text is one piece.
        const size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
        // "a,,b" gives "a", "", "b" with Keep and "a", "b" with Drop. A separator at the very end
        // leaves one more empty piece, which Keep retains.
        if (const std::string_view piece = text.substr(0, end); !piece.empty() || emptyPieces == EmptyPieces::Keep) {
            pieces.emplace_back(piece);
        }
        if (end == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(end + separator.size());
    }
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces emptyPieces) {
    return Split(text, std::string_view(&separator, 1), emptyPieces);
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    return fmt::to_string(fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` leaves the text as it is. Matches are taken from the left without overlap:
    // "aaa" with "aa" replaced by "a" gives "aa".
    for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    result.append(text);
    return result;
}

std::string ToLowerAscii(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpperAscii(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<int64_t>(text);
}

std::optional<uint64_t> ParseUInt64(std::string_view text) {
    return ParseNumber<uint64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = ToLowerAscii(Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

}  // namespace tsr::engine
