#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/fwd.h"

namespace tsr::engine {

// The id of a name such as an animator's state or parameter; 0 for the empty text. Ids are not for storing.
constexpr int NameHash(std::string_view name) {
    if (name.empty()) {
        return 0;
    }
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace tsr::engine
