#pragma once

#include "content/records/color_type.h"

namespace tsr {

// The slots of a team's table of values: its AP of each colour, then the cap of each pool.
enum class UITeamValueType {
    None = -1,
    TeamActionPointsColor0,
    TeamActionPointsColor1,
    TeamActionPointsColor2,
    TeamActionPointsColor3,
    TeamActionPointsColor4,
    TeamActionPointsColor5,
    TeamActionPointsAuxiliary,
    TeamActionPointsCapWhite,
    TeamActionPointsCapRed,
    TeamActionPointsCapBlue,
    TeamActionPointsCapGreen,
    TeamActionPointsCapPurple,
    TeamActionPointsCapBlack,
    TeamActionPointsCapAuxiliary,
    Count,
    MinTeamActionPointsColor = TeamActionPointsColor0,
    MaxTeamActionPointsColor = TeamActionPointsAuxiliary
};

namespace UITeamValueTypeExtension {

constexpr bool IsActionPointsType(UITeamValueType type) {
    return type >= UITeamValueType::MinTeamActionPointsColor && type <= UITeamValueType::MaxTeamActionPointsColor;
}

constexpr ColorType GetColorForActionPointsType(UITeamValueType type) {
    return IsActionPointsType(type) ? ColorTypeC::kAPColors[static_cast<int>(type)] : ColorType::None;
}

// The cap of the colour's pool: White's for a colour with no pool.
constexpr UITeamValueType GetCapTypeForColor(ColorType color) {
    if (color == ColorType::Auxiliary) {
        return UITeamValueType::TeamActionPointsCapAuxiliary;
    }
    const int offset = ColorTypeExtension::IsBasicColor(color) ? static_cast<int>(color) : 0;
    return static_cast<UITeamValueType>(static_cast<int>(UITeamValueType::TeamActionPointsCapWhite) + offset);
}

}  // namespace UITeamValueTypeExtension

}  // namespace tsr
