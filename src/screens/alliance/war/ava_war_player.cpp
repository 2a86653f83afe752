#include "screens/alliance/war/ava_war_player.h"

#include "alliance/alliance_role.h"
#include "net/game_client.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr::war {

PlayerData* Player() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader ? loader->GetPlayerData() : nullptr;
}

std::string PlayerGUID() {
    const PlayerData* player = Player();
    return player ? player->GetPublicGUID() : std::string();
}

std::string PlayerAllianceGUID() {
    const GameClient* client = GameClient::GetInstance();
    return client ? client->GetCurrentAllianceGuid().value_or("") : "";
}

bool PlayerIsAllianceAdmin() {
    const GameClient* client = GameClient::GetInstance();
    return client && AllianceRoleUtil::IsAdminRole(client->GetCurrentAllianceRole());
}

}  // namespace tsr::war
