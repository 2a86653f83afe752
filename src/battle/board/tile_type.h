#pragma once

#include <string_view>

#include "core/values/tile_type.h"

namespace tsr::EnumUtils {

// The two characters by which a board layout names the tile; "??" for what is no tile.
constexpr std::string_view ToSubstring(TileType type) {
    constexpr std::string_view kCodes[] = {"  ", "wh", "re", "bl", "gr", "pu", "bk", "tu", "xx", "aa"};
    return type >= TileType::None && type < TileType::Count ? kCodes[static_cast<int>(type)] : "??";
}

}  // namespace tsr::EnumUtils
