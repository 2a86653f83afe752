/*
 * Drives the dialogs through which a player links an account: the connecting overlay, the
 * invitation, the confirmations, the failure notice and the two e-mail steps. They share the
 * method being linked, kept in GameStateData, and move on by firing UIManager triggers, so a value
 * that the next screen reads is stored before the trigger. Most text dialogs choose their
 * localization keys, let the base load, and then set their buttons. Answers come back as a button
 * index, with 0 for the main button. The e-mail steps also wait for the server, and ease back in
 * with an error when a request fails in a way that can be retried.
 */
#include "screens/menus/dialogs/auth_connect_dialogs.h"

#include <cmath>

#include <fmt/format.h>

#include "app/common/kelm_constants.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/text/utility_string.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "platform/social/facebook_manager.h"
#include "save/game_state_data.h"
#include "save/local_player_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

namespace InputBinding = KelmConstants::InputBinding;

TSR_TYPE(AuthConnect, UIAuthConnect) {
    TSR_FIELDS(btnCancel, connectingLabel, connecting);
    TSR_METHOD(OnCancelClicked);
}

TSR_TYPE(UIAuthConnectPrompt, Window) {}

TSR_TYPE(AuthConnectPrompt, UIAuthConnectPrompt) {
    TSR_FIELDS(btnDone, btnFacebook, btnGoogle, btnApple, btnEmail, btnDontAsk, labelBody);
    TSR_FIELD(dontAskCheckbox);
    TSR_FIELD(top).Clips("AnimIn AnimOut");
}

TSR_TYPE(UIAuthConnectConfirmAuth, UITextDialog) {}
TSR_TYPE(UIAuthConnectConfirmLogin, UITextDialog) {}
TSR_TYPE(UIAuthConnectFailed, UITextDialog) {}

TSR_TYPE(UIAuthConnectConfirmEmail, UITextDialog) {
    TSR_FIELDS(linkEmailInputField, errorTextLabel);
}

TSR_TYPE(UIAuthConnectConfirmOTP, UITextDialog) {
    TSR_FIELDS(oneTimePasswordInputField, errorTextLabel);
}

namespace {

constexpr float kClipEventAt = 0.9f;

void PlayDialogSound(UIAudioData::SpecialType sound) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(sound);
    }
}

// Needs an existing GameStateData, since the instance is dereferenced without a test.
GameStateData& State() {
    return *GameStateData::Inst();
}

// Returns a copy, so a caller that holds it keeps the method even if a transition changes the
// shared state. Empty when no method has been chosen.
std::optional<AuthConnectType> Pending() {
    return State().authConnectType;
}

// Null when there is no loader or it holds no local data, so callers test it each time. The loader
// keeps ownership.
LocalPlayerData* Local() {
    PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader ? loader->localPlayerData.get() : nullptr;
}

// Keeps a method that the player turned down from being authorized automatically. Without local
// data there is nowhere to note it, and the call does nothing.
void ExcludeFromAutomaticAuthorisation(AuthConnectType type) {
    if (LocalPlayerData* local = Local()) {
        local->SetAutoAuthorizeExclusion(type, true);
    }
}

// A missing manager counts as a finished tutorial, so no reboot is asked for on its account.
bool FirstTimeTutorialUnfinished() {
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    return ftue && !ftue->IsFTUEFinished();
}

}  // namespace

// --- The connecting overlay ---

void AuthConnect::OnCreate() {
    UIAuthConnect::OnCreate();
    btnCancel->AddListener(Action(this, &AuthConnect::OnCancelClicked));
}

void AuthConnect::OnLoad() {
    // Hidden before the base loads, so that a SetCancelButtonVisibility call made during that load
    // is not undone here.
    connecting->SetActive(false);
    UIAuthConnect::OnLoad();
}

