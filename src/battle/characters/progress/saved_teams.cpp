/*
 * Describes a saved team and the list of such teams, without separate key names.
 */
#include "battle/characters/progress/saved_teams.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(SavedTeam) {
    TSR_FIELD(id);
    TSR_FIELD(teamMemberCharComicInstanceIDs);
    TSR_FIELD(name);
}

TSR_TYPE(SavedTeamsData) {
    TSR_FIELD(teams);
}

}  // namespace tsr
