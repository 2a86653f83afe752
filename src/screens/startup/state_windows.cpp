/*
 * Registers the small windows of the start-up and transition states and gives each its one piece
 * of work. Most of them act as they load, by setting a UI condition, firing a transition or
 * handing a music event to the audio manager. UISplash also works per frame, adding up frame time
 * until it may move on.
 */
#include "screens/startup/state_windows.h"

#include "app/app_reports.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"

namespace tsr {

TSR_TYPE(UIAwake, Window) {}
TSR_TYPE(UISplash, Window) {}
TSR_TYPE(UIMenuMusic, Window) {}
TSR_TYPE(UIGameBoardMusic, Window) {}
TSR_TYPE(UIDeepLinkTransition, Window) {}
TSR_TYPE(UIHelpPopup, Window) {}
TSR_TYPE(HelpPopup, UIHelpPopup) {}

namespace {

void PlayMusic(std::string_view event) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayMusic(event);
    }
}

}  // namespace

void UIAwake::OnLoad() {
    UIManager::SetCondition(UICondition::kAwakeFinishedLoadingTextures, true);
}

void UISplash::OnLoad() {
    Window::OnLoad();
    curDisplayTimeSeconds = 0;
}

void UISplash::Update() {
    curDisplayTimeSeconds += Clock::DeltaTime();
    // The comparison is strict and the limit is 0, so a frame with a delta of 0 does not fire the
    // transition.
    if (curDisplayTimeSeconds > kDisplayTimeSeconds) {
        UIManager::TriggerTransition("Finished");
    }
}

void UIMenuMusic::OnLoad() {
    PlayMusic("event:/Music/Menu");
}

void UIGameBoardMusic::OnLoad() {
    PlayMusic("event:/Music/Battle");
}

void UIDeepLinkTransition::OnLoad() {
    if (!AppReports::Get().ActionPendingDeepLink()) {
        UIManager::SetCondition(UICondition::kHasPendingDeepLink, false);
    }
}

void UIHelpPopup::OnLoad() {
    Window::OnLoad();
    UIManager::TriggerTransition("HelpPopup.Done");
}

}  // namespace tsr
