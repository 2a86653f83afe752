/*
 * Asks the loader anew on each call; a missing loader and an empty selection both give null.
 */
#include "save/current_player.h"

#include "save/player_data_loader.h"

namespace tsr {

PlayerData& CurrentPlayer() {
    return Deref(CurrentPlayerOrNull());
}

PlayerData* CurrentPlayerOrNull() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader ? loader->selectedPlayerData.get() : nullptr;
}

}  // namespace tsr
