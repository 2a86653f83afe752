#include "engine/scene/clock.h"
#include "engine/time/date_time.h"
#include "net/game_client.h"
#include "net/replies/save_result.h"
#include "save/player_data_loader.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void GameClient::AuthorizeSignIn(AuthConnectType, bool, bool) {
    TSR_UNBUILT();
}

DateTime GameClient::GetCurrentServerTime() {
    TSR_UNBUILT();
    return Clock::UtcNow();
}

void GameClient::LoadPlayerData(std::string_view, std::string_view, std::string_view, int64_t) {
    TSR_UNBUILT();
    PlayerDataLoader::GetInstance()->OnLoadedCloudSave(false, {});
}

void GameClient::GameLoading() {
    TSR_UNBUILT();
}

void GameClient::OnPlayerDataLoaded() {
    TSR_UNBUILT();
}

void GameClient::SavePlayerData(std::string_view, Bytes, int64_t) {
    TSR_UNBUILT();
}

void GameClient::DisconnectGoogleSignIn() {
    TSR_UNBUILT();
}

}  // namespace tsr
