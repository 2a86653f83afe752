#pragma once

#include <string_view>

#include "app/ui/generic_window.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class SigninMigrationPopup;
class SimpleAnimator;
class TSRButton;

// Would ask a player who signs in with Facebook to move to another way. It is switched off: the record never asks for
// it, and shown anyway it records the dismissal and closes itself as it opens.
class UISigninMigrationPopup : public GenericWindow<SigninMigrationPopup, UISigninMigrationPopup> {
public:
    // Records until when the popup is not to be shown.
    void OnDismissPopup();
    // The same, and asks the main menu to open the options.
    void TransitionToOptions();

private:
    TSR_REFLECTED(UISigninMigrationPopup);
};

class SigninMigrationPopup : public UISigninMigrationPopup {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetText(std::string_view sTitle, std::string_view sBody);
    void TempDisablePopup();
    void OnDoneClicked() { DoneClicked(); }
    void DoneClicked();
    void OnContinueClicked() { ContinueClicked(); }
    void ContinueClicked();
    void AnimInComplete();
    void AnimOutComplete();

    bool allowDismiss = true;

private:
    TSR_REFLECTED(SigninMigrationPopup);

    void OnCreate() override;
    void OnEnable() override;
    void Close();

    Ref<engine::Label> txtTitle, txtBody, continueButton;
    Ref<TSRButton> btnDone, btnContinue;
    Ref<SimpleAnimator> top;
    // The closing clip has been asked for in this showing.
    bool closing = false;
};

}  // namespace tsr
