#include "save/player_data_loader.h"

#include "engine/reflect/describe.h"
#include "save/local_player_data.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(PlayerDataLoader, Component) {}

PlayerDataLoader::PlayerDataLoader() : localPlayerData(std::make_shared<LocalPlayerData>()) {}

PlayerData* PlayerDataLoader::LoadedPlayerData() {
    PlayerData* player = Inst() ? Inst()->selectedPlayerData.get() : nullptr;
    return player && player->isLoaded ? player : nullptr;
}

void PlayerDataLoader::OnCreate() {
    if (!InstExists()) {
        _inst = this;
    }
}

}  // namespace tsr
