#pragma once

#include <string>
#include <string_view>

#include "app/ui/dialogs/auth_connect.h"
#include "app/ui/dialogs/ui_text_dialog.h"

namespace tsr::engine {
class Label;
class TextInput;
}  // namespace tsr::engine

namespace tsr {

class AuthConnectPrompt;
class SimpleAnimator;
class TSRButton;

// The view of the account-link flow: a "connecting" overlay whose cancel button shows after a while.
class AuthConnect : public UIAuthConnect {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetConnectingText(std::string_view text);
    void SetCancelButtonVisibility(bool bVisible);

protected:
    void ShowConnectingText(std::string_view text) override { SetConnectingText(text); }
    void ShowCancelButton(bool visible) override { SetCancelButtonVisibility(visible); }

public:
    void SetUIPlatform(int /*platform*/, bool /*controllerDriven*/) {}
    void OnCancelClicked() { CancelClicked(); }
    void CancelClicked() { Cancel(); }

private:
    TSR_REFLECTED(AuthConnect);

    void OnCreate() override;

    Ref<TSRButton> btnCancel;
    Ref<engine::Label> connectingLabel;
    Ref<SceneObject> connecting;
};

// The invitation to link the account, with a button for each way that this device offers. "AuthLoginPrompt" opens it.
class UIAuthConnectPrompt : public GenericWindow<AuthConnectPrompt, UIAuthConnectPrompt> {
public:
    void OnLoad() override;
    // Asks no more for a pending Facebook link.
    void SaveDontAsk();

private:
    TSR_REFLECTED(UIAuthConnectPrompt);
};

class AuthConnectPrompt : public UIAuthConnectPrompt {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetupSignInPrompt(bool bGoogleAvailable, bool bAppleAvailable);
    void OnDoneClicked() { DoneClicked(); }
    void DoneClicked();
    void OnFacebookClicked();
    void OnEmailLinkClicked();
    void OnGoogleSignInClicked();
    void OnAppleSignInClicked();
    void OnDontAskClicked();
    void AnimOutComplete();

    // The body's token for the ways offered.
    static std::string BodyToken(bool google, bool apple, bool facebook);

private:
    TSR_REFLECTED(AuthConnectPrompt);

    void OnCreate() override;
    void OnEnable() override;
    void Connect(AuthConnectType type);

    // Unticked only for a new window: the box keeps its state between showings.
    bool dontAskChecked = false;
    bool GSIOptionPresent = false;
    bool appleOptionPresent = false;
    Ref<TSRButton> btnDone, btnFacebook, btnGoogle, btnApple, btnEmail, btnDontAsk;
    Ref<SimpleAnimator> dontAskCheckbox, top;
    Ref<engine::Label> labelBody;
};

// Asks before a second way to sign in is linked to an account that has another.
class UIAuthConnectConfirmAuth : public UITextDialog {
public:
    static constexpr char sCancelButton[] = "UI_AuthConnect_ConfirmAuth_CancelButton";
    static constexpr char sBodyGeneric[] = "UI_AuthConnect_ConfirmAuth_Body_Generic";

    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;

    static void ShowAuthConfirm(AuthConnectType from, AuthConnectType to);
    void TestSetup(AuthConnectType from, AuthConnectType to);
    // How a way to sign in is named in the tokens: "GSI", "FB", or the type's own name.
    static std::string KeyComponent(AuthConnectType type);

private:
    TSR_REFLECTED(UIAuthConnectConfirmAuth);
};

// Asks before logging in with Facebook or an e-mail address.
class UIAuthConnectConfirmLogin : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
    void Done() override;

private:
    TSR_REFLECTED(UIAuthConnectConfirmLogin);
};

// Says that a link failed, and offers to disconnect that way of signing in.
class UIAuthConnectFailed : public UITextDialog {
public:
    // The body for a failed e-mail link, as the code dialog leaves it; empty for the usual one.
    static inline std::string emailConnectFailedError;

    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;

private:
    TSR_REFLECTED(UIAuthConnectFailed);

    bool isTwoButtonMode = true;
};

// Asks for the e-mail address to link, and sends it.
class UIAuthConnectConfirmEmail : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
    void OnBindingDown(std::string_view bindingName) override;

    // The link button: sends only an address that passes.
    void OnCustomButton1Clicked() override { OnLinkClicked(); }
    void OnLinkClicked();
    void OnEmailAddressLinkSent(bool success, const std::string& data);
    // The reason that the typed address cannot be sent; empty when it can.
    std::string Validate(std::string_view address) const;

private:
    TSR_REFLECTED(UIAuthConnectConfirmEmail);

    void Update() override;
    // Under the field, in whole minutes, until the server takes a request for a code again; then nothing.
    void ShowWhenToAskAgain();

    Ref<engine::TextInput> linkEmailInputField;
    Ref<engine::Label> errorTextLabel;
    std::string buttonText = "UI_EmailLink_Button_LinkEmail";
    bool showDismissButton = true;
    bool linkInProgress = false;
    bool askingLater = false;
};

// Asks for the six-character code that the e-mail brought, and sends it.
class UIAuthConnectConfirmOTP : public UITextDialog {
public:
    static constexpr int kCodeLength = 6;

    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
    void Done() override;
    void OnBindingDown(std::string_view bindingName) override;

    // The verify button: sends only a code of the right length.
    void OnCustomButton1Clicked() override { OnVerifyClicked(); }
    void OnVerifyClicked();
    void SetErrorAndRetry(const std::string& error, bool retry);

private:
    TSR_REFLECTED(UIAuthConnectConfirmOTP);

    Ref<engine::TextInput> oneTimePasswordInputField;
    Ref<engine::Label> errorTextLabel;
    std::string buttonText = "UI_EmailLink_Button_VerifyEmail";
    bool showDismissButton = true;
    bool verifyInProgress = false;
};

}  // namespace tsr
