#include "content/records/ui_team_value_type.h"

#include "battle/board/teams/team.h"
#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(UITeamValueType, None, TeamActionPointsColor0, TeamActionPointsColor1, TeamActionPointsColor2,
         TeamActionPointsColor3, TeamActionPointsColor4, TeamActionPointsColor5, TeamActionPointsAuxiliary,
         TeamActionPointsCapWhite, TeamActionPointsCapRed, TeamActionPointsCapBlue, TeamActionPointsCapGreen,
         TeamActionPointsCapPurple, TeamActionPointsCapBlack, TeamActionPointsCapAuxiliary, Count,
         MinTeamActionPointsColor, MaxTeamActionPointsColor);

UITeamValueType Team::GetUITeamValueTypeForTeamActionPointsForColor(ColorType color) {
    return ColorTypeExtension::IsBasicColor(color) ? static_cast<UITeamValueType>(color)
                                                   : UITeamValueType::TeamActionPointsAuxiliary;
}

UITeamValueType Team::GetUITeamValueTypeCapForColor(ColorType color) {
    if (color == ColorType::Auxiliary) {
        return UITeamValueType::TeamActionPointsCapAuxiliary;
    }
    const int offset = ColorTypeExtension::IsBasicColor(color) ? static_cast<int>(color) : 0;
    return static_cast<UITeamValueType>(static_cast<int>(UITeamValueType::TeamActionPointsCapWhite) + offset);
}

}  // namespace tsr
