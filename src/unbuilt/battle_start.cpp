/*
 * Defines the old tutorial's queries for a mission's turns and for the tiles of a turn. Their
 * stated results are false and empty lists.
 */
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/player_data.h"
#include "triggers/ftue_active_step_native_state.h"
#include "triggers/help_popup_manager.h"
#include "triggers/old_ftue_manager.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

// The empty braces mean false for a bool. The output list is not touched, so it keeps whatever the
// caller had in it.
bool OldFTUEManager::GetMissionFTUETurns(std::string_view, int, int, std::vector<const MissionFTUETurn*>&) const {
    TSR_UNBUILT();
    return {};
}

std::vector<TileLocation> MissionFTUETurn::GetOldFTUEValidLocs() const {
    TSR_UNBUILT();
    return {};
}

std::vector<TileLocation> MissionFTUETurn::GetOldFTUEMoveHintOverride() const {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr
