/*
 * Shows a mission pin's warning and reports how the player left it. The text and frame are taken
 * from GameStateData on load and handed to the view. Both buttons lead to the "AnimOut" animation,
 * whose event triggers the "Done" transition; closing also clears the chosen mission, while
 * continuing keeps it. allowInput lets one answer through for each time the window is loaded.
 */
#include "screens/missions/map/metagame_map_pin_warning.h"

#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "save/game_state_data.h"

namespace tsr {

TSR_TYPE(UIMetagameMapPinWarning, Window) {}

TSR_TYPE(MetagameMapPinWarning, UIMetagameMapPinWarning) {
    TSR_FIELDS(btnContinue, btnClose, top, content, contentLabel);
}

namespace {

void PlayWarningSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst().Get()) {
        audio->PlayUISound(type);
    }
}

}  // namespace

void UIMetagameMapPinWarning::OnLoad() {
    Window::OnLoad();
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.metagameMapPinWarningShown = true;
    // With no text to show, the window leaves at once and the view is not filled.
    if (state.metagameMapPinWarningToken.empty()) {
        UIManager::TriggerTransition("Done");
        return;
    }
    View().SetToken(state.metagameMapPinWarningToken);
    View().SetFrame(state.metagameMapPinWarningFrame);
}

void UIMetagameMapPinWarning::OnCancel() {
    // The mission's ID is how the choice is carried past this window: emptied here, and left in
    // place by Continue.
    Deref(GameStateData::GetInstance()).metagameMapCompleteMissionSelectionID.clear();
}

void UIMetagameMapPinWarning::GoBack() {
    UIManager::TriggerTransition("Done");
}

void MetagameMapPinWarning::OnCreate() {
    UIMetagameMapPinWarning::OnCreate();
    btnContinue->AddListener(TSRButtonActionEmpty({this, &MetagameMapPinWarning::OnClickedContinue}));
    btnClose->AddListener(TSRButtonActionEmpty({this, &MetagameMapPinWarning::OnClickedClose}));
}

void MetagameMapPinWarning::OnLoad() {
    // The pooled window's animator forgets its callbacks when it closes.
    const SimpleAnimator::EventCallback done{this, &MetagameMapPinWarning::OnAnimOutComplete};
    // Removed before it is added, so a window that is loaded again holds the callback once and
    // "Done" is not triggered twice.
    top->RemoveEventListener("AnimOut", done);
    top->AddAnimationEvent("AnimOut", done, 0.9f);
    top->GotoAndPlayByLabel("AnimIn");
    UIMetagameMapPinWarning::OnLoad();
    // Unlocks the buttons for this showing; the answer given last time left them locked.
    allowInput = true;
    PlayWarningSound(UIAudioData::SpecialType::Open);
}

void MetagameMapPinWarning::OnBindingDown(std::string_view binding) {
    UIMetagameMapPinWarning::OnBindingDown(binding);
    // The cancel key acts like the close button, but is ignored once an answer is given, so its
    // sound isn't played again either.
    if (binding == "UI.Cancel" && allowInput) {
        PlayWarningSound(UIAudioData::SpecialType::Back);
        Close();
    }
}

void MetagameMapPinWarning::SetToken(std::string_view token) {
    contentLabel->SetText(LocalizationManager::Localize(token));
}

void MetagameMapPinWarning::SetFrame(std::string_view frame) {
    content->GotoAndStopByLabel(frame.empty() ? "Default" : frame);
}

void MetagameMapPinWarning::Continue() {
    if (!allowInput) {
        return;
    }
    // Locked before the animation starts, because the buttons stay on the screen while it plays.
    allowInput = false;
    top->GotoAndPlayByLabel("AnimOut");
}

void MetagameMapPinWarning::Close() {
    if (!allowInput) {
        return;
    }
    allowInput = false;
    top->GotoAndPlayByLabel("AnimOut");
    // The mission is cleared at once and not when the animation ends, so it is already gone when
    // "Done" is triggered.
    OnCancel();
}

void MetagameMapPinWarning::OnAnimOutComplete() {
    GoBack();
}

}  // namespace tsr
