#include "save/player_data_loader.h"

#include "engine/reflect/describe.h"
#include "save/local_player_data.h"

namespace tsr {

TSR_TYPE(PlayerDataLoader, Component) {}

PlayerDataLoader::PlayerDataLoader() : localPlayerData(std::make_shared<LocalPlayerData>()) {}

void PlayerDataLoader::OnCreate() {
    if (!InstExists()) {
        _inst = this;
    }
}

}  // namespace tsr
