/*
 * Guards the popup's closing: the closing flag, reset on each load, lets Close act once per
 * opening and blocks a recall after it has begun.
 */
#include "comics/screens/teamups/team_up_recall_popup.h"

#include "app/common/kelm_constants.h"
#include "assets/audio/audio_manager.h"
#include "core/clips/simple_animator.h"

namespace tsr {

void TeamUpRecallPopup::OnLoad() {
    closing = false;
    UITeamUpRecallPopup::OnLoad();
}

void TeamUpRecallPopup::OnBindingDown(std::string_view bindingName) {
    UITeamUpRecallPopup::OnBindingDown(bindingName);
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        Close();
    }
}

void TeamUpRecallPopup::Close() {
    if (closing) {
        return;
    }
    closing = true;
    // With an animator the closing clip plays and GoBack is not called here; without one the
    // window goes back at once.
    if (top) {
        top->GotoAndPlayByLabel("Close");
    } else {
        GoBack();
    }
}

void TeamUpRecallPopup::Recall() {
    if (closing) {
        return;
    }
    OnRecallCharacter();
}

}  // namespace tsr
