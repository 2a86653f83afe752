#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/build.h"

namespace tsr::engine {

// The attributes of an XML or HTML element, in the order written, with entities decoded.
struct MarkupAttributes {
    std::vector<std::pair<std::string, std::string>> entries;

    std::optional<std::string> Find(std::string_view name) const {
        for (const auto& [entryName, value] : entries) {
            if (entryName == name) {
                return value;
            }
        }
        return std::nullopt;
    }

    bool operator==(const MarkupAttributes&) const = default;
};

// Elements nest no deeper than this in a parsed document, so a recursive walk is safe.
inline constexpr int kMaxMarkupDepth = 256;

}  // namespace tsr::engine
