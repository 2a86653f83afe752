#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/base/build.h"

namespace tsr {

namespace engine {
struct Color;
}
enum class TileType;
enum class UITeamValueType;

// The colour of a tile, an AP pool or an ability. Wild is that of crit tiles, Auxiliary that of team-up tiles.
enum class ColorType { None = -1, White, Red, Blue, Green, Purple, Black, Wild, Auxiliary, Blank, Count };

namespace ColorTypeC {

inline constexpr ColorType kMinBasicColor = ColorType::White;
inline constexpr ColorType kMaxBasicColor = ColorType::Black;
inline constexpr ColorType kMinColorWithAPPool = ColorType::White;
inline constexpr ColorType kMaxColorWithAPPool = ColorType::Auxiliary;

inline constexpr std::array kBasicColors = {ColorType::White, ColorType::Red,    ColorType::Blue,
                                            ColorType::Green, ColorType::Purple, ColorType::Black};
// The colours that have an AP pool, in the order of every scan over them.
inline constexpr std::array kAPColors = {ColorType::White,  ColorType::Red,   ColorType::Blue,     ColorType::Green,
                                         ColorType::Purple, ColorType::Black, ColorType::Auxiliary};

}  // namespace ColorTypeC

namespace ColorTypeExtension {

constexpr bool IsBasicColor(ColorType color) {
    return color >= ColorTypeC::kMinBasicColor && color <= ColorTypeC::kMaxBasicColor;
}

// Steps over Wild, which has no pool.
constexpr ColorType GetNextAPColor(ColorType previous) {
    return previous == ColorType::Black ? ColorType::Auxiliary : static_cast<ColorType>(static_cast<int>(previous) + 1);
}

std::string ToLocToken(ColorType color);
// From the game settings; 0 for a colour with no pool.
int GetAPColorCap(ColorType color);
// Logs an error for a colour with no pool, and gives White's.
UITeamValueType GetUITeamValueTypeCapForColor(ColorType color);
// None for Wild.
TileType GetBasicTileTypeForColor(ColorType color);
Color GetColor(ColorType color);
std::string_view GetColorHexString(ColorType color);

}  // namespace ColorTypeExtension

namespace ColorTypeNameHelper {

// Logs an error for a value that is no colour, and gives the empty text.
std::string_view GetColorName(ColorType color);

}  // namespace ColorTypeNameHelper

}  // namespace tsr
