#include "assets/download_failure.h"

#include <fmt/format.h>

#include "app/settings/global_cache_manager.h"
#include "content/game_settings/game_settings_manager.h"

namespace tsr::DownloadFailure {

const GameSettingsData* LoadedSettings() {
    const GlobalCacheManager* cache = GlobalCacheManager::Inst();
    return cache && cache->IsLoaded() ? &GameSettingsManager::settings() : nullptr;
}

int PopupAmount() {
    constexpr int kUntilLoaded = 5;
    return LoadedSettings() ? LoadedSettings()->downloadFailedPopupAmount : kUntilLoaded;
}

std::string ErrorCode(const ContentHandle& failed) {
    return fmt::format("{} - {}", ToString(failed.Status()), failed.Error());
}

void Ask(const Delegate<void(PopupResult)>& onAnswer, const RetryPrompt& prompt) {
    if (IRetryOverlay* overlay = IRetryOverlay::Get()) {
        overlay->DisplayFailedOverlayPopup(onAnswer, prompt);
    } else {
        onAnswer(PopupResult::Ignore);
    }
}

}  // namespace tsr::DownloadFailure
