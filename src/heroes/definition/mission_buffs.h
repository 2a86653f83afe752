#pragma once

#include <string_view>

namespace tsr {

// Whether an event's level buffs reach a team: the player's in any mission, the enemy's only in a versus one.
bool DoLevelBuffsApply(std::string_view missionId, bool isPlayerTeam);

}  // namespace tsr
