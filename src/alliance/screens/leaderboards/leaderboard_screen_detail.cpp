/*
 * Handles the cancel binding for the leaderboard screens: other bindings return false with nothing
 * done, so callers can go on, and a missing audio manager only costs the sound.
 */
#include "alliance/screens/leaderboards/leaderboard_screen_detail.h"

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"

namespace tsr::leaderboards::detail {

bool GoBackOnCancel(std::string_view bindingName) {
    if (bindingName != KelmConstants::InputBinding::kCancel) {
        return false;
    }
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(UIAudioData::SpecialType::Back);
    }
    UIManager::TriggerTransition("Back");
    return true;
}

}  // namespace tsr::leaderboards::detail
