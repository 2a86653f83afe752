#include "platform/platform_player.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// Sign-in and the platform's manager ask their questions of the record in use through the interface that the platform
// owns, and the save answers it.
const bool kPlatformPlayerAnswered = [] {
    platform_player::SetAnswers({
        .isRecordLoaded =
            [] {
                const PlayerData* player = CurrentPlayerOrNull();
                return player && player->isLoaded;
            },
        .updateGiftListGiverName =
            [](const std::string& giverSocialId, const std::string& name) {
                if (PlayerData* player = CurrentPlayerOrNull()) {
                    player->UpdateGiftListGiverName(giverSocialId, name);
                }
            },
        .onFailedToGetGiftListGiverName =
            [](const std::string& giverSocialId) {
                if (PlayerData* player = CurrentPlayerOrNull()) {
                    player->OnFailedToGetGiftListGiverName(giverSocialId);
                }
            },
        .setFriendSelectionWaitingOnFriendsList =
            [](bool waiting) { Deref(GameStateData::GetInstance()).friendSelectionWaitingOnFriendsList = waiting; },
    });
    return true;
}();

}  // namespace
}  // namespace tsr
