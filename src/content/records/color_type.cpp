/*
 * Maps a colour to what other code needs for it: a name, a pool cap, a tile type, a team value
 * type or a display colour. The functions keep no state; the caps are read from the game settings
 * at each call. Two lookups turn a `ColorType` into an array position, so they rest on None being
 * -1 and White 0. Values without an answer get a fallback.
 */
#include "content/records/color_type.h"

#include "content/game_settings/game_settings_manager.h"
#include "content/records/tile_type.h"
#include "content/records/ui_team_value_type.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/reflect/enum.h"

namespace tsr {

// The order must stay that of the enum, None first, because `GetColorName` finds a name by its
// position.
TSR_ENUM(ColorType, None, White, Red, Blue, Green, Purple, Black, Wild, Auxiliary, Blank, Count);

std::string ColorTypeExtension::ToLocToken(ColorType color) {
    return "ColorType_" + EnumName(color);
}

int ColorTypeExtension::GetAPColorCap(ColorType color) {
    const auto settings = GameSettingsManager::settings;
    switch (color) {
        case ColorType::White: return settings().GetTeamActionPointPoolCapWhite();
        case ColorType::Red: return settings().GetTeamActionPointPoolCapRed();
        case ColorType::Blue: return settings().GetTeamActionPointPoolCapBlue();
        case ColorType::Green: return settings().GetTeamActionPointPoolCapGreen();
        case ColorType::Purple: return settings().GetTeamActionPointPoolCapPurple();
        case ColorType::Black: return settings().GetTeamActionPointPoolCapBlack();
        case ColorType::Auxiliary: return settings().GetTeamActionPointPoolCapAuxiliary();
        default: return 0;
    }
}

UITeamValueType ColorTypeExtension::GetUITeamValueTypeCapForColor(ColorType color) {
    if (!IsBasicColor(color) && color != ColorType::Auxiliary) {
        Log::Error("Out of range enum for ColorType");
    }
    return UITeamValueTypeExtension::GetCapTypeForColor(color);
}

TileType ColorTypeExtension::GetBasicTileTypeForColor(ColorType color) {
    switch (color) {
        case ColorType::Auxiliary: return TileType::Auxiliary;
        case ColorType::Blank: return TileType::Blank;
        // White is 0, so a basic colour is its own index here, and `kBasicTypes` must follow the
        // enum's order from White to Black.
        default: return IsBasicColor(color) ? TileTypeExtension::kBasicTypes[static_cast<int>(color)] : TileType::None;
    }
}

// Independent of `GetColorHexString`: White is `Color::White()` here but "#D49708" there, so a
// change to one table does not reach the other.
Color ColorTypeExtension::GetColor(ColorType color) {
    switch (color) {
        case ColorType::Red: return {1, 0, 0};
        case ColorType::Blue: return {0, 0, 1};
        case ColorType::Green: return {0, 1, 0};
        case ColorType::Purple: return {1, 0, 1};
        case ColorType::Black: return Color::Black();
        default: return Color::White();
    }
}

std::string_view ColorTypeExtension::GetColorHexString(ColorType color) {
    switch (color) {
        case ColorType::White: return "#D49708";
        case ColorType::Red: return "#DE221D";
        case ColorType::Blue: return "#3D6AD3";
        case ColorType::Green: return "#18CF0A";
        case ColorType::Purple: return "#CF07C6";
        default: return "#000000";
    }
}

std::string_view ColorTypeNameHelper::GetColorName(ColorType color) {
    if (color < ColorType::None || color > ColorType::Blank) {
        Log::Error("Error: color value is out of range");
        return {};
    }
    // The entries start with None at -1, hence the step of one: Red is 1 and stands in entry 2.
    return EnumTypeOf<ColorType>().Entries()[static_cast<int>(color) + 1].name;
}

}  // namespace tsr