void AuthConnect::OnBindingDown(std::string_view bindingName) {
    UIAuthConnect::OnBindingDown(bindingName);
    // The overlay has nothing to confirm, so the action binding cancels just as the cancel binding
    // does.
    if (bindingName == InputBinding::kAction || bindingName == InputBinding::kCancel) {
        PlayDialogSound(UIAudioData::SpecialType::Back);
        CancelClicked();
    }
}

void AuthConnect::SetConnectingText(std::string_view text) {
    connectingLabel->SetText(text);
}

void AuthConnect::SetCancelButtonVisibility(bool bVisible) {
    // The flag switches the connecting object, not btnCancel itself.
    connecting->SetActive(bVisible);
}

// --- The invitation to link ---

void UIAuthConnectPrompt::OnLoad() {
    Window::OnLoad();
    UIAuthConnect::ResetPromptGameStateCondition();
    const PlatformManager* platform = PlatformManager::Inst();
    const bool supported = platform && platform->IsSignInSupported();
    // Without local data a method counts as not linked, so its button may still be offered.
    const bool googleLinked = Local() && Local()->LookupAuthentication(AuthConnectType::Google);
    const bool appleLinked = Local() && Local()->LookupAuthentication(AuthConnectType::Apple);
    const InternalPlatform device = PlatformManager::GetPlatform();
    // Google is offered on Android and Apple on iOS, each while sign-in is supported and that
    // method is not yet linked; Apple also depends on a game setting. An Android device with
    // Google already linked therefore passes false twice, which leaves e-mail and perhaps
    // Facebook.
    View().SetupSignInPrompt(
        device == InternalPlatform::Android && supported && !googleLinked,
        device == InternalPlatform::IOS && supported && !appleLinked && GameSettingsManager::GetAppleSignInEnabled());
}

void UIAuthConnectPrompt::SaveDontAsk() {
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // The wish is stored when Facebook is the pending method. With another method, or none, the
    // ticked box has no lasting effect.
    if (player && Pending() == AuthConnectType::Facebook) {
        player->SetDontPromptFacebookConnect();
    }
}

void AuthConnectPrompt::OnCreate() {
    UIAuthConnectPrompt::OnCreate();
    btnDone->AddListener(Action(this, &AuthConnectPrompt::OnDoneClicked));
    btnFacebook->AddListener(Action(this, &AuthConnectPrompt::OnFacebookClicked));
    btnGoogle->AddListener(Action(this, &AuthConnectPrompt::OnGoogleSignInClicked));
    btnDontAsk->AddListener(Action(this, &AuthConnectPrompt::OnDontAskClicked));
    btnApple->AddListener(Action(this, &AuthConnectPrompt::OnAppleSignInClicked));
    btnEmail->AddListener(Action(this, &AuthConnectPrompt::OnEmailLinkClicked));
}

// Not at creation: the animator forgets its callbacks each time that the pooled window closes.
void AuthConnectPrompt::OnEnable() {
    UIAuthConnectPrompt::OnEnable();
    const SimpleAnimator::EventCallback out{this, &AuthConnectPrompt::AnimOutComplete};
    // Taking the listener off first avoids a double registration, which would make one closing
    // fire the done trigger twice.
    top->RemoveEventListener("AnimOut", out);
    top->AddAnimationEvent("AnimOut", out, kClipEventAt);
}

void AuthConnectPrompt::OnLoad() {
    UIAuthConnectPrompt::OnLoad();
    PlayDialogSound(UIAudioData::SpecialType::Open);
}

// Builds the key from the methods on offer, in a fixed order. Google and Facebook without Apple
// give "UI_AuthConnectPrompt_GSI_FB_Email_Body"; with none of the three it is
// "UI_AuthConnectPrompt_Email_Body". A text is needed for each of the eight combinations, and
// e-mail is part of them all because its button is not hidden.
std::string AuthConnectPrompt::BodyToken(bool google, bool apple, bool facebook) {
    return fmt::format("UI_AuthConnectPrompt_{}{}{}Email_Body", google ? "GSI_" : "", apple ? "Apple_" : "",
                       facebook ? "FB_" : "");
}

