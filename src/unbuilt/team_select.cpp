/*
 * Constructs slot requirements without reading the mission, logging once.
 */
#include "missions/screens/team_select/battle_team_select_slot_requirements.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

BattleTeamSelectSlotRequirements::BattleTeamSelectSlotRequirements(Mission&) {
    TSR_UNBUILT();
}

}  // namespace tsr
