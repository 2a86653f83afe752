#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_preloader.h"
#include "content/records/player_purchase_data.h"
#include "core/components/manager_behaviour.h"
#include "engine/base/build.h"
#include "engine/reflect/fwd.h"
#include "engine/routines/routine.h"
#include "save/file/save_load_result.h"

namespace tsr {

class ComicCharacter;
class LocalPlayerData;
class PlayerData;
class SaveGame;
struct SaveResult;

// Owns the player's records. It reads both save files, asks the server for the cloud copy, chooses between the two
// records and tells the managers. A load or a soft reboot replaces the records, so nobody else keeps a pointer to one.
class PlayerDataLoader : public ManagerBehaviour<PlayerDataLoader>, public IContentPreloader {
public:
    // The UI condition that holds during a load.
    static constexpr char kIsLoadingPlayerData[] = "IsLoadingPlayerData";

    // The record in use, once it has finished loading; null until then.
    static PlayerData* LoadedPlayerData();
    static bool ShouldReportLoadErrors(SaveLoadResult result);

    PlayerDataLoader();

    float LoadingProgress() const override { return IsLoaded() ? 1 : loadSaveDataProgress; }
    float LoadingProgressWeight() const override { return 1; }
    bool RequiresContentAsset() const override { return false; }
    bool IsLoaded() const override;
    void StartLoading() override;
    void ResetProgress() override;

    // Nothing is saved meanwhile.
    bool IsLoading() const { return loadInProgress; }
    PlayerData* GetPlayerData() const { return selectedPlayerData.get(); }
    void SetPlayerData(std::shared_ptr<PlayerData> record);
    LocalPlayerData& GetLocalPlayerData() const { return *localPlayerData; }
    void SetCloudPlayerData(std::shared_ptr<PlayerData> record) { cloudPlayerData = std::move(record); }

    // The server's answer. It sends its copy only when that is the one to play on with, or when it knows the device
    // as another player than the record's. That copy must be a record of the player that it knows the device as, or
    // it is refused. It is written over the device's file only once that is kept aside; where it is the device's own
    // player's and has come less far, the player is asked first ("ConfirmLoad"). Another player's is played on
    // without a question, and told unless the player took it while linking a sign-in (AcceptCopyOfPlayer).
    void OnLoadedCloudSave(bool bSuccess, const SaveResult& payload);
    // The player has taken that player's save while linking a sign-in: the next load plays it on without telling.
    void AcceptCopyOfPlayer(std::string publicGUID) { acceptedPlayerGUID = std::move(publicGUID); }
    // The device's record while the player chooses between it and the server's copy; null at any other time.
    PlayerData* GetLocalCopyInQuestion() const { return awaitingChoice ? filePlayerData.get() : nullptr; }
    // The player's answer to "ConfirmLoad". Ignored when nothing was asked.
    void OnCloudCopyChosen(bool takeServerCopy);

#if TSR_DEVELOPER
    // With progress, it has its best abilities and a random level. Null when no comic awards the character.
    static std::shared_ptr<ComicCharacter> CreateCharacterProgressForId(std::string_view characterId,
                                                                        bool giveProgress);
    static void UnlockOneOfEachCharacter();
    // The device's and the server's copies, as a load would leave them.
    void DebugSetFileAndCloudRecords(std::shared_ptr<PlayerData> file, std::shared_ptr<PlayerData> cloud) {
        filePlayerData = std::move(file);
        cloudPlayerData = std::move(cloud);
    }
#endif

    // The record in use; null until the loading stage begins, and blank until a load has chosen it.
    std::shared_ptr<PlayerData> selectedPlayerData;
    std::shared_ptr<LocalPlayerData> localPlayerData;

    // Only developer builds heed these. The first two ignore the server's copy, and allow the third.
    bool useInspectorData = false;
    bool forceLocalSave = false;
    bool loadFromPath = false;
    std::string path;  // Of a record as JSON text.

private:
    TSR_REFLECTED(PlayerDataLoader);

    void Update() override;
    void OnQuit() override;

    Routine InitializeWithWait();
    void LoadFromSaveGame();
    void InternalOnLoadedFileSave(SaveGame& engine, SaveLoadResult result, int64_t errorData, int64_t elapsedTicks);
    void TakeKeptCopyOverNewPlayer(std::vector<std::shared_ptr<PlayerData>> kept);
    void AskServerForItsCopy();
    void InternalOnLoadedLocalSave(SaveGame& engine, SaveLoadResult result, int64_t errorData, int64_t elapsedTicks);
    void PlayerDataLoadComplete(std::shared_ptr<PlayerData> record);
    void LoadComplete();
    bool IsCopyOfThisPlayer(const PlayerData& cloud, const std::string& fileGUID, const SaveResult& payload);
    void AskWhichCopy();
    void ReplaceWithCloudCopy();
    void OnKeptAsideForCloudCopy(SaveGame& engine, SaveLoadResult result, int64_t errorData, int64_t elapsedTicks);
    void TellOfCloudCopy() const;
    void TakeCloudCopy();
    void KeepFileRecord();

    std::string playerID;  // The device id of the file's record.
    std::shared_ptr<PlayerData> filePlayerData;
    std::shared_ptr<PlayerData> cloudPlayerData;
    RoutineHandle loading;
    bool loadInProgress = false;
    std::string cloudGUIDBefore;     // The file record's before the server's answer.
    std::string acceptedPlayerGUID;  // See AcceptCopyOfPlayer.
    std::string serverPlayerGUID;    // The player of this device, in the server's answer to this load.
    bool awaitingChoice = false;
    bool deviceIDTakenFromRecord = false;       // Before the server was asked; the reboot is still owed.
    int serverSaveCounter = -1;                 // Of the server's copy, in its answer to this load.
    std::string serverSaveLineage;              // The same.
    std::vector<AccountOrder> ordersOfAccount;  // The same.
    // The record goes to the server as the load ends: the device's is kept over a copy of the server's that counts
    // further, fills a server that lost it, or is the account's copy that the player took while linking.
    bool uploadAtOnce = false;
    bool restoreServer = false;  // The server answered with no save of the record's player: the record fills it.
    SaveLoadResult localSaveLoadResult{};
    int asyncSavesToComplete = 0;
    float loadSaveDataProgress = 0;
};

}  // namespace tsr
