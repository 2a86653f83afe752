/*
 * Pauses the app while the menu is open and turns its buttons into UI transitions. Loading takes
 * the pause and the return to the pool gives it back, with hasPaused carrying the debt between
 * them. Retreat takes two steps: the first click brings in a prompt, and the confirmation there
 * broadcasts the event and leaves the battle.
 */
#include "screens/battle/ui_pause.h"

#include <utility>

#include "app/game_app.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/selectable.h"
#include "save/game_state_data.h"

namespace tsr {

TSR_TYPE(UIPause, Window) {
    TSR_FIELD(top).Clips("AnimInPrompt");
    TSR_FIELD(resumeButton);
    TSR_FIELD(retreatButton);
    TSR_FIELD(optionsButton);
    TSR_FIELD(retreatCloseButton);
    TSR_FIELD(txtPrompt);
    TSR_FIELD(btnPromptYes);
    TSR_FIELD(btnPromptNo);
    TSR_METHOD(OnClose);
    TSR_METHOD(OnOptionsClicked);
    TSR_METHOD(OnRetreatClicked);
    TSR_METHOD(OnRetreatConfirmClick);
    TSR_METHOD(OnRetreatCancelClick);
}

void UIPause::OnLoad() {
    Window::OnLoad();
    if (GameApp* app = GameApp::Inst()) {
        app->Pause();
        hasPaused = true;
    }
    retreatButton->SetActive(!UIManager::GetCondition("SkipRetreatButton"));
    SelectForKeys(resumeButton);
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(UIAudioData::SpecialType::Open);
    }
}

void UIPause::OnReleasedToPool() {
    Window::OnReleasedToPool();
    // The exchange clears the flag as it reads it, so a second release cannot undo a pause that
    // belongs to someone else. Without an app the flag is left as it is.
    if (GameApp* app = GameApp::Inst(); app && std::exchange(hasPaused, false)) {
        app->UnPause();
    }
}

void UIPause::OnBindingDown(std::string_view bindingName) {
    if (bindingName == "UI.Cancel") {
        OnClose();
    }
}

void UIPause::OnClose() {
    UIManager::TriggerTransition("Close");
}

void UIPause::OnOptionsClicked() {
    UIManager::TriggerTransition("Options");
}

// Declining the retreat closes the whole menu, with the same trigger as OnClose.
void UIPause::OnRetreatCancelClick() {
    UIManager::TriggerTransition("Close");
}

void UIPause::OnRetreatClicked() {
    for (const Ref<SceneObject>& item : {txtPrompt, btnPromptYes, btnPromptNo}) {
        item->SetActive(true);
    }
    top->GotoAndPlayByLabel("AnimInPrompt");
    // The menu goes with its buttons: the keys start on the choice that keeps the battle.
    SelectForKeys(btnPromptNo);
}

void UIPause::SelectForKeys(const Ref<SceneObject>& button) {
    if (Selectable* control = button ? button->GetComponent<Selectable>() : nullptr) {
        control->Select();
    }
}

void UIPause::OnRetreatConfirmClick() {
    UIManager::BroadcastEvent(retreatEvent);
    // Reading and clearing go together, so the right to one tip is spent by one retreat.
    if (std::exchange(Deref(GameStateData::GetInstance()).gameBoardMissionCanShowPostMatchLostTip, false)) {
        UIManager::SetCondition(UICondition::kShowPostMatchLostTip, true);
    }
    UIManager::TriggerTransition(UITrigger::kRetreat);
}

}  // namespace tsr
