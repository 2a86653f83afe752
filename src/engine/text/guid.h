#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/build.h"

namespace tsr::engine {

// A 128-bit id. All zeros is the empty one.
struct Guid {
    // Random, from the secure source: ids must differ between launches with the same seed.
    static Guid New();
    // 32 hex digits, with or without the hyphens and braces.
    static std::optional<Guid> Parse(std::string_view text);

    // "8-4-4-4-12" lower-case digits.
    std::string ToString() const;
    std::string ToDigits() const;

    bool IsEmpty() const { return *this == Guid(); }
    auto operator<=>(const Guid&) const = default;

    std::array<uint8_t, 16> bytes{};
};

}  // namespace tsr::engine
