#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace tsr::engine {

std::string ToBase64(ByteView bytes);
// White space is skipped; anything else out of place gives none.
std::optional<Bytes> FromBase64(std::string_view text);

// Lower-case digits.
std::string ToHex(ByteView bytes);
std::optional<Bytes> FromHex(std::string_view text);

// Writes every byte but letters, digits and "-._~" as "%XX": safe as one path segment or query value.
std::string PercentEncode(std::string_view text);
// A "%" without two hex digits stays, and so does "+".
std::string PercentDecode(std::string_view text);

}  // namespace tsr::engine