void AuthConnectPrompt::SetupSignInPrompt(bool bGoogleAvailable, bool bAppleAvailable) {
    GSIOptionPresent = bGoogleAvailable;
    appleOptionPresent = bAppleAvailable;
    const FacebookManager* facebook = FacebookManager::Inst();
    // Facebook support is asked for here instead of being passed in, and the same result drives
    // both the button and the body text, so the two agree.
    const bool facebookSupported = facebook && facebook->FacebookLoginSupported();
    btnApple->Object().SetActive(bAppleAvailable);
    btnGoogle->Object().SetActive(bGoogleAvailable);
    btnFacebook->Object().SetActive(facebookSupported);
    labelBody->SetText(LocalizationManager::Localize(BodyToken(bGoogleAvailable, bAppleAvailable, facebookSupported)));
    // Played last, when the buttons and the text already match the methods on offer.
    top->GotoAndPlayByLabel("AnimIn");
}

// The entry type and the method must be in the shared state before the trigger, because the
// screens that follow read them from there.
void AuthConnectPrompt::Connect(AuthConnectType type) {
    State().authConnectEntryType = AuthFlowEntryType::InGamePrompt;
    State().authConnectType = type;
    UIManager::TriggerTransition("Connect");
}

void AuthConnectPrompt::OnFacebookClicked() {
    Connect(AuthConnectType::Facebook);
}

void AuthConnectPrompt::OnEmailLinkClicked() {
    Connect(AuthConnectType::Email);
}

void AuthConnectPrompt::OnGoogleSignInClicked() {
    Connect(AuthConnectType::Google);
}

void AuthConnectPrompt::OnAppleSignInClicked() {
    Connect(AuthConnectType::Apple);
}

void AuthConnectPrompt::OnDontAskClicked() {
    // The sound says what the click does: tick a clear box, or clear a ticked one.
    btnDontAsk->SetAudioType(dontAskChecked ? UIAudioData::ButtonType::CheckBoxTrue
                                            : UIAudioData::ButtonType::CheckBoxFalse);
    // Uses the value from before the click: a clear box is false here, so it jumps to "Checked",
    // and the next line makes the flag true. Flipping the flag earlier would invert both the
    // picture and the sound.
    dontAskCheckbox->GotoAndStopByLabel(dontAskChecked ? "Unchecked" : "Checked");
    dontAskChecked = !dontAskChecked;
}

void AuthConnectPrompt::DoneClicked() {
    // Only starts the closing clip. Saving the choice and leaving the state wait for
    // AnimOutComplete.
    top->GotoAndPlayByLabel("AnimOut");
}

void AuthConnectPrompt::OnBindingDown(std::string_view bindingName) {
    UIAuthConnectPrompt::OnBindingDown(bindingName);
    if (bindingName == InputBinding::kCancel) {
        PlayDialogSound(UIAudioData::SpecialType::Back);
        DoneClicked();
    } else if (bindingName == InputBinding::kAction) {
        DoneClicked();
    }
}

void AuthConnectPrompt::AnimOutComplete() {
    // The box is acted on at closing, so ticking and clearing it again beforehand leaves no trace.
    if (dontAskChecked) {
        SaveDontAsk();
    }
    UIManager::TriggerTransition(UITrigger::kDone);
}

// --- A second way to sign in ---

std::string UIAuthConnectConfirmAuth::KeyComponent(AuthConnectType type) {
    // Gives the short form that the localization keys use. Methods without a special form, such as
    // Apple, appear under their enum name.
    switch (type) {
        case AuthConnectType::Google: return "GSI";
        case AuthConnectType::Facebook: return "FB";
        default: return std::string(EnumName(type));
    }
}

