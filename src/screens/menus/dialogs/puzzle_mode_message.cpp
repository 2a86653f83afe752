/*
 * States a puzzle mission's win condition in a box that eases in, waits for the player and eases
 * out. Clip events drive the steps: the end of the entry reveals the button, and the end of the
 * exit calls Finish, which reports that the popup is over. Two flags, closing and finished, keep
 * late events and repeated input from running a step twice.
 */
#include "screens/menus/dialogs/puzzle_mode_message.h"

#include <utility>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/services/puzzle_mode_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "save/game_state_data.h"
#include "triggers/help_popup_manager.h"

namespace tsr {

TSR_TYPE(UIPuzzleModeMessagePopup, Window) {
    TSR_FIELD(topBox).Clips("AnimIn AnimOut");
    TSR_FIELD(btnContinue);
    TSR_FIELD(txtTitleText);
    TSR_METHOD(DoneClicked);
}

namespace {

constexpr char kDoneTrigger[] = "Done";
constexpr float kClipCompleteAt = 0.9f;

void PlayPuzzleSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

}  // namespace

void UIPuzzleModeMessagePopup::OnCreate() {
    btnContinue->AddListener(Action(this, &UIPuzzleModeMessagePopup::DoneClicked));
    Window::OnCreate();
}

// Each time it opens, not only once: the box forgets its callbacks when the pooled popup closes.
void UIPuzzleModeMessagePopup::AddClipEvents() {
    const SimpleAnimator::EventCallback entry{this, &UIPuzzleModeMessagePopup::OnEntryComplete};
    const SimpleAnimator::EventCallback closed{this, &UIPuzzleModeMessagePopup::OnClosingComplete};
    topBox->RemoveEventListener("AnimIn", entry);
    topBox->RemoveEventListener("AnimOut", closed);
    topBox->AddAnimationEvent("AnimIn", entry, kClipCompleteAt);
    topBox->AddAnimationEvent("AnimOut", closed, kClipCompleteAt);
}

void UIPuzzleModeMessagePopup::OnLoad() {
    Window::OnLoad();
    // The popup is pooled, so flags from its last showing must be reset before anything can call
    // back. With finished still true, Finish would return at once and "Done" would not be fired.
    closing = false;
    finished = false;
    AddClipEvents();
    // Hidden until the entry clip's event, though the controller bindings already work before
    // that.
    btnContinue->Object().SetActive(false);
    const GameStateData* state = GameStateData::GetInstance();
    const std::string missionId = state ? state->gameBoardMission : std::string();
    if (missionId.empty()) {
        txtTitleText->SetText("");
        // With no mission there is nothing to state, so the popup finishes inside its own load and
        // neither clip is started. Here closing stays false, and finished alone makes DoneClicked
        // ignore input.
        Finish();
    } else {
        txtTitleText->SetText(PuzzleModeManager::GetWinConditionTitleLocalized(missionId));
        topBox->GotoAndPlayByLabel("AnimIn");
    }
    PlayPuzzleSound(UIAudioData::SpecialType::Open);
}

void UIPuzzleModeMessagePopup::OnBindingDown(std::string_view bindingName) {
    if (bindingName == KelmConstants::InputBinding::kAction || bindingName == KelmConstants::InputBinding::kCancel) {
        PlayPuzzleSound(UIAudioData::SpecialType::Back);
        DoneClicked();
    }
}

void UIPuzzleModeMessagePopup::OnEntryComplete() {
    // A controller press can start the exit before the entry event arrives; the button must not
    // come back on a box that is leaving.
    if (!closing && !finished) {
        btnContinue->Object().SetActive(true);
    }
}

void UIPuzzleModeMessagePopup::DoneClicked() {
    if (closing || finished) {
        return;
    }
    closing = true;
    btnContinue->Object().SetActive(false);
    topBox->GotoAndPlayByLabel("AnimOut");
}

void UIPuzzleModeMessagePopup::OnClosingComplete() {
    if (closing) {
        Finish();
    }
}

void UIPuzzleModeMessagePopup::Finish() {
    // Raised before the trigger fires, so a call that comes back here during the transition
    // returns at once.
    if (std::exchange(finished, true)) {
        return;
    }
    UIManager::TriggerTransition(kDoneTrigger);
    if (HelpPopupManager* help = HelpPopupManager::GetInstance()) {
        help->NotifyHelpPopupClosed(false);
    }
}

}  // namespace tsr
