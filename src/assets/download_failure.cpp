#include "assets/download_failure.h"

#include <fmt/format.h>

namespace tsr::DownloadFailure {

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