// Asks for a second sign-in: the method to add becomes the pending one, and the other is kept
// beside it for the text. Both are stored first because OnLoad builds its keys from them.
void UIAuthConnectConfirmAuth::ShowAuthConfirm(AuthConnectType from, AuthConnectType to) {
    State().authConnectType = to;
    State().authConnectRemoteAuth = from;
    // Raised before the transitions and lowered again in OnLoad, once the dialog is there to take
    // the answer.
    UIManager::SetCondition(UICondition::kAuthNeedsPlayerInput, true);
    // Two steps in this order: the connecting state is entered first, and the confirmation is then
    // requested from there.
    UIManager::TriggerTransition("AuthConnect");
    UIManager::TriggerTransition("ConfirmAuth");
}

void UIAuthConnectConfirmAuth::TestSetup(AuthConnectType from, AuthConnectType to) {
    ShowAuthConfirm(from, to);
    // Loads the dialog directly, so that its texts can be set up for a chosen pair of methods
    // without waiting for the transition.
    OnLoad();
}

void UIAuthConnectConfirmAuth::OnLoad() {
    titleLocKey = "UI_AuthConnect_ConfirmAuth_Title";
    // The generic body is in place while the base loads; the specific one follows below, with the
    // generic key passed along as its second choice.
    bodyLocKey = sBodyGeneric;
    UITextDialog::OnLoad();
    UIManager::SetCondition(UICondition::kAuthNeedsPlayerInput, false);
    const AuthConnectType pending = Pending().value_or(AuthConnectType::None);
    // Going from Facebook to Google gives "UI_AuthConnect_ConfirmAuth_Body_FB_GSI". The order of
    // the two parts matters, as the opposite direction has a text of its own.
    SetBodyLocKey(fmt::format("UI_AuthConnect_ConfirmAuth_Body_{}_{}", KeyComponent(State().authConnectRemoteAuth),
                              KeyComponent(pending)),
                  sBodyGeneric);
    SetTwoButtonMode(fmt::format("UI_AuthConnect_ConfirmAuth_ConfirmButton_{}", KeyComponent(pending)), sCancelButton,
                     false);
}

void UIAuthConnectConfirmAuth::OnOptionSelected(int buttonIndex) {
    // Traced at the information level: these are the player's answers, not faults.
    Log::Info("UIAuthConnectConfirmAuth -> {}", buttonIndex);
    // Held as a copy so that the cancel branch can still exclude this method after its trigger has
    // fired.
    const std::optional<AuthConnectType> pending = Pending();
    Log::Info("UIAuthConnectConfirmAuth auth connect type -> {}", pending ? std::string(EnumName(*pending)) : "");
    // Index 0 confirms and 1 cancels; any other value, such as a negative one, is logged and
    // otherwise ignored.
    if (buttonIndex == 0) {
        if (pending) {
            if (GameClient* client = GameClient::GetInstance()) {
                client->AuthorizeSignIn(*pending, false, true);
            }
        }
        UIManager::TriggerTransition("Confirm");
    } else if (buttonIndex == 1) {
        UIAuthConnect::RecordAnalyticsFlowEnd(true, false, UIAuthConnect::GetEntryType(), false);
        UIManager::TriggerTransition(UITrigger::kDone);
        if (pending) {
            ExcludeFromAutomaticAuthorisation(*pending);
        }
    }
}

// --- Logging in with Facebook or an e-mail address ---

void UIAuthConnectConfirmLogin::OnLoad() {
    // Anything but e-mail is worded as a Facebook login. With e-mail pending, the title key
    // becomes "UI_EmailConnect_ConfirmLogin_Title".
    const bool email = Pending() == AuthConnectType::Email;
    const std::string service = email ? "EmailConnect" : "FacebookConnect";
    titleLocKey = fmt::format("UI_{}_ConfirmLogin_Title", service);
    bodyLocKey = fmt::format("UI_{}_ConfirmLogin_Body", service);
    UIAuthConnect::RecordAnalyticsFlowStart(UIAuthConnect::GetEntryType());
    UITextDialog::OnLoad();
    SetTwoButtonMode(fmt::format("UI_{}_ConfirmLogin_LoginButton", service),
                     fmt::format("UI_{}_ConfirmLogin_CancelButton", service), false);
}

