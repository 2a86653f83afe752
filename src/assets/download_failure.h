#pragma once

#include <string>

#include "assets/retry_overlay.h"
#include "engine/content/handle.h"

namespace tsr {
class GameSettingsData;
}

// What the loaders share when content cannot be had.
namespace tsr::DownloadFailure {

// Null until start-up has loaded them: it may be they that cannot be had.
const GameSettingsData* LoadedSettings();
// The retries after which the player is asked in earnest. It holds before the game's settings have loaded too.
int PopupAmount();
std::string ErrorCode(const ContentHandle& failed);
// Puts the failure to the player. In a run without screens the answer is Ignore, at once.
void Ask(const Delegate<void(PopupResult)>& onAnswer, const RetryPrompt& prompt);

}  // namespace tsr::DownloadFailure
