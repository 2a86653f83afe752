/*
 * Takes a changed record to the save file and from there to the server. SaveToSaveGame merely
 * queues a request; Tick turns it into a file save when none is running, and the callbacks of that
 * save collect the compressed bytes and clear isSaving. TickCloudSave counts down and hands the
 * latest bytes to the server. Requests are refused until InternalFinishedLoading has marked the
 * record as loaded, and again after StopSavingForReboot. BeginSaveLineage keeps track of which
 * line of saves the record descends from.
 */
#include <algorithm>
#include <utility>

#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "content/ui_requests.h"
#include "core/reflection/fast_state_hasher.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "engine/text/guid.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/player_mission_data.h"
#include "save/file/save_game.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_events.h"
#include "save/player_data_loader.h"
#include "save/player_reports.h"
#include "save/player_server.h"
#include "save/player_tutorial.h"

namespace tsr {
namespace {

constexpr int64_t kBytesNeededToSave = 1 << 20;

bool TutorialAllowsSaving(const PlayerData& player, bool forced) {
    PlayerTutorial& tutorial = PlayerTutorial::Get();
    if (tutorial.IsOldFTUEEnabled() && !forced && !player.oldFTUESaveGameEnabled) {
        return false;
    }
    // The newer tutorial's block holds for forced saves too, unlike the older one's above.
    return !(tutorial.IsNewFTUEEnabled() && player.savingDisabledByFTUE);
}

void AccountPlayTime(PlayerData& player) {
    const DateTime now = Clock::UtcNow();
    // Year 1 is the unset time: the first call just starts the clock, or some two thousand years
    // would be added. After that, calls at 10:00 and 10:05 add 300 seconds.
    if (player.lastSessionUpdateTime.Year() != 1) {
        player.totalPlayTimeSeconds += (now - player.lastSessionUpdateTime).TotalSeconds();
    }
    player.CheckAndCorrectTotalPlayTimeSeconds();
    player.lastSessionUpdateTime = now;
}

// One id for each slot, or none at all when no slot holds a comic of the player's.
std::vector<int64_t> OwnedLineUp() {
    PlayerTeamDescriptionFromGameStateData team;
    team.ReadFromGameStateData();
    std::vector<int64_t> ids;
    for (int slot = 0; slot < team.kSlotCount; ++slot) {
        ids.push_back(team.GetComicInstanceID(slot));
    }
    return std::ranges::count(ids, PlayerData::kInvalidInstanceID) == team.kSlotCount ? std::vector<int64_t>() : ids;
}

// Whoever calls this must be ready for an exception from a copy that cannot be read.
std::unique_ptr<PlayerData> ReadCopy(const Json& json) {
    auto record = std::make_unique<PlayerData>();
    ReadInto(json, *record, SaveGame::kReadOptions);
    return record;
}

// A copy of a save that no other copy of the same player's reaches.
bool IsOnlyCopyOfProgress(const Json& copy, const std::vector<Json>& others) {
    try {
        const std::unique_ptr<PlayerData> kept = ReadCopy(copy);
        const PlayerData::Progress progress = kept->GetProgress();
        // A copy without progress is not worth the name, and another player's record does not
        // count as a replacement, however far it has come.
        return !progress.IsNone() && std::ranges::none_of(others, [&](const Json& json) {
            const std::unique_ptr<PlayerData> other = ReadCopy(json);
            return other->publicGUID == kept->publicGUID && other->GetProgress().Reaches(progress);
        });
    } catch (const std::exception& error) {
        Log::Warning("A copy of the save cannot be compared: {}", error.what());
        // In doubt the answer is yes, also when it was one of the others that could not be read.
        return true;
    }
}

}  // namespace

SaveGameConfiguration PlayerData::GetConfiguration() {
    return {
        .relativeFilename = PlayerServer::GetSaveGameFilename(),
        .title = LocalizationManager::Localize("save_game_title"),
        .subtitle = LocalizationManager::Localize("save_game_subtitle"),
        .details = LocalizationManager::Localize("save_game_details"),
        .allowCopying = true,
        .isOnlyCopyOfProgress = IsOnlyCopyOfProgress,
    };
}

PlayerData::Progress PlayerData::GetProgress() const {
    Progress progress{.xpTotal = playerXPState.GetPlayerXPTotal(), .playSeconds = totalPlayTimeSeconds};
    for (const std::shared_ptr<PlayerMissionData>& mission : missionData.Values()) {
        const std::shared_ptr<PlayerMissionData::Contexts>& contexts =
            mission ? mission->GetCompletedContexts() : nullptr;
        // A mission counts once, however many contexts it was completed in: true, false, true adds
        // 1.
        if (contexts && std::ranges::any_of(contexts->Values(), [](bool completed) { return completed; })) {
            ++progress.missionsCompleted;
        }
    }
    return progress;
}

// Created on first use with the file name of that moment, which then stays until a load resets it.
SaveGame& PlayerData::PrepareSaveGame() {
    if (!saveGame) {
        saveGame = SaveGame::For<PlayerData>(GetConfiguration());
    }
    return *saveGame;
}

bool PlayerData::IsLoading() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader && loader->IsLoading();
}

