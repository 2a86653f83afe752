#include "save/player_data_loader.h"

#include "engine/reflect/describe.h"
#include "save/local_player_data.h"

namespace tsr {
namespace {

Ref<PlayerDataLoader> instance;

}  // namespace

TSR_TYPE(PlayerDataLoader, Component) {}

PlayerDataLoader* PlayerDataLoader::GetInstance() {
    if (!instance) {
        instance = FindInScene<PlayerDataLoader>();
    }
    return instance.Get();
}

PlayerDataLoader::PlayerDataLoader() : localPlayerData(std::make_shared<LocalPlayerData>()) {}

void PlayerDataLoader::OnCreate() {
    if (!instance) {
        instance = this;
    }
}

}  // namespace tsr
