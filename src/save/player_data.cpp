#include "save/player_data.h"

namespace tsr {

PlayerData::PlayerData() = default;

PlayerData::PlayerData(bool /*initialize*/) {
    Initialize();
}

PlayerData::~PlayerData() = default;

void PlayerData::ClearLocalData() {
    Options::ClearFPS();
}

}  // namespace tsr
