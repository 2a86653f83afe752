#include "engine/base/delegate.h"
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

bool GameClient::CharacterReleaseOffsetIsSet() const {
    TSR_UNBUILT();
    return {};
}

int64_t GameClient::GetCharacterReleaseOffset() const {
    TSR_UNBUILT();
    return {};
}

void GameClient::CompletedPVEMission(std::string_view, std::string_view, std::string_view, int, int, int, bool) {
    TSR_UNBUILT();
}

void GameClient::ResolveAttack(std::string_view, const ResolveAttackRequestBody&,
                               Delegate<void(bool, const ResolveAttackResponse*, const std::string&)>,
                               std::string_view) {
    TSR_UNBUILT();
}

}  // namespace tsr
