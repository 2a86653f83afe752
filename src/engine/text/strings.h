#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/build.h"

namespace tsr::engine {

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

std::string_view TrimStart(std::string_view text, std::string_view characters = kWhiteSpace);
std::string_view TrimEnd(std::string_view text, std::string_view characters = kWhiteSpace);
std::string_view Trim(std::string_view text, std::string_view characters = kWhiteSpace);

enum class EmptyPieces { Keep, Drop };

// An empty text is one empty piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces = EmptyPieces::Keep);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

// What is put in is not searched again.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// These two change only A to Z; unicode.h has the ones for what players read.
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

// Each takes the whole text, less white space around it, with an optional sign; none when it does not fit the type.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<uint64_t> ParseUInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace tsr::engine
