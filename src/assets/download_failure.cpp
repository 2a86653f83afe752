/*
 * Gives the loaders a common retry limit, a common error text and one way to ask the player what
 * to do next.
 */
#include "assets/download_failure.h"

#include <fmt/format.h>

#include "content/game_settings/game_settings_manager.h"
#include "content/global_cache.h"

namespace tsr::DownloadFailure {

const GameSettingsData* LoadedSettings() {
    return global_cache::IsLoaded() ? &GameSettingsManager::settings() : nullptr;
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
        // Runs inside the call to Ask, so callers must be ready for their answer before Ask
        // returns.
        onAnswer(PopupResult::Ignore);
    }
}

}  // namespace tsr::DownloadFailure
