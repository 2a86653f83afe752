#pragma once

#include <set>

#include "app/ui/window.h"
#include "content/records/auth_types.h"

namespace tsr::engine {
class FilledGraphic;
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// What the player sees of the loading stage: its progress, the version and, on the first run after installation, the
// buttons that restore an account.
class AppGamePatcherStatus : public Window {
public:
    void OnLoad() override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;

private:
    TSR_REFLECTED(AppGamePatcherStatus);

    void OnCreate() override;
    void Update() override;

    void ConfigureAuthLoginButtons();
    void DismissAuthLoginButtons();
    void OnRequestSignIn(AuthConnectType type);

    Ref<Label> loadingPercentText, shortGameVersionTxt;
    Ref<FilledGraphic> loadingBar;
    Ref<SimpleAnimator> authLoginButtons;
    Ref<TSRButton> facebookLoginBtn, appleSignInBtn, emailSignInBtn;

    // Acted on when loading is over, in the order of their values: the last one holds.
    std::set<AuthConnectType> requestedSignIns;
};

// Asks the platform whether the player may be tracked.
class AppGameTrackingAuthorizationCheck : public Window {
public:
    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;
};

}  // namespace tsr
