/*
 * Passes each request of the tutorials on to the player record that is selected in the
 * PlayerDataLoader. Nothing is cached here: loader and record are looked up anew in each call, so
 * after another player is selected the next call reaches that one's record. Both must exist before
 * a call.
 */
#include "save/ftue_player_data_manager.h"

#include <string_view>

#include "engine/base/checked.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

int FTUEPlayerDataManager::GetSequenceCompletionCount(std::string_view sequenceId) {
    return Deref(Deref(PlayerDataLoader::GetInstance()).selectedPlayerData).GetSequenceCompletionCount(sequenceId);
}

void FTUEPlayerDataManager::IncrementSequenceCompletionCount(std::string_view sequenceId) {
    Deref(Deref(PlayerDataLoader::GetInstance()).selectedPlayerData).IncrementSequenceCompletionCount(sequenceId);
}

void FTUEPlayerDataManager::ResetSequenceCompletionCount(std::string_view sequenceId) {
    Deref(Deref(PlayerDataLoader::GetInstance()).selectedPlayerData).ResetSequenceCompletionCount(sequenceId);
}

// The count is handed on as it is; this layer checks no range.
void FTUEPlayerDataManager::SetSequenceCompletionCount(std::string_view sequenceId, int count) {
    Deref(Deref(PlayerDataLoader::GetInstance()).selectedPlayerData).SetSequenceCompletionCount(sequenceId, count);
}

// Keeps no count of its own of how often saving was disabled or enabled.
void FTUEPlayerDataManager::DisableSaving() {
    Deref(Deref(PlayerDataLoader::GetInstance()).selectedPlayerData).DisableSavingForFTUE();
}

void FTUEPlayerDataManager::EnableSaving() {
    Deref(Deref(PlayerDataLoader::GetInstance()).selectedPlayerData).EnableSavingForFTUE();
}

void FTUEPlayerDataManager::SetNewPlayerEventComplete() {
    Deref(Deref(PlayerDataLoader::GetInstance()).selectedPlayerData).SetNewPlayerEventComplete();
}

}  // namespace tsr