void UIAuthConnectConfirmLogin::OnOptionSelected(int buttonIndex) {
    if (buttonIndex == 0) {
        // The answer is left in the shared state before the trigger fires, so that the flow finds
        // it there when it resumes.
        State().authConnectLoginConfirmation = true;
        UIManager::TriggerTransition(UITrigger::kDone);
    } else if (buttonIndex == 1) {
        State().authConnectLoginConfirmation = false;
        if (const std::optional<AuthConnectType> pending = Pending()) {
            ExcludeFromAutomaticAuthorisation(*pending);
        }
        // Refusing during an unfinished tutorial asks for a soft reboot, with the condition set
        // before the trigger. The cancel trigger below is fired in either case.
        if (FirstTimeTutorialUnfinished()) {
            UIManager::SetCondition(UICondition::kPendingSoftReboot, true);
            UIManager::TriggerTransition(UITrigger::kImmediatelySoftReboot);
        }
        UIManager::TriggerTransition(UITrigger::kCancel);
    }
}

void UIAuthConnectConfirmLogin::Done() {
    // Returns the answer to "not confirmed", so that an earlier yes is not taken for a later
    // login.
    State().authConnectLoginConfirmation = false;
}

// --- A failed link ---

void UIAuthConnectFailed::OnLoad() {
    // Two buttons are the starting point; the e-mail case and the test for an existing link can
    // both reduce them to one. The mode must be settled before the buttons are set at the end.
    isTwoButtonMode = true;
    const std::optional<AuthConnectType> pending = Pending();
    const PlatformManager* platform = PlatformManager::Inst();
    switch (pending.value_or(AuthConnectType::None)) {
        case AuthConnectType::Facebook:
            titleLocKey = "UI_FacebookConnect_Failed_Title";
            bodyLocKey = "UI_FacebookConnect_Failed_Body";
            break;
        case AuthConnectType::Google:
            titleLocKey = "UI_GoogleConnect_Failed_Title";
            bodyLocKey = "UI_GoogleConnect_Failed_Body";
            break;
        case AuthConnectType::Apple:
            titleLocKey = "UI_AppleConnect_Failed_Title";
            // When the platform reports that sign-ins were cancelled, Apple's failure gets a body
            // text of its own.
            bodyLocKey = platform && platform->HaveAnyCancellationsOccurred() ? "UI_AppleConnect_Failed_Special_Body"
                                                                              : "UI_AppleConnect_Failed_Body";
            break;
        case AuthConnectType::Email:
            titleLocKey = "UI_EmailConnect_Failed_Title";
            // The e-mail steps can leave a more exact reason, which is itself a localization key.
            // The general text is used when there is none.
            bodyLocKey = emailConnectFailedError.empty() ? "UI_EmailConnect_Failed_Body" : emailConnectFailedError;
            isTwoButtonMode = false;
            break;
        default: break;
    }
    // Nothing can be disconnected from an account that the method was never linked to: a first link that failed
    // offers only to go on.
    const LocalPlayerData* local = Local();
    if (pending && *pending != AuthConnectType::None && (!local || !local->LookupAuthentication(*pending))) {
        isTwoButtonMode = false;
    }
    UITextDialog::OnLoad();
    if (isTwoButtonMode) {
        // The button texts with Facebook in their keys serve the other methods too.
        SetTwoButtonMode("UI_FacebookConnect_Failed_DisconnectButton", "UI_FacebookConnect_Failed_ContinueButton",
                         false);
    } else {
        SetSingleButtonMode("UI_FacebookConnect_Failed_ContinueButton", false);
    }
}

