/*
 * Handles the device-dependent side of GameApp: memory warnings, render modes, texture quality,
 * upload budgets and the asset bundle cache. The render mode methods share one list, so an index
 * from GetActiveRenderModeIndex() can be passed to SetResolution() unless it is -1. Texture
 * quality and the bundle cache version are kept in Preferences and outlast a run, while the upload
 * budgets are written to Quality alone.
 */
#include <algorithm>

#include "app/common/server_environment.h"
#include "app/game_app.h"
#include "content/localization/localization_manager.h"
#include "core/system/system_util.h"
#include "engine/content/remote_content.h"
#include "engine/device/device.h"
#include "engine/files/preferences.h"
#include "engine/host/screen.h"
#include "engine/render/quality.h"
#include "engine/scene/clock.h"

namespace tsr {
namespace {

constexpr char kBundleCacheBuildVersionPrefsKey[] = "AssetBundleCacheBuildVersion";
constexpr char kTextureQualityKey[] = "textureQuality";
constexpr int kMemoryMbForFullTextures = 2560;
constexpr float kSecondsBetweenMemoryReleases = 30;
constexpr uint64_t kCleanUpSliceNanoseconds = 10'000'000;

Routine ReleaseMemory() {
    const auto heapMb = [] { return static_cast<float>(Device::HeapBytes()) / (1 << 20); };
    const float before = heapMb();
    // Awaited, so that the second heapMb() call below measures the heap after the clean-up has
    // finished.
    co_await SystemUtil::CleanUpMemory(true, true, kCleanUpSliceNanoseconds);
    Log::Error("On Low Memory Reported!\nGC Memory: Before - {}MB, After - {}MB\nSystem Memory: {}MB", before, heapMb(),
               Device::Get().memoryMb);
}

std::vector<ResolutionOption> ListResolutions() {
    // Entries 0 and 1 must keep this order, because GetActiveRenderModeIndex() returns those
    // positions as fixed numbers. Neither sets a resolution; their sizes are read when the action
    // runs.
    std::vector<ResolutionOption> options{{LocalizationManager::Localize("render_mode_windowed"),
                                           [] { Screen::SetResolution(Screen::CurrentSize(), false); }},
                                          {LocalizationManager::Localize("render_mode_windowed_fullscreen"),
                                           [] { Screen::SetResolution(Screen::SystemSize(), true); }}};
    for (const Vec2i size : Screen::Resolutions()) {
        // A size that the screen reports twice gets one entry.
        if (std::ranges::count(options, size, &ResolutionOption::resolution) == 0) {
            options.push_back(
                {LocalizationManager::LocalizeAndReplace("render_mode_fullscreen", "%Width", std::to_string(size.x),
                                                         "%Height", std::to_string(size.y)),
                 [size] { Screen::SetResolution(size, true); }, size});
        }
    }
    return options;
}

}  // namespace

GameApp::NetworkConnectionType GameApp::QueryNetworkConnectionType() {
    switch (Device::Get().reachability) {
        case Reachability::CarrierData: return NetworkConnectionType::Mobile;
        case Reachability::LocalNetwork: return NetworkConnectionType::LocalAreaNetwork;
        default: return NetworkConnectionType::Unknown;
    }
}

void GameApp::OnLowMemory() {
    if (Clock::UnscaledTime() - timeOfLastMemRelease > kSecondsBetweenMemoryReleases) {
        // Stamped before the routine starts, so warnings that arrive while it runs count against
        // the same interval. After a release at 100 s, a warning at 130 s is dropped and one at
        // 130.5 s starts the next.
        timeOfLastMemRelease = Clock::UnscaledTime();
        Routines::Run(ReleaseMemory());
    }
}

const std::vector<ResolutionOption>& GameApp::GetAvailableResolutions() {
    static const std::vector<ResolutionOption> availableResolutions = ListResolutions();
    return availableResolutions;
}

int GameApp::GetActiveRenderModeIndex() {
    if (Screen::CurrentMode() == Screen::Mode::Windowed) {
        return 0;
    }
    // A full-screen window of any other size falls through to the search by size.
    if (Screen::CurrentMode() == Screen::Mode::FullScreenWindow && Screen::CurrentSize() == Screen::SystemSize()) {
        return 1;
    }
    const std::vector<ResolutionOption>& options = GetAvailableResolutions();
    const auto found = std::ranges::find(options, Screen::CurrentSize(), &ResolutionOption::resolution);
    return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

void GameApp::SetResolution(int index) {
    At(GetAvailableResolutions(), index).action();
}

GameApp::TextureQualitySetting GameApp::GetTextureQuality() {
    if (!Preferences::HasKey(kTextureQualityKey)) {
        // The first read stores a default: 2048 MB gives Half, 2560 MB gives Full. From then on
        // the stored choice wins, whatever the memory.
        const bool isSmall = Device::Get().memoryMb < kMemoryMbForFullTextures;
        Preferences::SetInt(kTextureQualityKey,
                            static_cast<int>(isSmall ? TextureQualitySetting::Half : TextureQualitySetting::Full));
    }
    return static_cast<TextureQualitySetting>(Preferences::GetInt(kTextureQualityKey));
}

void GameApp::SetTextureQuality(TextureQualitySetting value) {
    // Checked first, so a rejected value leaves both the preference and the mipmap limit as they
    // were.
    if (value != TextureQualitySetting::Full && value != TextureQualitySetting::Half) {
        throw std::out_of_range("Invalid texture quality setting");
    }
    Preferences::SetInt(kTextureQualityKey, static_cast<int>(value));
    ApplyTextureQualitySetting(value);
}

void GameApp::ApplyTextureQualitySetting(TextureQualitySetting value) {
    Quality::Textures().mipmapLimit = static_cast<int>(value);
}

void GameApp::SetRecommendedAsyncQualitySettings() {
    const int memoryMb = Device::Get().memoryMb;
    // Both limits are exclusive: 4096 MB gets a 32 MB buffer and 4 ms, while exactly 3072 MB gets
    // 16 MB and 2 ms.
    if (memoryMb > 5500) {
        SetAsyncQualitySettings(64, 8);
    } else if (memoryMb > 3072) {
        SetAsyncQualitySettings(32, 4);
    } else {
        SetAsyncQualitySettings(16, 2);
    }
}

// Zero or a negative number leaves the matching budget unchanged, and so does an absent
// persistentBuffer.
void GameApp::SetAsyncQualitySettings(int bufferMb, int timeSliceMs, std::optional<bool> persistentBuffer) {
    Quality::TextureBudget& budget = Quality::Textures();
    if (bufferMb > 0) {
        budget.uploadBufferMb = bufferMb;
    }
    if (timeSliceMs > 0) {
        budget.uploadTimeSliceMs = timeSliceMs;
    }
    budget.persistentUploadBuffer = persistentBuffer.value_or(budget.persistentUploadBuffer);
}

bool GameApp::DoesBundleCacheNeedUpdating() {
    const std::string& current = server_environment::GetBuildVersion().MajorBuildVersion;
    const std::string last = Preferences::GetString(kBundleCacheBuildVersionPrefsKey);
    // With no version on record there is nothing to compare, so the current one is stored and the
    // answer is false. Asking can therefore write to Preferences.
    if (last.empty()) {
        Preferences::SetString(kBundleCacheBuildVersionPrefsKey, current);
    }
    return !last.empty() && last != current;
}

ContentHandle GameApp::CleanBundleCache() {
    if (!DoesBundleCacheNeedUpdating()) {
        return {};
    }
    const ContentHandle cleaning = RemoteContent::CleanCache();
    // The version is recorded on completion rather than at the start. If the game quits while
    // cleaning, the old version remains and the next check asks for cleaning again.
    cleaning.OnCompleted([](const ContentHandle& done) {
        done.Release();
        Preferences::SetString(kBundleCacheBuildVersionPrefsKey,
                               server_environment::GetBuildVersion().MajorBuildVersion);
    });
    return cleaning;
}

void GameApp::DebugResetCacheCleanVersion() {
    Preferences::SetString(kBundleCacheBuildVersionPrefsKey, "");
}

}  // namespace tsr
