/*
 * Maps a colour to the team value that holds its AP and to the one that holds its cap.
 */
#include "content/records/ui_team_value_type.h"

#include "battle/board/teams/team.h"

namespace tsr {

// The cast holds only while each basic colour has the same number as its AP value.
UITeamValueType Team::GetUITeamValueTypeForTeamActionPointsForColor(ColorType color) {
    return ColorTypeExtension::IsBasicColor(color) ? static_cast<UITeamValueType>(color)
                                                   : UITeamValueType::TeamActionPointsAuxiliary;
}

UITeamValueType Team::GetUITeamValueTypeCapForColor(ColorType color) {
    return UITeamValueTypeExtension::GetCapTypeForColor(color);
}

}  // namespace tsr
