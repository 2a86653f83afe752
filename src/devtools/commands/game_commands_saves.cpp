/*
 * Registers debug commands that wipe, save or re-identify the player's save data and restart the
 * game, in developer builds only. The reset commands work on the records held by PlayerDataLoader
 * and finish by asking UIManager for an immediate soft reboot. ResetUUID also raises resetCalled,
 * which stays up until Update sees the patcher screen.
 */
#if TSR_DEVELOPER

#include "app/commands/debug_command.h"
#include "app/ui/ui_manager.h"
#include "content/records/ui_names.h"
#include "devtools/commands/command_helpers.h"
#include "devtools/commands/game_commands.h"
#include "engine/files/preferences.h"
#include "engine/text/guid.h"
#include "platform/platform_manager.h"
#include "save/local_player_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {

TSR_COMMAND(GameCommands, ResetPlayerSaveData, {DebugCategory::Saving, "Reset player save data"});
TSR_COMMAND(GameCommands, SavePlayerDataToSaveGame, {DebugCategory::Saving, "Save Player Data To Save Game"});
TSR_COMMAND(GameCommands, ResetUUID, {DebugCategory::Server, "Reset device ID"});
TSR_COMMAND(GameCommands, SaveCounterIncrement, {DebugCategory::Misc, "Increment Save Counter"});
TSR_COMMAND(GameCommands, SoftRebootGame, {DebugCategory::Misc, "Trigger Soft Reboot"});

void GameCommands::ResetPlayerSaveData() {
    PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    if (!loader || !loader->selectedPlayerData) {
        return;
    }
    // The counter has to be read before the loader's records are replaced. The file record and the
    // new selected record both get the next value, so a counter of 41 gives 42 in each, while the
    // cloud record is a fresh PlayerData whose counter is left alone.
    const int counter = loader->selectedPlayerData->GetSaveCounter();
    auto file = std::make_shared<PlayerData>(true);
    file->SetSaveCounter(counter + 1);
    loader->DebugSetFileAndCloudRecords(std::move(file), std::make_shared<PlayerData>(true));
    loader->selectedPlayerData = std::make_shared<PlayerData>(true);

    // Bound only after the new record is in place; a reference taken earlier would refer to the
    // replaced object.
    PlayerData& fresh = *loader->selectedPlayerData;
    fresh.ClearLocalData();
    fresh.SetSaveCounter(counter + 1);
    fresh.InternalFinishedLoading();
    fresh.SaveToSaveGame();

    UIManager::SetCondition(UICondition::kPendingSoftReboot, true);
    UIManager::TriggerTransition(UITrigger::kImmediatelySoftReboot);
    if (FTUESettingsManager* tutorial = FTUESettingsManager::GetInstance()) {
        tutorial->Init();
    }
}

void GameCommands::SavePlayerDataToSaveGame() {
    if (PlayerData* player = commands::Record()) {
        commands::SaveAtOnce(*player);
    }
}

void GameCommands::ResetUUID() {
    resetCalled = true;
    PlatformManager::UpdatePlatformUUID(engine::Guid::New().ToString());
    PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    if (loader && loader->selectedPlayerData) {
        loader->selectedPlayerData->DebugResetPlayerID();
        loader->selectedPlayerData->DebugResetSaveGame();
        loader->selectedPlayerData->StopSavingForReboot();
    }
    // The local data is reset on its own condition, since either record may be absent without the
    // other. The reboot comes last, after the preferences are deleted.
    if (loader && loader->localPlayerData) {
        loader->localPlayerData->DebugResetSaveGame();
    }
    engine::Preferences::DeleteAll();
    SoftReboot();
}

void GameCommands::SaveCounterIncrement() {
    if (PlayerData* player = commands::Record()) {
        player->SetSaveCounter(1000);
    }
}

void GameCommands::SoftRebootGame() {
    UIManager::SetCondition(UICondition::kPendingSoftReboot, true);
}

void GameCommands::Update() {
    // The flag outlives the reboot request and is lowered only once the patcher screen is showing.
    if (resetCalled && UIManager::GetCondition(UICondition::kIsInGamePatcherScreen)) {
        resetCalled = false;
    }
}

void GameCommands::SoftReboot() {
    UIManager::SetCondition(UICondition::kPendingSoftReboot, true);
    UIManager::TriggerTransition(UITrigger::kImmediatelySoftReboot);
}

}  // namespace tsr

#endif
