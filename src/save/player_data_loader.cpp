#include "save/player_data_loader.h"

#include <algorithm>
#include <utility>

#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/comic_progress_data.h"
#include "content/records/ui_names.h"
#include "content/ui_requests.h"
#include "core/reflection/fast_state_hasher.h"
#include "engine/base/log.h"
#include "engine/files/damaged_files.h"
#include "engine/files/files.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/remote_player_data.h"
#include "platform/platform_manager.h"
#include "save/file/save_game.h"
#include "save/game_state_data.h"
#include "save/local_player_data.h"
#include "save/player_app.h"
#include "save/player_data.h"
#include "save/player_events.h"
#include "save/player_missions.h"
#include "save/player_reports.h"
#include "save/player_server.h"
#include "save/player_tutorial.h"
#include "save/save_result.h"
#include "save/system_notices.h"

namespace tsr {

TSR_TYPE(PlayerDataLoader, Component) {
    TSR_FIELD(useInspectorData);
    TSR_FIELD(forceLocalSave);
    TSR_FIELD(loadFromPath);
    TSR_FIELD(path);
}

namespace {

// What each of the two files adds to the loading bar.
constexpr float kProgressOfOneFile = 0.25f;
// Why the device's file is kept aside before the server's copy is written over it.
constexpr char kReplacedCopy[] = "replaced";

template <class Manager>
bool IsReady() {
    const Manager* manager = Manager::GetInstance();
    return !manager || manager->IsLoaded();
}

bool AreMissionsReady() {
    const PlayerMissions* missions = PlayerMissions::Find();
    return !missions || missions->IsLoaded();
}

bool HasSavesToFinish(const std::shared_ptr<SaveGame>& engine) {
    return engine && engine->HasSavesToFinish();
}

// A missing file only means a first start.
void LogFailedLoad(std::string_view what, SaveLoadResult result, int64_t errorData, int64_t elapsedTicks) {
    if (PlayerDataLoader::ShouldReportLoadErrors(result)) {
        Log::Error("Failed loading {} (result: {}, errorData: {}, elapsedTime: {}ms)", what, EnumName(result),
                   errorData, elapsedTicks / TimeSpan::kTicksPerMillisecond);
    }
}

// Logs, and gives null, for a text that is no record.
std::shared_ptr<PlayerData> ReadRecord(std::string_view text) {
    try {
        const Json json = Json::Parse(text);
        if (!json.IsObject()) {
            throw std::runtime_error("It is not a JSON object.");
        }
        auto record = std::make_shared<PlayerData>();
        ReadInto(json, *record, SaveGame::kReadOptions);
        return record;
    } catch (const std::exception& error) {
        Log::Error("The copy of the saved record cannot be read: {}", error.what());
        return nullptr;
    }
}

void TellManagers(PlayerData& player) {
    if (PlayerEvents* events = PlayerEvents::Find()) {
        events->OnPlayerDataLoaded();
    }
    if (PlayerServer* client = PlayerServer::FindServer()) {
        client->OnPlayerDataLoaded();
    }
    if (PlayerMissions* missions = PlayerMissions::Find()) {
        missions->ReadFromProgress();
        missions->ResolveCompletedMissionTree();
        player.MigrateFrom2014FTUETo2021FTUE();
    }
    PlayerTutorial::Get().OnPlayerDataLoaded();
    if (ComicManager* comics = ComicManager::GetInstance()) {
        comics->OnPlayerDataLoaded();
    }
}

// Each file that the game could not read and replaced on its way to this load, told to the player in turn.
void TellOfDamagedFiles() {
    struct Notice {
        std::string_view kind;
        const char* title;
        const char* body;
    };
    static constexpr const char* kReplaced = "UI_DamagedFile_Title";
    static constexpr Notice kNotices[] = {
        {"preferences", kReplaced, "UI_DamagedFile_Preferences"},
        {"identity", kReplaced, "UI_DamagedFile_Identity"},
        {"content", kReplaced, "UI_DamagedFile_Content"},
        {"local save", kReplaced, "UI_DamagedFile_LocalSave"},
        {"server", kReplaced, "UI_DamagedFile_Server"},
        // Rows of the server's database that were the player's, mended or dropped as it opened.
        {"server rows", "UI_DamagedFile_ServerRowsTitle", "UI_DamagedFile_ServerRows"},
    };
    for (const std::string& kind : DamagedFiles::Take()) {
        const auto* notice = std::ranges::find(kNotices, kind, &Notice::kind);
        if (notice != std::end(kNotices)) {
            system_notices::Show(notice->title, notice->body);
        }
    }
}

void ReturnToLastChapter(PlayerData& player) {
    if (player.chapterName.empty()) {
        return;
    }
    const PlayerMissions* missions = PlayerMissions::Find();
    if (missions && missions->HasChapter(player.chapterName) &&
        !missions->IsAllianceVsAllianceChapter(player.chapterName)) {
        player.SetShouldOpenToMetagameMapUICondition(true);
    } else {
        player.SetChapterName("");
    }
}

// Completes what a player who has come this far need not play.
void CatchUpWithTutorial(PlayerData& player, bool completed2014Missions) {
    PlayerMissions* missions = PlayerMissions::Find();
    if (missions && player.IsFeatureUnlocked(KelmFeature::Campaign)) {
        missions->RecursivelyCompleteMission(missions->GetChapterSelectUnlockMissionIdentifier(), false);
    }
    PlayerTutorial& oldTutorial = PlayerTutorial::Get();
    if (!oldTutorial.HasOldTutorial()) {
        return;
    }
    if (missions && missions->IsMissionCompleted(missions->GetChapterOneFinishedMissionIdentifier())) {
        oldTutorial.OnChapterOneCompleted();
    }
    if (completed2014Missions && !oldTutorial.HasCompletedFirstMission() && !player.IsOldFTUEFinished()) {
        oldTutorial.SaveMigrationFrom2014SkipFTUE();
    }
}

}  // namespace

PlayerDataLoader::PlayerDataLoader() : localPlayerData(std::make_shared<LocalPlayerData>()) {}

PlayerData* PlayerDataLoader::LoadedPlayerData() {
    PlayerData* player = Inst() ? Inst()->selectedPlayerData.get() : nullptr;
    return player && player->isLoaded ? player : nullptr;
}

bool PlayerDataLoader::ShouldReportLoadErrors(SaveLoadResult result) {
    using enum SaveLoadResult;
    return result != success && result != errorFileNotFound && result != kCloudDisabled;
}

bool PlayerDataLoader::IsLoaded() const {
    return selectedPlayerData && selectedPlayerData->isLoaded && localPlayerData->isLoaded;
}

void PlayerDataLoader::SetPlayerData(std::shared_ptr<PlayerData> record) {
    selectedPlayerData = std::move(record);
    PlayerReports::Get().SendInventory();
}

void PlayerDataLoader::Update() {
    if (selectedPlayerData) {
        selectedPlayerData->Tick();
    }
}

void PlayerDataLoader::OnQuit() {
    // The record that a reboot let go may still be on its way to the file, as a developer reset's new player is. It
    // is written unless the record in use has a newer save to write.
    const std::shared_ptr<SaveGame> outgoing = filePlayerData ? filePlayerData->saveGame : nullptr;
    const std::shared_ptr<SaveGame> current = selectedPlayerData ? selectedPlayerData->saveGame : nullptr;
    const bool currentWrites = HasSavesToFinish(current) || (selectedPlayerData && selectedPlayerData->queuedLocalSave);
    if (outgoing && outgoing != current && !currentWrites) {
        outgoing->FinishAtQuit();
    }
    if (selectedPlayerData) {
        selectedPlayerData->FinishSavingAtQuit();
    }
    if (localPlayerData->saveGame) {
        localPlayerData->saveGame->FinishAtQuit();
    }
}

void PlayerDataLoader::ResetProgress() {
    if (PlayerData* outgoing = LoadedPlayerData()) {
        outgoing->StartQueuedSave();
        filePlayerData = selectedPlayerData;
    }
    selectedPlayerData = std::make_shared<PlayerData>();
}

void PlayerDataLoader::StartLoading() {
    loading.Stop();
    loading = StartRoutine(InitializeWithWait());
}

Routine PlayerDataLoader::InitializeWithWait() {
    loadSaveDataProgress = 0;
    FastStateHasher::Preload<PlayerData>();
    co_await WaitUntil([] { return IsReady<ComicPackManager>() && IsReady<CharacterManager>() && AreMissionsReady(); });
    loadSaveDataProgress = 0.25f;
    // After a soft reboot, the records of before may still be on their way to their files.
    co_await WaitWhile([this] {
        return (filePlayerData && HasSavesToFinish(filePlayerData->saveGame)) ||
               HasSavesToFinish(localPlayerData->saveGame);
    });
    LoadFromSaveGame();
}

void PlayerDataLoader::LoadFromSaveGame() {
    PlayerApp::Get().ResetLatches();
    ui_requests::SetCondition(kIsLoadingPlayerData, true);
    cloudPlayerData.reset();
    filePlayerData = std::make_shared<PlayerData>();
    localPlayerData = std::make_shared<LocalPlayerData>();
    loadInProgress = true;
    awaitingChoice = false;
    deviceIDTakenFromRecord = false;
    uploadAtOnce = false;
    restoreServer = false;
    serverSaveCounter = -1;
    asyncSavesToComplete = 2;
    loadSaveDataProgress = 0.5f;
    filePlayerData->InternalLoadFromSaveGame({this, &PlayerDataLoader::InternalOnLoadedFileSave});
    localPlayerData->InternalLoadFromSaveGame({this, &PlayerDataLoader::InternalOnLoadedLocalSave});
}

void PlayerDataLoader::InternalOnLoadedFileSave(SaveGame& engine, SaveLoadResult result, int64_t errorData,
                                                int64_t elapsedTicks) {
    localSaveLoadResult = result;
    LogFailedLoad("save game", result, errorData, elapsedTicks);
    if (result == SaveLoadResult::success) {
        filePlayerData = engine.DataStore<PlayerData>();
    } else {
        filePlayerData = std::make_shared<PlayerData>(true);
        filePlayerData->InternalSetPlayerID();
        // A file that could not even be copied aside may be sound: no new player is written over it.
        filePlayerData->PrepareSaveGame().SetEnabled(result != SaveLoadResult::errorFileOp);
    }
    engine.Clear();
    if (result == SaveLoadResult::errorFileOp || !filePlayerData->GetProgress().IsNone()) {
        AskServerForItsCopy();
        return;
    }
    // A save set aside while the settings held another key reads again once the right one is back.
    filePlayerData->PrepareSaveGame().StartLoadKeptRecords<PlayerData>(
        SaveGame::kUnreadable,
        [this, weak = std::weak_ptr(filePlayerData)](std::vector<std::shared_ptr<PlayerData>> kept) {
            if (weak.lock() == filePlayerData) {
                TakeKeptCopyOverNewPlayer(std::move(kept));
            }
        });
}

void PlayerDataLoader::TakeKeptCopyOverNewPlayer(std::vector<std::shared_ptr<PlayerData>> kept) {
    std::shared_ptr<PlayerData> best;
    for (std::shared_ptr<PlayerData>& copy : kept) {
        if (!copy->GetProgress().IsNone() && (!best || !best->GetProgress().Reaches(copy->GetProgress()))) {
            best = std::move(copy);
        }
    }
    if (best) {
        Log::Warning("The save kept aside as unreadable reads again and is played on, in place of a new player.");
        best->saveGame = filePlayerData->saveGame;
        filePlayerData = std::move(best);
        localSaveLoadResult = SaveLoadResult::success;
    }
    AskServerForItsCopy();
}

void PlayerDataLoader::AskServerForItsCopy() {
    playerID = filePlayerData->deviceID;
    loadSaveDataProgress += kProgressOfOneFile;
    // A device that lost its identity file has made a new identity: the server is asked with the record's, so that it
    // makes no player of the new one. The reboot that follows the load still comes, for what took the new one.
    if (!playerID.empty() && playerID != PlatformManager::GetPlatformUUID()) {
        PlatformManager::UpdatePlatformUUID(playerID);
        deviceIDTakenFromRecord = true;
    }

    PlayerServer& client = Deref(PlayerServer::FindServer());
    client.LoadPlayerData(PlayerData::GetPlayerDataSaveIdentifier(), playerID, filePlayerData->lastSessionID,
                          filePlayerData->saveCounter, filePlayerData->publicGUID, filePlayerData->GetSaveLineage());
    client.GameLoading();
}

void PlayerDataLoader::InternalOnLoadedLocalSave(SaveGame& engine, SaveLoadResult result, int64_t errorData,
                                                 int64_t elapsedTicks) {
    LogFailedLoad("local player data", result, errorData, elapsedTicks);
    if (result == SaveLoadResult::success) {
        localPlayerData = engine.DataStore<LocalPlayerData>();
    } else if (ShouldReportLoadErrors(result)) {
        DamagedFiles::Note("local save");
        // The damaged file is kept aside: the new choices take its place at once, or every start would read it again.
        if (result != SaveLoadResult::errorFileOp) {
            localPlayerData->SaveToSaveGame();
        }
    }
    engine.Clear();
    localPlayerData->isLoading = false;
    localPlayerData->isLoaded = true;
    loadSaveDataProgress += kProgressOfOneFile;

    LoadComplete();
    PlayerApp::Get().ApplyLocalPlayerDataLoaded();
}

void PlayerDataLoader::OnLoadedCloudSave(bool bSuccess, const SaveResult& payload) {
    if (!loadInProgress || filePlayerData->isLoading || LoadedPlayerData() || awaitingChoice) {
        return;  // The answer to a load that a soft reboot has overtaken, or one already being dealt with.
    }
    const std::string accepted = std::exchange(acceptedPlayerGUID, {});
    const std::string fileGUID = filePlayerData->publicGUID;
    if (fileGUID.empty() && !payload.playerGuid.empty()) {
        filePlayerData->SetPublicGUID(payload.playerGuid);
    }
    cloudGUIDBefore = fileGUID;
    serverPlayerGUID = payload.playerGuid;
    serverSaveCounter = bSuccess ? payload.saveCounter : -1;
    serverSaveLineage = bSuccess ? payload.saveLineage : std::string();
    ordersOfAccount = bSuccess ? payload.orders : std::vector<AccountOrder>();
    // A server that answers with no save of a player whom the record names has lost them (its database set aside or
    // their row gone), or never had their save: the record fills it, before the server is asked for anything else.
    restoreServer = !payload.playerGuid.empty() && serverSaveCounter < 0 && !fileGUID.empty();
    cloudPlayerData = bSuccess && !payload.data.empty() ? ReadRecord(payload.data) : nullptr;

    if (kDeveloperBuild && (forceLocalSave || useInspectorData)) {
        if (loadFromPath) {
            const Result<std::string> text = Files::ReadText(path);
            const std::shared_ptr<PlayerData> record = ReadRecord(text ? *text : "");
            filePlayerData = record ? record : filePlayerData;
        }
    } else if (cloudPlayerData && IsCopyOfThisPlayer(*cloudPlayerData, fileGUID, payload)) {
        // The server knows this device as another player's than its record's: the player took that player's save
        // while linking a sign-in (its reload may have been cut short by a kill), or an older file of the device's
        // former player has come back. The account's copy is played on, whatever the two counters, and the device's
        // record is kept aside; it never goes on under the account's id.
        if (!fileGUID.empty() && cloudPlayerData->publicGUID != fileGUID) {
            if (accepted != cloudPlayerData->publicGUID) {
                system_notices::Show("UI_CloudCopy_Title", "UI_CloudCopy_AccountOfDevice");
            } else {
                // The player has moved the account to this device: its line goes to the server at once, rather than
                // with whatever save comes next and that save's delay, so that the account goes on from here.
                uploadAtOnce = true;
            }
            ReplaceWithCloudCopy();
        } else if (bSuccess && payload.playedElsewhere) {
            // Another device of the account has gone on from the copy that this record began from: the account's
            // copy is played on, with all that was done and paid for on that device. What this device did since is
            // not the account's, and the server took none of it.
            system_notices::Show("UI_CloudCopy_Title", "UI_CloudCopy_PlayedElsewhere");
            ReplaceWithCloudCopy();
        } else if (!cloudPlayerData->GetProgress().Reaches(filePlayerData->GetProgress())) {
            AskWhichCopy();
        } else {
            TellOfCloudCopy();
            ReplaceWithCloudCopy();
        }
        return;
    }
    KeepFileRecord();
}

// A copy that names no player, or another one than the server knows the device as, would make a stranger of the
// player.
bool PlayerDataLoader::IsCopyOfThisPlayer(const PlayerData& cloud, const std::string& fileGUID,
                                          const SaveResult& payload) {
    const std::string& expected = payload.playerGuid.empty() ? fileGUID : payload.playerGuid;
    if (!cloud.publicGUID.empty() && cloud.publicGUID == expected) {
        return true;
    }
    Log::Error(
        "The server's copy of the save is refused: it is the record of player \"{}\", and this device's "
        "player is \"{}\".",
        cloud.publicGUID, expected);
    return false;
}

void PlayerDataLoader::AskWhichCopy() {
    awaitingChoice = true;
    const PlayerData& cloud = *cloudPlayerData;
    RemotePlayerData offered;
    offered.name = cloud.playerName;
    offered.guid = cloud.publicGUID;
    offered.playerLevel = cloud.GetPlayerXPState().GetPlayerLevel();
    offered.playerXPTotal = cloud.GetPlayerXPState().GetPlayerXPTotal();
    // Its heroes too, so that the player chooses knowing what each save holds.
    for (const std::shared_ptr<ComicProgressData>& comic : cloud.comicProgressData.Values()) {
        const auto* hero = dynamic_cast<const ComicProgressDataCharacter*>(comic.get());
        const CharacterProgressData* progress = hero ? hero->GetCharacterProgressData().get() : nullptr;
        if (!progress || !progress->IsRecruited() || comic->GetInstanceID() == 0) {
            continue;
        }
        offered.roster.push_back({.characterIdentifier = progress->identifier.ToString(),
                                  .effectiveLevel = progress->effectiveLevel,
                                  .abilityLevels = progress->abilitySlotUpgradeLevels,
                                  .isChampion = progress->isChampion,
                                  .instanceId = comic->GetInstanceID(),
                                  .costumeID = progress->costumeID.ToString(),
                                  .isAscended = progress->isAscended});
    }
    offered.PostLoad();
    Deref(GameStateData::Inst()).authRemotePlayerData = std::move(offered);
    ui_requests::TriggerTransition(UITrigger::kConfirmLoad);
}

void PlayerDataLoader::OnCloudCopyChosen(bool takeServerCopy) {
    if (!std::exchange(awaitingChoice, false)) {
        return;
    }
    takeServerCopy ? ReplaceWithCloudCopy() : KeepFileRecord();
}

// The server's copy is written over the device's file only once that is kept aside: its engine's saves wait for it.
void PlayerDataLoader::ReplaceWithCloudCopy() {
    cloudPlayerData->PrepareSaveGame().StartKeepAside(kReplacedCopy,
                                                      {this, &PlayerDataLoader::OnKeptAsideForCloudCopy});
    TakeCloudCopy();
}

void PlayerDataLoader::OnKeptAsideForCloudCopy(SaveGame& engine, SaveLoadResult result, int64_t, int64_t) {
    if (result == SaveLoadResult::success || result == SaveLoadResult::errorFileNotFound) {
        return;
    }
    Log::Error("The save on this device could not be kept aside ({}), so the server's copy is never written over it.",
               EnumName(result));
    engine.SetEnabled(false);
    PlayerData::ShowSaveLoadError(result, false);
}

// The player is told, unless it was their choice, that the game goes on from the server's copy.
void PlayerDataLoader::TellOfCloudCopy() const {
    if (filePlayerData->GetProgress().IsNone() && !ShouldReportLoadErrors(localSaveLoadResult)) {
        return;  // A first start on this device, where nothing is lost.
    }
    system_notices::Show("UI_CloudCopy_Title", ShouldReportLoadErrors(localSaveLoadResult)
                                                   ? "UI_CloudCopy_RestoredDamaged"
                                                   : "UI_CloudCopy_Replaced");
}

void PlayerDataLoader::TakeCloudCopy() {
    const bool isAnotherPlayer = cloudPlayerData->publicGUID != cloudGUIDBefore;
    filePlayerData.reset();
    cloudPlayerData->deviceID = playerID;
    // The server stores only an upload that counts past its own copy, whose counter the copy's record need not hold.
    cloudPlayerData->saveCounter = std::max(cloudPlayerData->saveCounter, serverSaveCounter);
    cloudPlayerData->BeginSaveLineage(serverSaveLineage, serverSaveCounter);
    PlayerDataLoadComplete(cloudPlayerData);
    if (isAnotherPlayer) {
        PlayerReports::Get().SetAnalyticsUserID(cloudPlayerData->publicGUID);
    }
}

void PlayerDataLoader::KeepFileRecord() {
    // The record is kept over a copy that the server sent, which it may not go on from: it goes on from it now.
    const bool keptOverCopy = std::exchange(cloudPlayerData, nullptr) != nullptr;
    // A record of one player never takes another's id: where the server knows the device as another player and its
    // copy of them could not be played on, the record stays as it is, and the server takes none of its uploads. A
    // server that lost the player takes the record's id back from its upload.
    const bool anotherPlayers = !restoreServer && !serverPlayerGUID.empty() && !filePlayerData->publicGUID.empty() &&
                                filePlayerData->publicGUID != serverPlayerGUID;
    if (anotherPlayers) {
        Log::Error(
            "The server knows this device as player \"{}\", whose save it could not give: the record of player "
            "\"{}\" is played on as it is, and is not uploaded over theirs.",
            serverPlayerGUID, filePlayerData->publicGUID);
    }
    // The server stores only an upload that counts past its own copy: the record kept over that copy must win
    // there, or every cloud save, and every purchase that waits for one, is refused from now on.
    uploadAtOnce = !anotherPlayers && (serverSaveCounter > filePlayerData->saveCounter || keptOverCopy);
    if (uploadAtOnce) {
        Log::Info("The save on this device is kept over the server's, and counts on from its {}.", serverSaveCounter);
        // Its new line goes on from its own at the counter that it had come to.
        filePlayerData->BeginSaveLineage(serverSaveLineage, serverSaveCounter);
        filePlayerData->saveCounter = std::max(filePlayerData->saveCounter, serverSaveCounter);
    } else if (filePlayerData->saveLineage.empty()) {
        // A new player, or a record of before the lines, begins its line from the server's copy, if it has one.
        filePlayerData->BeginSaveLineage(serverSaveLineage, serverSaveCounter);
    }
    PlayerDataLoadComplete(filePlayerData);
    if (ShouldReportLoadErrors(localSaveLoadResult)) {
        PlayerData::ShowSaveLoadError(localSaveLoadResult, true);
    }
}

void PlayerDataLoader::PlayerDataLoadComplete(std::shared_ptr<PlayerData> record) {
    record->InternalFinishedLoading();
    SetPlayerData(record);
    record->InternalPrepareLoadedData();
    LoadComplete();
    const bool tookDeviceID = std::exchange(deviceIDTakenFromRecord, false);
    if (!record->deviceID.empty() && record->deviceID != PlatformManager::GetPlatformUUID()) {
        PlatformManager::UpdatePlatformUUID(record->deviceID);
        ui_requests::SetCondition(UICondition::kPendingSoftReboot, true);
    } else if (tookDeviceID) {
        ui_requests::SetCondition(UICondition::kPendingSoftReboot, true);
    }
}

void PlayerDataLoader::LoadComplete() {
    if (--asyncSavesToComplete != 0) {
        return;
    }
    loadInProgress = false;
    PlayerData& player = Deref(selectedPlayerData);
    player.ordersOfAccount = std::exchange(ordersOfAccount, {});
    const bool completed2014Missions = PlayerTutorial::Get().HasCompleted2014FTUEMissions();
    // The start's activity is asked for again once the server has the record: its answer then holds the player's name
    // and wins as the record does, rather than a server's lack of them taken over the record. A record that cannot be
    // uploaded yet cannot fill the server: it takes the id that the server knows the device by, as its calls must
    // name it.
    const bool restoring = restoreServer && player.CanSaveToCloud();
    if (std::exchange(restoreServer, false) && !restoring && !serverPlayerGUID.empty()) {
        player.SetPublicGUID(serverPlayerGUID);
    }
    if (restoring) {
        Log::Info("The server holds no save of player {}: the record is uploaded to fill it.", player.publicGUID);
        uploadAtOnce = true;
        if (PlayerServer* client = PlayerServer::FindServer()) {
            client->GameLoadingAfterUpload();
        }
    }

    TellManagers(player);
    player.ProcessNewDLC();
    player.TrySeedOffers();
    if (player.shouldRegisterForRemoteNotifications && !player.clientPushNotificationStatusInitialized) {
        player.SetClientPushNotificationStatus(true, false, true);
    }
    PlayerApp::Get().ApplyPlayerData(player);
    ReturnToLastChapter(player);
    ui_requests::SetCondition(kIsLoadingPlayerData, false);
    CatchUpWithTutorial(player, completed2014Missions);
    TellOfDamagedFiles();

    player.UpdateBuildVersion();
    if (std::exchange(uploadAtOnce, false)) {
        player.SaveToSaveGame(0, true);
    }
    PlayerReports::Get().ApplyPlayer(player);
    PlayerApp::Get().ApplyPlayerDataLoaded();
}

}  // namespace tsr
