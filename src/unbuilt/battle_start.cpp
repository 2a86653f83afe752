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

void HelpPopupManager::NotifyBattleStarted(std::string_view) {
    TSR_UNBUILT();
}

void HelpPopupManager::NotifySwapMade(SwapType) {
    TSR_UNBUILT();
}

void HelpPopupManager::NotifyIllegalSwapMade() {
    TSR_UNBUILT();
}

void HelpPopupManager::NotifyAbilityCharged(GameModeGameBoard*, Ability*, ColorType) {
    TSR_UNBUILT();
}

void HelpPopupManager::NotifyTeamUpAbilityCharged() {
    TSR_UNBUILT();
}

OldFTUEManager* OldFTUEManager::GetInstance() {
    TSR_UNBUILT();
    return {};
}

const MissionFTUE* OldFTUEManager::GetMissionFTUEPointer(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

bool OldFTUEManager::GetMissionFTUETurns(std::string_view, int, int, std::vector<const MissionFTUETurn*>&) const {
    TSR_UNBUILT();
    return {};
}

void OldFTUEManager::OnPlayerTurnStarted(int, int) {
    TSR_UNBUILT();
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