void UIAuthConnectFailed::OnOptionSelected(int buttonIndex) {
    const std::optional<AuthConnectType> pending = Pending();
    // With one button, its option is the continue button's.
    if (buttonIndex == 0 && isTwoButtonMode && pending && *pending != AuthConnectType::Email) {
        // The link is dropped from the local data first and then on the server. Either part is
        // skipped on its own if its object is missing.
        if (LocalPlayerData* local = Local()) {
            local->StopAuthentication(*pending);
        }
        if (GameClient* client = GameClient::GetInstance()) {
            switch (*pending) {
                case AuthConnectType::Facebook: client->DisconnectFacebookId(); break;
                case AuthConnectType::Google: client->DisconnectGoogleSignIn(); break;
                case AuthConnectType::Apple: client->DisconnectAppleSignIn(); break;
                default: break;
            }
        }
        // Someone who disconnects Facebook is also no longer prompted to connect it.
        if (*pending == AuthConnectType::Facebook) {
            if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
                player->SetDontPromptFacebookConnect();
            }
        }
    }
    // Fired for both buttons, so the dialog closes whether or not something was disconnected.
    UIManager::TriggerTransition(UITrigger::kDone);
}

void UIAuthConnectFailed::OnExitState(UIState* previous, UIState* next, bool bIsInNextState) {
    UITextDialog::OnExitState(previous, next, bIsInNextState);
    // While the dialog is still part of the next state it is not really leaving, so the error must
    // survive and no reboot is requested yet.
    if (bIsInNextState) {
        return;
    }
    // The e-mail's reason is for this showing alone.
    emailConnectFailedError.clear();
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (player && !player->IsOldFTUEFinished()) {
        UIManager::SetCondition(UICondition::kPendingSoftReboot, true);
    }
}

// --- The e-mail address ---

void UIAuthConnectConfirmEmail::OnLoad() {
    titleLocKey = "UI_EmailLink_LinkEmail";
    bodyLocKey = "UI_EmailLink_LinkEmail_Help";
    errorTextLabel->SetText("");
    // Cleared before Update can run for this showing, or an old waiting time could write over the
    // emptied error label.
    askingLater = false;
    // A wrong method is logged but does not stop the dialog from loading.
    if (Pending() != AuthConnectType::Email) {
        Log::Error("UIAuthConnect_ConfirmEmail used with unexpected auth method");
    }
    UIAuthConnect::RecordAnalyticsFlowStart(UIAuthConnect::GetEntryType());
    // Releases the guard that a successful request leaves set; otherwise OnOptionSelected would
    // ignore the button when the dialog is opened again.
    linkInProgress = false;
    // Dismissed, the dialog cancels the link: that is the one trigger that its closing fires.
    SetUITrigger(UITrigger::kCancel);
    UITextDialog::OnLoad();
    SetSingleButtonMode(buttonText, showDismissButton);
    linkEmailInputField->Activate();
}

// Returns the localized reason for refusing the address, or an empty string if it can be sent. The
// caller trims it beforehand.
std::string UIAuthConnectConfirmEmail::Validate(std::string_view address) const {
    if (!UtilityString::IsValidEmailAddress(address)) {
        return LocalizationManager::LocalizeAndReplace("UI_EmailLink_Error_InvalidEmail", "${emailAddress}", address);
    }
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    std::string linked;
    // An exact comparison: an address that differs from the linked one just in letter case is not
    // caught here.
    if (player && player->HasEmailLogin(linked) && linked == address) {
        return LocalizationManager::LocalizeAndReplace("UI_EmailLink_Error_AlreadyLinked", "${emailAddress}", address);
    }
    return {};
}

void UIAuthConnectConfirmEmail::OnLinkClicked() {
    const std::string error = Validate(Trim(linkEmailInputField->Text()));
    // An attempt to send ends the display of the waiting time, so that Update does not replace the
    // validation error set on the next line.
    askingLater = false;
    // Also clears an earlier error, since the text is empty for a valid address.
    errorTextLabel->SetText(error);
    if (error.empty()) {
        UITextDialog::OnCustomButton1Clicked();
    }
}

