#pragma once

#include <array>
#include <string_view>

#include "content/records/color_type.h"
#include "core/values/tile_type.h"

namespace tsr {

namespace EnumUtils {

// The two characters by which a board layout names the tile; "??" for what is no tile.
constexpr std::string_view ToSubstring(TileType type) {
    constexpr std::string_view kCodes[] = {"  ", "wh", "re", "bl", "gr", "pu", "bk", "tu", "xx", "aa"};
    return type >= TileType::None && type < TileType::Count ? kCodes[static_cast<int>(type)] : "??";
}

}  // namespace EnumUtils

namespace TileTypeExtension {

inline constexpr TileType kMinDroppableType = TileType::White;
inline constexpr TileType kMaxDroppableType = TileType::Auxiliary;
inline constexpr TileType kMinBasicType = TileType::White;
inline constexpr TileType kMaxBasicType = TileType::Auxiliary;

// The kinds that drop and that form matches.
inline constexpr std::array kBasicTypes = {TileType::White,  TileType::Red,   TileType::Blue,     TileType::Green,
                                           TileType::Purple, TileType::Black, TileType::Auxiliary};

constexpr ColorType GetColorForType(TileType type) {
    switch (type) {
        case TileType::Auxiliary: return ColorType::Auxiliary;
        case TileType::Crit: return ColorType::Wild;
        case TileType::Blank: return ColorType::Blank;
        default: break;
    }
    const bool isPlainColor = type >= TileType::White && type <= TileType::Black;
    return isPlainColor ? static_cast<ColorType>(static_cast<int>(type) - 1) : ColorType::None;
}

// The member's name, but "TeamUp" for Auxiliary.
std::string_view ToStringReal(TileType type);

}  // namespace TileTypeExtension

}  // namespace tsr
