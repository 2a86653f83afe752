#include "screens/menus/dialogs/state_windows.h"

#include "app/ui/ui_manager.h"
#include "engine/reflect/describe.h"
#include "net/game_client.h"
#include "save/game_state_data.h"

namespace tsr {

TSR_TYPE(UIReboot, Window) {}

void UIReboot::OnEnterState(UIState* /*previous*/, UIState* /*next*/, bool /*bIsInNextState*/) {
    // The load replaces the record: nothing drawn from the one before stays over the loading stage and the menu
    // that follows, but the notices that cover the reboot.
    UIManager::EmptyOtherStates({UIMachine::kSystemErrors, UIMachine::kGameScreens});
    UIManager::TriggerRestart(true);
}

TSR_TYPE(UIJoinLeaderboardSilently, Window) {}

void UIJoinLeaderboardSilently::OnEnterState(UIState* /*previous*/, UIState* /*next*/, bool /*bIsInNextState*/) {
    const std::string& guid = GameStateData::Inst()->UIJoinLeaderboardLeaderboardGuid;
    GameClient* client = GameClient::GetInstance();
    if (guid.empty() || !client) {
        UIManager::TriggerTransition(UITrigger::kFailedJoiningLeaderboard);
        return;
    }
    client->JoinLeaderboard(guid);
}

}  // namespace tsr
