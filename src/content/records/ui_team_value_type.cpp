/*
 * Gives the slots of a team's value table their names for reflection.
 */
#include "content/records/ui_team_value_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

// None is -1, so a slot's value is one less than its place in this list. The last two names are
// aliases: the minimum shares 0 with Color0, the maximum 6 with Auxiliary.
TSR_ENUM(UITeamValueType, None, TeamActionPointsColor0, TeamActionPointsColor1, TeamActionPointsColor2,
         TeamActionPointsColor3, TeamActionPointsColor4, TeamActionPointsColor5, TeamActionPointsAuxiliary,
         TeamActionPointsCapWhite, TeamActionPointsCapRed, TeamActionPointsCapBlue, TeamActionPointsCapGreen,
         TeamActionPointsCapPurple, TeamActionPointsCapBlack, TeamActionPointsCapAuxiliary, Count,
         MinTeamActionPointsColor, MaxTeamActionPointsColor);

}  // namespace tsr