void UIAuthConnectConfirmEmail::OnOptionSelected(int buttonIndex) {
    // A negative index means that no button was chosen, as after a dismissal. The flag keeps a
    // repeated call from sending a second request while one is running.
    if (buttonIndex < 0 || linkInProgress) {
        return;
    }
    linkInProgress = true;
    if (GameClient* client = GameClient::GetInstance()) {
        // Trimmed in the same way as for validation, so that the address sent is the address that
        // was checked.
        client->BeginLinkEmailAddress(Trim(linkEmailInputField->Text()),
                                      {this, &UIAuthConnectConfirmEmail::OnEmailAddressLinkSent});
    }
}

// The meaning of data depends on success: a session id for the code step if the link was sent, and
// otherwise the localization key of the error.
void UIAuthConnectConfirmEmail::OnEmailAddressLinkSent(bool success, const std::string& data) {
    if (success) {
        State().authCognitoSessionId = data;
        UIManager::TriggerTransition("EnterOneTimePassword");
        return;
    }
    // Makes the dialog usable again after a failure: the guard is released, the chosen option is
    // forgotten, and the dialog eases back in with the error shown.
    linkInProgress = false;
    ResetSelectedOption();
    // Too many codes is a special case because its text contains a waiting time that shrinks, so
    // Update has to keep rewriting it.
    askingLater = data == "UI_EmailLink_Error_TooManyCodes";
    if (askingLater) {
        ShowWhenToAskAgain();
    } else {
        errorTextLabel->SetText(LocalizationManager::Localize(data));
    }
    PlayAnimIn();
}

void UIAuthConnectConfirmEmail::Update() {
    if (askingLater) {
        ShowWhenToAskAgain();
    }
}

void UIAuthConnectConfirmEmail::ShowWhenToAskAgain() {
    const GameClient* client = GameClient::GetInstance();
    // The server's time as seen on the device's clock is subtracted, so both ends of the
    // difference refer to the same clock. Without a client the wait is zero, which ends the
    // message.
    const double wait =
        client ? (client->EmailCodesAskableAt() - GameClient::GetServerTimeOnDeviceClock()).TotalSeconds() : 0;
    std::string text;
    if (wait > 0) {
        // Rounds up, so the player is not told to come back too early: 61 seconds become 2 minutes
        // and 30 seconds become 1. The text cannot say zero minutes while some wait remains.
        const auto minutes = static_cast<int64_t>(std::ceil(wait / 60));
        text = LocalizationManager::Replace(
            LocalizationManager::LocalizeByQuantity(minutes, "UI_EmailLink_Error_TooManyCodes_OneMinute",
                                                    "UI_EmailLink_Error_TooManyCodes"),
            "${Minutes}", LocalizationManager::FormatNumber(minutes));
    } else {
        // The wait is over: Update stops calling, and the empty text removes the message below.
        askingLater = false;
    }
    // Update calls this repeatedly, so the label is touched just when the text differs, about once
    // a minute.
    if (errorTextLabel->Text() != text) {
        errorTextLabel->SetText(text);
    }
}

// Hidden while the address is sent, the dialog still takes the back binding, which cancels the link. While it eases
// out after a dismissal, its closing cancels the link already.
void UIAuthConnectConfirmEmail::OnBindingDown(std::string_view bindingName) {
    if (IsAnimLabelPlaying("AnimOut")) {
        // A selected option of zero or more means that the button was pressed and the address is
        // being sent. After a dismissal it is negative, and firing here as well would cancel
        // twice.
        if (bindingName == InputBinding::kCancel && selectedOption >= 0) {
            Done();
            UIManager::TriggerTransition(uiTrigger);
        }
        return;
    }
    UITextDialog::OnBindingDown(bindingName);
}