bool PlayerData::IsSystemSavingEnabled() {
    return PrepareSaveGame().IsEnabled();
}

bool PlayerData::CanSaveToCloud() {
    // Passes false for forced, so the older tutorial's block applies here even while a forced save
    // would go through.
    return IsSystemSavingEnabled() && TutorialAllowsSaving(*this, false) && IsFeatureUnlocked(KelmFeature::CloudSaving);
}

void PlayerData::InternalLoadFromSaveGame(SaveGame::Callback callback) {
    isLoading = true;
    // Dropping the old object makes PrepareSaveGame ask for the configuration again, with the file
    // name that holds now.
    saveGame.reset();
    PrepareSaveGame().StartLoadAsync(std::move(callback));
}

void PlayerData::InternalFinishedLoading() {
    options.Apply();
    lastSessionID = PlayerServer::GetSessionID();
    // From here on SaveToSaveGame no longer refuses on this record's account, though it still does
    // while the loader reports a load.
    isLoaded = true;
    isLoading = false;
    CheckMaxRankSupportFavorites();
    CheckForBrokenPendingRewards();
}

void PlayerData::SaveToSaveGame(float cloudDelay, bool bForce) {
    if (savingStopped || IsLoading() || !isLoaded || !TutorialAllowsSaving(*this, bForce)) {
        return;
    }
    // A negative delay stands for the configured one.
    if (cloudDelay < 0) {
        cloudDelay = GameSettingsManager::settings().waitBeforeCloudSaveSeconds;
    }
    CheckAndAutoSellRewards();
    AccountPlayTime(*this);

    // Requests that wait together share the shortest delay: 60, then 10, then 30 leaves 10.
    // Without a waiting request, the old value means nothing and is replaced.
    secondsUntilNextCloudSave = queuedLocalSave ? std::min(secondsUntilNextCloudSave, cloudDelay) : cloudDelay;
    queuedLocalSave = true;
    // Once forced, the waiting save stays forced, even if later requests are not.
    queuedLocalSaveIsForced |= bForce;
}

// The new hash is stored on each call, whatever the answer. Past nextForcedSaveHashUpdateTime an
// unchanged record passes as changed, so that fields left out of the hash, such as the play time,
// reach the file as well.
bool PlayerData::HasSaveDataChanged() {
    const int hash = FastStateHasher::GetStateHash(*this);
    return std::exchange(previousSaveHash, hash) != hash ||
           nextForcedSaveHashUpdateTime < Clock::UtcNow().ToUnixSeconds();
}

void PlayerData::Tick() {
    // A request made during a save waits for its end, while the countdown to the upload goes on.
    if (queuedLocalSave && !isSaving) {
        StartQueuedSave();
    } else {
        TickCloudSave();
    }
}

// Takes in what others hold for the record.
void PlayerData::PrepareForWriting() {
    player_data_events::PreparingToWrite()();
    currentTeamCharComicInstanceIDs = OwnedLineUp();
}

void PlayerData::StartQueuedSave() {
    // The request is cleared before the listeners of PrepareForWriting run, so a save that one of
    // them asks for is queued anew instead of being lost.
    if (!std::exchange(queuedLocalSave, false)) {
        return;
    }
    const bool forced = std::exchange(queuedLocalSaveIsForced, false);
    const float cloudDelay = std::exchange(secondsUntilNextCloudSave, -1);
    PrepareForWriting();
    // A forced save is hashed too: otherwise undoing its change would look like no change at all.
    if (!HasSaveDataChanged() && !forced) {
        return;
    }
    const std::shared_ptr<PlayerData> self = shared_from_this();
    // The record is written a frame or more later: what others hold for it is taken in again then, or a reward that
    // moved between them meanwhile would be in neither part of the file.
    SetSaveCounter(1);
    // The delay loses its fraction on the way: 2.9 seconds become 2.
    PrepareSaveGame().StartSaveAsync(self, {self, &PlayerData::InternalOnSavedSaveGame}, saveCounter,
                                     TruncateToInt(cloudDelay), {self, &PlayerData::InternalOnSaveGameCompressedData},
                                     false, {self, &PlayerData::PrepareForWriting});
    isSaving = true;
}

// Adds to the counter, despite the name. The test subtracts from the limit so that the sum cannot
// overflow. With a limit of 100, 99 plus 1 gives 100; 99 plus 2 stops at 100 with a warning, and
// later calls stay there silently.
void PlayerData::SetSaveCounter(int newValue) {
    if (newValue <= 0 || saveCounter <= kSaveCounterLimit - newValue) {
        saveCounter += newValue;
    } else if (std::exchange(saveCounter, kSaveCounterLimit) != kSaveCounterLimit) {
        Log::Warning("The save counter has reached its limit of {}, and counts no further.", kSaveCounterLimit);
    }
}

void PlayerData::FinishSavingAtQuit() {
    StartQueuedSave();
    if (saveGame) {
        // Repeated even when StartQueuedSave had nothing to start, since a save begun earlier may
        // still have to be written, and should hold what others have for the record by now.
        PrepareForWriting();
        saveGame->FinishAtQuit();
    }
}

void PlayerData::InternalOnSaveGameCompressedData(const Bytes& compressedData, int64_t counter, float cloudDelay) {
    const float share = GameSettingsManager::settings().percentSaveSpaceToLog;
    // The setting works as a fraction, and 0 turns the warning off. With 0.8 and a maximum of 1000
    // bytes, 801 bytes warn, once for this record.
    if (!trackedSaveSpaceWarning && share > 0 &&
        share * GetSaveGameMaxSize() < static_cast<float>(compressedData.size())) {
        trackedSaveSpaceWarning = true;
        PlayerReports::Get().OnSaveGameDiskSizeWarning(Count(compressedData), GetSaveGameMaxSize());
    }

    // A running countdown can be shortened but not extended. With 30 seconds left, a delay of 10
    // sets 10 and tells the client -20, while a delay of 60 changes nothing. With none running, 60
    // sets 60 and tells +60.
    const float countdown = std::max(secondsUntilCloudSave, 0.0f);
    if (countdown == 0 || cloudDelay < countdown) {
        secondsUntilCloudSave = cloudDelay;
        if (PlayerServer* client = PlayerServer::FindServer()) {
            client->AdjustTimeSinceSuccessfulSaveInSeconds(cloudDelay - countdown);
        }
    }

    // Saves run one at a time, so an equal count is a later save of a counter at its limit.
    if (queuedCloudSaveCounter <= counter && IsFeatureUnlocked(KelmFeature::CloudSaving)) {
        // Bytes not yet sent are replaced, so several saves within one countdown make a single
        // upload of the latest.
        queuedCloudSaveJson = compressedData;
        queuedCloudSaveCounter = counter;
    }
}

void PlayerData::InternalOnSavedSaveGame(SaveGame& engine, SaveLoadResult result, int64_t errorData,
                                         int64_t elapsedTicks) {
    isSaving = false;
    // A save without the cloud still reached the file, and counts as done.
    lastLocalSaveSuccessful = result == SaveLoadResult::success || result == SaveLoadResult::kCloudDisabled;
    if (lastLocalSaveSuccessful) {
        // Puts off the moment when HasSaveDataChanged lets an unchanged record through.
        nextForcedSaveHashUpdateTime =
            Clock::UtcNow().ToUnixSeconds() + GameSettingsManager::settings().forceSaveIgnoreHashSeconds;
        return;
    }
    Log::Error("Failed saving save game (token: {}, result: {}, errorData: {}, elapsedTime: {}ms)",
               SaveGame::GetErrorToken(result), EnumName(result), errorData,
               elapsedTicks / TimeSpan::kTicksPerMillisecond);
    engine.SetEnabled(false);
    // With the request dropped, the next Tick does not run straight into the same failure.
    queuedLocalSave = queuedLocalSaveIsForced = false;
    secondsUntilNextCloudSave = -1;
    ShowSaveLoadError(result, false);
}

void PlayerData::ShowSaveLoadError(SaveLoadResult result, bool isLoad) {
    GameStateData& state = *GameStateData::Inst();
    state.loadSaveErrorIsLoad = isLoad;
    state.loadSaveErrorBodyLocKey = SaveGame::GetErrorToken(result);
    // A file that failed to load was kept aside for a new player, unless it could not even be copied: then this
    // game is not saved, so that nothing is written over it.
    state.loadSaveErrorOutcomeLocKey = !isLoad                                 ? ""
                                       : result == SaveLoadResult::errorFileOp ? "save_file_load_error_not_saved"
                                                                               : "save_file_load_error_kept_aside";
    state.loadSaveErrorBytesNeeded = kBytesNeededToSave;
    ui_requests::TriggerTransition(isLoad ? UITrigger::kLoadError : UITrigger::kSaveError);
}

void PlayerData::TickCloudSave() {
    if (queuedCloudSaveJson.empty()) {
        return;
    }
    secondsUntilCloudSave = std::max(secondsUntilCloudSave - Clock::DeltaTime(), 0.0f);
    if (secondsUntilCloudSave > 0) {
        return;
    }
    // Bytes and counter are taken out together. The counter's return to 0 lets the next save be
    // queued, whatever its number.
    Bytes data = std::exchange(queuedCloudSaveJson, {});
    const int64_t counter = std::exchange(queuedCloudSaveCounter, 0);
    if (PlayerServer* client = PlayerServer::FindServer()) {
        client->SavePlayerData(GetPlayerDataSaveIdentifier(), std::move(data), counter);
    }
}

void PlayerData::DebugResetSaveGame() {
    if constexpr (kDeveloperBuild) {
        // The blank record goes to the file while this one stays in memory. It counts one further
        // than this one, and its empty data callback means that no upload is queued. The result
        // comes back to this record, whose isSaving it clears.
        const auto fresh = std::make_shared<PlayerData>(true);
        fresh->saveCounter = saveCounter;
        fresh->SetSaveCounter(1);
        fresh->lastSessionID = lastSessionID;
        fresh->enableNewFTUEOverride = enableNewFTUEOverride;
        queuedLocalSave = queuedLocalSaveIsForced = false;
        PrepareSaveGame().StartSaveAsync(fresh, {shared_from_this(), &PlayerData::InternalOnSavedSaveGame}, 0, 0, {},
                                         true);
        isSaving = true;
    }
}

// Drops requests and bytes that wait, but leaves a save that is already running to finish. Nothing
// here lifts the block again, as the reboot brings a new record.
void PlayerData::StopSavingForReboot() {
    savingStopped = true;
    queuedLocalSave = queuedLocalSaveIsForced = false;
    secondsUntilNextCloudSave = -1;
    queuedCloudSaveJson.clear();
    queuedCloudSaveCounter = 0;
}

void PlayerData::BeginSaveLineage(std::string from, int fromCounter) {
    // A record kept over a copy goes on from its own line, at its own counter; a copy taken is already in the line
    // that it goes on from. Either came through the line that its own began from, and those before that.
    SerializableDictionary<std::string, int> earlier;
    // Say the record is on line B at 7, which began from A at 3. Going on from B keeps A at 3 as
    // earlier; taking over from C keeps B at 7 and A at 3. The nearest lines are offered first, so
    // the limit cuts off the oldest, and a line met twice keeps its first counter.
    const auto keep = [&](const std::string& line, int counter) {
        if (!line.empty() && line != from && earlier.Count() < kEarlierSaveLineages) {
            earlier.TryAdd(line, counter);
        }
    };
    keep(saveLineage, saveCounter);
    keep(saveLineageFrom, saveLineageFromCounter);
    for (const auto& pair : saveLineageEarlier) {
        keep(pair.key, pair.value);
    }
    saveLineageEarlier = std::move(earlier);
    saveLineage = engine::Guid::New().ToString();
    // Moved only now, because keep compares against it until the last earlier line is done.
    saveLineageFrom = std::move(from);
    saveLineageFromCounter = fromCounter;
}

engine::Event<>& player_data_events::PreparingToWrite() {
    // Built on first use, so that code which subscribes during static initialization finds it
    // ready, in whatever order that runs.
    static engine::Event<> event;
    return event;
}

engine::Delegate<std::string(const std::string& chapter)>& player_data_events::EventGuidOfChapter() {
    static engine::Delegate<std::string(const std::string& chapter)> answer;
    return answer;
}

}  // namespace tsr
