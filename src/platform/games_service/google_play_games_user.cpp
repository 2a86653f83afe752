/*
 * Copies the signed-in player from the games service client into plain fields, which then stay as
 * they are until LoadData or ClearUserData runs again.
 */
#include "platform/games_service/google_play_games_user.h"

#include "engine/crypto/digest.h"
#include "platform/games_service/games_service_client.h"

namespace tsr::sdk {

void GooglePlayGamesUser::LoadData() {
    const GamesServicePlayer player = IGamesServiceClient::Get().LocalUser();
    // The cast turns a checksum with its top bit set negative: 0xFFFFFFFF becomes -1.
    userId = static_cast<int32_t>(Crc32(AsBytes(player.id)));
    displayName = player.userName;
    authenticated = player.authenticated;
    googleUserId = player.id;
}

void GooglePlayGamesUser::ClearUserData() {
    userId = 0;
    displayName.clear();
    authenticated = false;
    googleUserId.clear();
}

}  // namespace tsr::sdk
