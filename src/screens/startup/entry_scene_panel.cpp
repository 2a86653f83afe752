/*
 * Runs the start panel of a developer build: its handlers keep the chosen server, change list and
 * address in static overrides, and SaveSettings writes the server and address to the preferences
 * when a start asks for it. UpdateLoop maps keys to the same handlers as the buttons. A separate
 * watchdog repeats the start of an unattended run and finally quits with a failure code. The
 * remaining helpers reset the player, fill the region choices and delete folder trees.
 */
#include "screens/startup/entry_scene.h"

#if TSR_DEVELOPER

#include "app/commands/fps_counter.h"
#include "app/settings/global_cache_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/content/remote_content.h"
#include "engine/device/device.h"
#include "engine/files/preferences.h"
#include "engine/reflect/enum.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/guid.h"
#include "engine/text/regex.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/input.h"
#include "platform/platform_manager.h"
#include "save/local_player_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/startup/preloader_scene.h"

namespace tsr {
namespace {

constexpr char kSavedOverrideServerTypeKey[] = "SavedOverrideServerType";
constexpr char kSavedOverrideLocalIPKey[] = "SavedOverrideLocalIP";
constexpr float kWatchdogPollSeconds = 10;
constexpr Color kDoneColor{0.1803922f, 0.5450981f, 0.3411765f, 1};
constexpr Color kFailedColor{1, 0, 0, 1};

// One press can answer true over several frames, while the key goes down, is held and comes up.
// UpdateLoop copes because its handlers change the visible canvas, which changes the keys it
// listens for.
bool KeyPressed(KeyCode key) {
    return Input::KeyWentDown(key) || Input::KeyHeld(key) || Input::KeyWentUp(key);
}

// True when there was one.
bool DeletePreference(std::string_view key) {
    const bool existed = Preferences::HasKey(key);
    Preferences::DeleteKey(key);
    return existed;
}

}  // namespace

// Brings both preferences in line with the overrides. An override that is not set deletes its key
// instead of storing the default, so a later read falls back to whatever default its caller
// passes.
void EntryScene::SaveSettings() const {
    bool changed = false;
    if (OverrideGameServerType) {
        const int chosen = static_cast<int>(*OverrideGameServerType);
        // The comparison has to come before SetInt, which would make both sides equal. A missing
        // key reads as the build's own server type.
        changed |= Preferences::GetInt(kSavedOverrideServerTypeKey, static_cast<int>(BuildGameServerType)) != chosen;
        Preferences::SetInt(kSavedOverrideServerTypeKey, chosen);
    } else {
        changed |= DeletePreference(kSavedOverrideServerTypeKey);
    }
    if (!OverrideLocalIPAddress.empty() && OverrideLocalIPAddress != DefaultLocalServerIP) {
        changed |= Preferences::GetString(kSavedOverrideLocalIPKey, DefaultLocalServerIP) != OverrideLocalIPAddress;
        Preferences::SetString(kSavedOverrideLocalIPKey, OverrideLocalIPAddress);
    } else {
        changed |= DeletePreference(kSavedOverrideLocalIPKey);
    }
    // The preferences are flushed only when a value differed or a key was really deleted, so
    // repeated starts with the same choices cost no write.
    if (changed) {
        Preferences::Save();
    }
}

void EntryScene::OnServerChanged(int index) {
    if (!ServerEnvironmentDropDown || index < 0 || index >= Count(ServerEnvironmentDropDown->Options())) {
        Log::Error("EntryScene::OnServerChanged - Unable to change the server option as our index {} is invalid!",
                   index);
        return;
    }
    const std::string& text = ServerEnvironmentDropDown->Options()[index];
    if (text == "Default") {
        OverrideGameServerType.reset();
        return;
    }
    const std::optional<GameServerType> type = ParseEnum<GameServerType>(text);
    if (!type) {
        Log::Error("EntryScene::OnServerChanged - Unable to convert {} to a valid GameServerType!", text);
        return;
    }
    EnableLocalIPAddressInputField(type == GameServerType::Local);
    const bool isDefined = type > GameServerType::Unknown && type <= GameServerType::Qa2;
    // Choosing the build's own type clears the override, so SaveSettings then deletes the saved
    // key. A name that parses but lies outside the range after Unknown up to Qa2 clears it too.
    OverrideGameServerType = isDefined && type != BuildGameServerType ? type : std::nullopt;
}

void EntryScene::OnChangeListChanged(int index) {
    // An index outside the list leaves an empty version, which means no override.
    OverrideChangeListVersion = index >= 0 && index < Count(PossibleChangeListIds) ? PossibleChangeListIds[index] : "";
}

void EntryScene::OnLocalServerIPChanged(const std::string& text) {
    // Typing the default address is stored as empty, the same state as never having typed one.
    OverrideLocalIPAddress = text == DefaultLocalServerIP ? "" : text;
}

void EntryScene::EnableLocalIPAddressInputField(bool enable) const {
    if (LocalServerIPHolder) {
        LocalServerIPHolder->SetActive(enable);
    } else if (LocalServerIpInputField) {
        LocalServerIpInputField->Object().SetActive(enable);
    }
}

void EntryScene::OnResetSaveDataButtonPressed() {
    resetSaveDataHandle = Routines::RunSingleton(ResetSaveDataRoutine(), resetSaveDataHandle, SingletonPolicy::Abort);
}

Routine EntryScene::ResetSaveDataRoutine() {
    // The routine dereferences the loader and its selected player data below, so it waits until
    // both exist, however early the button is pressed.
    co_await WaitUntil([] {
        return PlatformManager::Inst() && PlayerDataLoader::Inst() && PlayerDataLoader::Inst()->selectedPlayerData;
    });
    const PlayerDataLoader& loader = *PlayerDataLoader::Inst();
    PlatformManager::UpdatePlatformUUID(Guid::New().ToString());
    loader.selectedPlayerData->DebugResetPlayerID();
    loader.selectedPlayerData->DebugResetSaveGame();
    loader.localPlayerData->DebugResetSaveGame();
    FPSCounter::AddQueuedOnScreenLog("The save data has been reset.", 5, kDoneColor);
}

void EntryScene::OnAddContentRetryButtonPressed() {
    const std::string count = std::to_string(++PreloaderScene::ForcedFailedContentAttempts);
    if (ContentRetryButtonText) {
        // The count replaces the digits inside the label and keeps the words around them: with the
        // counter at 0, "Fail 0 times" becomes "Fail 1 times". A label without digits stays as it
        // is.
        ContentRetryButtonText->SetText(Regex(R"(\d+)").Replace(ContentRetryButtonText->Text(), count));
    }
}

void EntryScene::ClearContentCache() {
    RemoteContent::ClearCache();
}

void EntryScene::InitialiseAgeVerificationOptions() {
    std::vector<std::string> regions{"Default: " + Device::Get().region};
    if (const GlobalCacheManager* cache = GlobalCacheManager::Inst(); cache && cache->IsLoaded()) {
        for (const auto& [region, age] : GameSettingsManager::settings().minAgePerRegionForAgeVerification) {
            regions.push_back(region);
        }
    } else {
        // Before the settings arrive the panel still offers the two regions that have an age limit.
        regions.insert(regions.end(), {"AUS", "BRA"});
    }
    // The first entry, the device's own region, is always there, so more than one means that there
    // is a real choice. Otherwise the dropdown and the stored regions keep what they had. The
    // dropdown is filled first, because the move afterwards empties the local list.
    if (Count(regions) > 1) {
        if (AgeVerificationRegionDropDown) {
            AgeVerificationRegionDropDown->SetOptions(regions);
        }
        ageVerificationRegions = std::move(regions);
    }
    // There is no way of verifying to choose from, so neither group shows.
    for (const Ref<SceneObject>& group : {AgeVerificationGroup, AgeVerificationRegionGroup}) {
        if (group) {
            group->SetActive(false);
        }
    }
}

Routine EntryScene::UpdateLoop() {
    const auto shows = [this](CanvasLayers layer) { return At(Canvases, static_cast<int>(layer))->ActiveSelf(); };
    while (true) {
        co_await NextFrame();
        // The layers are tested one after the other, so Escape works just in the settings, and
        // Return and S just in the main menu. While the splash alone shows, keys do nothing.
        if (shows(CanvasLayers::Settings)) {
            if (KeyPressed(KeyCode::Escape)) {
                OnSettingsClosedButtonPressed();
            }
        } else if (shows(CanvasLayers::MainMenu)) {
            if (KeyPressed(KeyCode::Return)) {
                OnStartGameButtonPressed();
            } else if (KeyPressed(KeyCode::S)) {
                OnSettingsButtonPressed();
            }
        }
    }
}

void EntryScene::StartMakeSureAutoGameTestStarts() {
    makeSureAutoGameTestStartsHandle = Routines::RunSingleton(
        MakeSureAutoGameTestStartsRoutine(300, 1800, 15), makeSureAutoGameTestStartsHandle, SingletonPolicy::Overwrite);
}

Routine EntryScene::MakeSureAutoGameTestStartsRoutine(float restartSceneTime, float exitApplicationTimeout,
                                                      float closeTimer) {
    const float start = Clock::RealTime();
    for (int attempts = 1;;) {
        co_await WaitSeconds(kWatchdogPollSeconds);
        const float elapsed = Clock::RealTime() - start;
        // The threshold grows with the attempts, and the first start counts as one. With 300 and
        // 1800 seconds, the start is repeated at the first poll past 300, 600 and so on up to
        // 1800. That last repeat raises the attempts to 7 and the threshold to 2100, so the next
        // poll, about ten seconds later, takes the exit branch.
        if (elapsed > restartSceneTime * attempts) {
            LoadNextScene(false, true);
            ++attempts;
        } else if (elapsed > exitApplicationTimeout) {
            Log::Error(
                "Failed to start for an unknown reason. We waited {} and we still didn't start, so we are going to "
                "exit now!",
                elapsed);
            FPSCounter::AddQueuedOnScreenLog(
                fmt::format("Failed to start the game after {} seconds and '{}' attempts. Closing the game in '{}'!",
                            elapsed, attempts, closeTimer),
                closeTimer, kFailedColor);
            // The message on the screen is given the same time, so it can be read before the
            // application quits.
            co_await WaitSeconds(closeTimer);
            Engine::RequestQuit(EXIT_FAILURE);
            co_return;
        }
    }
}

int EntryScene::DeleteFoldersRecursively(const std::filesystem::path& directory, bool deleteRoot) {
    namespace fs = std::filesystem;
    std::error_code error;
    // symlink_status looks at the link itself, so a link to a folder is not taken for a folder
    // here. A missing path or a plain file also ends with 0.
    if (!fs::is_directory(fs::symlink_status(directory, error))) {
        return 0;
    }
    int count = 0;
    try {
        // The entries are copied into a vector before the first removal, because deleting while a
        // directory iterator is running leaves it unspecified what the iterator still sees.
        for (const fs::path& entry : std::vector<fs::path>(fs::directory_iterator(directory), {})) {
            // A removal adds 1 when it succeeds and 0 when it fails, and its error code keeps one
            // stubborn file from stopping the others. A folder with two files gives 3 with
            // deleteRoot and 2 without.
            count += fs::is_directory(fs::symlink_status(entry, error)) ? DeleteFoldersRecursively(entry, true)
                                                                        : fs::remove(entry, error);
        }
    } catch (const fs::filesystem_error& failure) {
        Log::Error("DeleteFoldersRecursively - Severe issue enumerating through folder '{}' with exception: {}",
                   directory.string(), failure.what());
    }
    if (deleteRoot) {
        count += fs::remove(directory, error);
        // A successful remove clears the error code, so a failure left over from an entry above is
        // not reported as one of the root. A folder that still holds something cannot be removed
        // and is logged here.
        if (error) {
            Log::Error("DeleteFoldersRecursively - Unable to delete Root '{}' with exception: {}", directory.string(),
                       error.message());
        }
    }
    return count;
}

}  // namespace tsr

#endif
