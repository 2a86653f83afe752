#include "save/local_player_data.h"
#include "save/player_data.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void PlayerData::Initialize() {
    TSR_UNBUILT();
}

SaveGameConfiguration LocalPlayerData::GetConfiguration() {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr
