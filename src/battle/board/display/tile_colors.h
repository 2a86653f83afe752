#pragma once

#include <string>

#include "content/records/color_type.h"
#include "engine/base/math.h"

namespace tsr {

// The colours that the screen paints tiles with.
namespace TileColorExtension {

Color GetColor(ColorType color);
Color GetBackgroundColor(ColorType color);
constexpr bool HasCharacterIcon(ColorType color) {
    return ColorTypeExtension::IsBasicColor(color);
}
// A swatch and the colour's name, as markup.
std::string AsRichString(ColorType color);

}  // namespace TileColorExtension

}  // namespace tsr