// --- The one-time code ---

void UIAuthConnectConfirmOTP::OnLoad() {
    titleLocKey = "UI_EmailLink_VerifyEmail";
    // Emptied so that the base has no body key to show; the finished text, with the address filled
    // in, is set after the base has loaded.
    bodyLocKey.clear();
    errorTextLabel->SetText("");
    if (Pending() != AuthConnectType::Email) {
        Log::Error("UIAuthConnect_ConfirmOTP used with unexpected auth method");
    }
    // A guard left over from an earlier showing would make OnOptionSelected ignore the verify
    // button.
    verifyInProgress = false;
    // Dismissed, the dialog cancels the link: that is the one trigger that its closing fires.
    SetUITrigger(UITrigger::kCancel);
    UITextDialog::OnLoad();
    // The address is the player's own text: the body's label shows it literally.
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace("UI_EmailLink_VerifyEmail_Help", "${email}",
                                                             State().authEmailToVerify));
    SetSingleButtonMode(buttonText, showDismissButton);
    // A code is of no use a second time, so the field starts empty; the e-mail dialog, by
    // contrast, leaves its field's text as it is.
    oneTimePasswordInputField->SetText("");
    oneTimePasswordInputField->Activate();
}

void UIAuthConnectConfirmOTP::OnVerifyClicked() {
    const std::string code(Trim(oneTimePasswordInputField->Text()));
    // Checks the length alone, after trimming. Whether the characters are right is left to the
    // server, but a code of the wrong length costs no request.
    if (code.empty() || code.size() != kCodeLength) {
        errorTextLabel->SetText(LocalizationManager::Localize("UI_EmailLink_Error_InvalidOneTimePassword"));
        return;
    }
    errorTextLabel->SetText("");
    UITextDialog::OnCustomButton1Clicked();
}

void UIAuthConnectConfirmOTP::OnOptionSelected(int buttonIndex) {
    // As with the e-mail request, a negative index is no answer and a running check is not started
    // twice.
    if (buttonIndex < 0 || verifyInProgress) {
        return;
    }
    verifyInProgress = true;
    if (GameClient* client = GameClient::GetInstance()) {
        // The callback handed over here deals with errors; nothing in this dialog reacts to a code
        // that was accepted.
        client->AuthorizeEmailLoginOTP(Trim(oneTimePasswordInputField->Text()), false, false, "Login",
                                       {this, &UIAuthConnectConfirmOTP::SetErrorAndRetry});
    }
}

void UIAuthConnectConfirmOTP::SetErrorAndRetry(const std::string& error, bool retry) {
    verifyInProgress = false;
    errorTextLabel->SetText(LocalizationManager::Localize(error));
    // The previous press has to be forgotten, or the dialog would come back with its option
    // already chosen.
    ResetSelectedOption();
    if (retry) {
        PlayAnimIn();
    } else {
        // Passes the reason on before the trigger, because the failure dialog picks its body text
        // while loading. The raw key is handed over, not the localized text, since that dialog
        // localizes it itself.
        UIAuthConnectFailed::emailConnectFailedError = error;
        UIManager::TriggerTransition("Failure");
    }
}

void UIAuthConnectConfirmOTP::Done() {
    // Drops the e-mail values kept in the shared state, so that an abandoned attempt does not leak
    // into the next one.
    State().ResetEmailAuthValues();
}

// As in the e-mail dialog.
void UIAuthConnectConfirmOTP::OnBindingDown(std::string_view bindingName) {
    if (IsAnimLabelPlaying("AnimOut")) {
        if (bindingName == InputBinding::kCancel && selectedOption >= 0) {
            // Done comes before the trigger, so the e-mail values are already gone when the
            // cancelled link is handled.
            Done();
            UIManager::TriggerTransition(uiTrigger);
        }
        return;
    }
    UITextDialog::OnBindingDown(bindingName);
}

}  // namespace tsr
