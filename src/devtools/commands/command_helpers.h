#pragma once

#if TSR_DEVELOPER

#include "content/records/earned_from_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

// What the command families share.
namespace tsr::commands {

// The record in use; null before one is loaded.
inline PlayerData* Record() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader ? loader->GetPlayerData() : nullptr;
}

// The origin of what a command grants.
inline EarnedFromData DebugOrigin(std::string_view details = "Debug") {
    return EarnedFromData(EarnedFrom::Debug, details);
}

// A save that uploads after the settings' wait.
inline void Save(PlayerData& record) {
    record.SaveToSaveGame(-1, false);
}

// A save that uploads without waiting.
inline void SaveAtOnce(PlayerData& record) {
    record.SaveToSaveGame(0, false);
}

}  // namespace tsr::commands

#endif
