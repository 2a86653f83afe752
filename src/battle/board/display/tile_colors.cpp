/*
 * Gives each tile colour a main shade, a background shade and a text form, with grey for colours
 * that have no shade of their own.
 */
#include "battle/board/display/tile_colors.h"

#include "engine/reflect/enum.h"

namespace tsr {

namespace {

constexpr Color kGrey{0.25f, 0.25f, 0.25f};

}  // namespace

Color TileColorExtension::GetColor(ColorType color) {
    // White tiles are painted yellow.
    if (color == ColorType::White) {
        return Color::FromRgb(0xFFEB04);
    }
    return ColorTypeExtension::IsBasicColor(color) ? ColorTypeExtension::GetColor(color) : kGrey;
}

Color TileColorExtension::GetBackgroundColor(ColorType color) {
    // Black falls to the grey too, as do Wild and the other special values.
    switch (color) {
        case ColorType::White: return {0.4f, 0.4f, 0.16f};
        case ColorType::Red: return {0.28f, 0.18f, 0.18f};
        case ColorType::Blue: return {0.18f, 0.25f, 0.5f};
        case ColorType::Green: return {0.18f, 0.28f, 0.18f};
        case ColorType::Purple: return {0.27f, 0.16f, 0.23f};
        default: return kGrey;
    }
}

std::string TileColorExtension::AsRichString(ColorType color) {
    // The shift drops the lowest byte, the alpha: 0xFFEB04FF becomes FFEB04. The padding to six
    // digits keeps leading zeros.
    return fmt::format("<color=#{:06X}>█</color> {}", GetColor(color).ToRgba() >> 8, EnumName(color));
}

}  // namespace tsr
