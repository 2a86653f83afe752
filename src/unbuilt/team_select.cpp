#include "missions/screens/battle_team_select_slot_requirements.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

BattleTeamSelectSlotRequirements::BattleTeamSelectSlotRequirements(Mission&) {
    TSR_UNBUILT();
}

const BattleTeamSelectSlotRequirement* BattleTeamSelectSlotRequirements::GetRequirementAt(int) const {
    TSR_UNBUILT();
    return nullptr;
}

}  // namespace tsr
