/*
 * Takes a player's name through entry, sending and result. Register sends the text and plays
 * AnimOutUp, whose event fires "Load"; the reply fires "Loaded" and brings back either the
 * accepted name or the name entry with a reason. The base class talks to GameClient and passes
 * each outcome through View() to RegistrationPopup, which holds the controls and plays the clips.
 * Two flags steer it: choosingName decides what the keys do, leavingScreen where AnimOutUp leads.
 * The popup is pooled, so OnEnable and OnLoad must set up callbacks and state afresh for each
 * showing.
 */
#include "screens/menus/dialogs/registration_popup.h"

#include "app/common/kelm_constants.h"
#include "app/ui/auto_game_test.h"
#include "app/ui/machines/ui_state.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/random/rn_goddess.h"
#include "core/text/input_field_utils.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/text/scripts.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "save/game_state_data.h"

namespace tsr {

namespace InputBinding = KelmConstants::InputBinding;

TSR_TYPE(UIRegistrationPopup, Window) {}

TSR_TYPE(RegistrationPopup, UIRegistrationPopup) {
    TSR_FIELDS(txtNameInput, txtNameInputPlaceHolder, txtRegisterBody, txtNameChosenBody, btnDismiss, btnRegister,
               btnPlay);
    // These names are the labels that the methods below play and hang events on; a clip renamed
    // here must be renamed there too.
    TSR_FIELD(top).Clips("AnimInUp AnimOutUp AnimInSuccess AnimOutSuccess");
}

namespace {

// The exit events come nine tenths of the way through their clips, so the transition is asked for
// shortly before the clip ends.
constexpr float kRegistrationClipEventAt = 0.9f;
constexpr float kBackWeight = 2;
constexpr std::string_view kTestNameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

void PlayRegistrationSound(UIAudioData::SpecialType sound) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(sound);
    }
}

}  // namespace

void UIRegistrationPopup::OnLoad() {
    Window::OnLoad();
    // Applied at each load, so the field follows the settings as they stand when the popup is
    // shown.
    View().SetNameTextRestriction(GameSettingsManager::MakePlayerNameInputCharValidator(),
                                  GameSettingsManager::settings().GetPlayerMaxNameLength());
}

void UIRegistrationPopup::OnExitState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnExitState(previous, next, bIsInNextState);
    // The flag means that the popup is finished with, not that a name was accepted: a dismissal
    // sets it too. While the next state still holds this window, the callers go on waiting.
    if (!bIsInNextState) {
        GameStateData::Inst()->nameRegistrationDone = true;
    }
}

void UIRegistrationPopup::Register(std::string_view sName) {
    if (GameClient* client = GameClient::GetInstance()) {
        client->Register(sName, {this, &UIRegistrationPopup::OnRegistered});
    }
}

// The delegate is skipped once the window is gone.
void UIRegistrationPopup::OnRegistered(bool success, const std::optional<std::string>& sMessageOrName) {
    InternalOnRegistered(success, sMessageOrName);
}

void UIRegistrationPopup::InternalOnRegistered(bool bSuccess, const std::optional<std::string>& sMessageOrName) {
    // Fired for all three outcomes, before the view changes; it answers the "Load" that
    // AnimOutUpComplete fires.
    UIManager::TriggerTransition("Loaded");
    if (bSuccess) {
        // A success must come with the name, since value() throws on an empty optional. A failure
        // may come without text, and is then shown as not sent.
        View().RegisterSuccess(sMessageOrName.value());
    } else if (sMessageOrName) {
        View().RegisterError(*sMessageOrName);
    } else {
        View().RegisterNotSent();
    }
}

void RegistrationPopup::OnCreate() {
    UIRegistrationPopup::OnCreate();
    btnDismiss->AddListener(Action(this, &RegistrationPopup::OnDismissClicked));
    btnRegister->AddListener(Action(this, &RegistrationPopup::OnRegisterClicked));
    btnPlay->AddListener(Action(this, &RegistrationPopup::OnPlayClicked));
    LocalizeText::Show(*txtNameInputPlaceHolder, "UI_RegistrationPopup_NameTextField_Start");
    // The template names the field's placeholder for this popup, so the field is told which label to hide once a
    // name is typed.
    txtNameInput->placeholder = txtNameInputPlaceHolder;
    WatchNameField(*txtNameInput, nameNotice, {this, &RegistrationPopup::SayNameNotice});
    // Return in the field ends in the same button press as a click, by way of OnNameSubmitted.
    txtNameInput->onSubmit.Add({this, &RegistrationPopup::OnNameSubmitted});
    ShowRegister("");
    PlayRegistrationSound(UIAudioData::SpecialType::Open);
}

// Not at creation: the animator forgets its callbacks each time that the pooled popup closes.
void RegistrationPopup::OnEnable() {
    UIRegistrationPopup::OnEnable();
    const SimpleAnimator::EventCallback up{this, &RegistrationPopup::AnimOutUpComplete};
    const SimpleAnimator::EventCallback success{this, &RegistrationPopup::AnimOutSuccessComplete};
    // Removing first keeps one callback for each clip even if the animator still holds the earlier
    // ones; two would fire the same transition twice.
    top->RemoveEventListener("AnimOutUp", up);
    top->RemoveEventListener("AnimOutSuccess", success);
    top->AddAnimationEvent("AnimOutUp", up, kRegistrationClipEventAt);
    top->AddAnimationEvent("AnimOutSuccess", success, kRegistrationClipEventAt);
}

void RegistrationPopup::OnLoad() {
    // ShowRegister("") leaves the body as it is, so the opening text must be put back here, over
    // whatever the last showing left.
    txtRegisterBody->SetText(LocalizationManager::Localize("UI_RegistrationPopup_Register_Start"));
    UIRegistrationPopup::OnLoad();
    // After a dismissal the flag is still true. Left so, the next press of Register would end in
    // kDone and close the popup instead of firing "Load".
    leavingScreen = false;
    // The field is emptied without telling its listeners, so the notice is cleared by hand on the
    // next line.
    txtNameInput->SetTextWithoutNotify("");
    nameNotice.Clear();
    // A popup kept from an earlier showing opens on the name entry again.
    ShowRegister("");
    top->GotoAndPlayByLabel("AnimInUp");
}

void RegistrationPopup::SetNameTextRestriction(engine::TextInput::Validator validator, int uMaxChars) {
    txtNameInput->characterLimit = uMaxChars;
    // Reporting hands each character and whether it was refused to OnNameCharacterTyped, which is
    // how the body text learns of refusals; SingleSpaced is wrapped around the result.
    txtNameInput->validator = InputFieldUtils::SingleSpaced(
        InputFieldUtils::Reporting(std::move(validator), {this, &RegistrationPopup::OnNameCharacterTyped}));
}

// A character that the name may not hold is not typed, and the body says, until the popup closes or the field is
// emptied, every one that was refused and what a name may hold; and, until the next change, that a name typed or
// pasted did not fit.
void RegistrationPopup::OnNameCharacterTyped(char32_t character, bool refused) {
    // The body is written again just when Refuse returns true, not at each key.
    if (refused && nameNotice.Refuse(character)) {
        SayNameNotice();
    }
}

void RegistrationPopup::SayNameNotice() {
    txtRegisterBody->SetText(
        nameNotice.Empty() ? LocalizationManager::Localize("UI_RegistrationPopup_Register_Start")
                           : nameNotice.Text(LocalizationManager::Localize("UI_RegistrationPopup_CharacterRefused"),
                                             LocalizationManager::Localize("UI_Names_QuotedCharacter"),
                                             LocalizationManager::Localize("UI_Names_Full")));
}

void RegistrationPopup::ShowRegister(std::string_view sError) {
    // From here Return in the field may press Register, and the action binding does not press
    // Play. An empty sError changes nothing but this flag, which OnLoad and RegisterNotSent rely
    // on when they set the body themselves.
    choosingName = true;
    if (!sError.empty()) {
        // The server's reason is a token of our texts, said in the player's language with the field's own limit; a
        // reason in words, as another server may write it, shows literally.
        const std::string reason =
            LocalizationManager::IsValidToken(sError)
                ? LocalizationManager::LocalizeAndReplaceNumber(
                      sError, "${Count}", GameSettingsManager::settings().GetPlayerMaxNameLength())
                : std::string(sError);
        txtRegisterBody->SetText(
            LocalizationManager::LocalizeAndReplace("UI_RegistrationPopup_Register_Error", "${Errors}", reason));
    }
}

void RegistrationPopup::ShowSuccess(std::string_view sName) {
    // The action binding now means Play, and a late submit from the name field is ignored.
    choosingName = false;
    txtNameChosenBody->SetText(
        LocalizationManager::LocalizeAndReplace("UI_RegistrationPopup_NameChosen", "${Name}", engine::Isolate(sName)));
}

void RegistrationPopup::RegisterSuccess(std::string_view sName) {
    ShowSuccess(sName);
    top->GotoAndPlayByLabel("AnimInSuccess");
}

void RegistrationPopup::RegisterError(std::string_view sMessage) {
    ShowRegister(sMessage);
    top->GotoAndPlayByLabel("AnimInUp");
}

void RegistrationPopup::RegisterNotSent() {
    ShowRegister("");
    // ShowRegister("") writes no text, so the reason is set here; the typed name stays in the
    // field, ready to be sent again.
    txtRegisterBody->SetText(LocalizationManager::Localize("UI_RegistrationPopup_Register_NotSent"));
    top->GotoAndPlayByLabel("AnimInUp");
}

void RegistrationPopup::RegisterClicked() {
    const std::string& typed = txtNameInput->Text();
    // With nothing typed the popup stays as it is: no request and no clip.
    if (typed.empty()) {
        return;
    }
    // A name cut at its limit may end in a space, which is no part of it; spaces alone go as typed, for the server to
    // say why they are no name.
    const std::string_view name = engine::Trim(typed);
    // "Ann " is sent as "Ann", while two spaces trim to nothing and are sent as the two spaces.
    // The view points into the field's own text, so that text must not change before this call.
    Register(name.empty() ? typed : name);
    top->GotoAndPlayByLabel("AnimOutUp");
}

void RegistrationPopup::OnNameSubmitted(const std::string& /*text*/) {
    // All three must hold: the name entry is showing, the button is visible, and it can be
    // pressed. Going through the button keeps Return from sending when a click could not.
    if (choosingName && btnRegister->Object().ActiveInHierarchy() && btnRegister->IsInteractable()) {
        btnRegister->OnSubmit();
    }
}

void RegistrationPopup::PlayClicked() {
    top->GotoAndPlayByLabel("AnimOutSuccess");
}

void RegistrationPopup::DismissClicked() {
    // Set before the clip starts, because AnimOutUp is shared with Register and its event reads
    // the flag to tell the two apart.
    leavingScreen = true;
    top->GotoAndPlayByLabel("AnimOutUp");
}

void RegistrationPopup::AnimOutUpComplete() {
    // A dismissal leaves with kDone; a sent name goes to "Load" to wait for the reply.
    UIManager::TriggerTransition(leavingScreen ? UITrigger::kDone : "Load");
}

void RegistrationPopup::AnimOutSuccessComplete() {
    UIManager::TriggerTransition(UITrigger::kDone);
}

void RegistrationPopup::OnBindingDown(std::string_view bindingName) {
    UIRegistrationPopup::OnBindingDown(bindingName);
    // While the name is being chosen the action binding does nothing here. Cancel works in both
    // phases, and after a success it leaves through AnimOutUp instead of AnimOutSuccess.
    if (bindingName == InputBinding::kAction && !choosingName) {
        PlayClicked();
    } else if (bindingName == InputBinding::kCancel) {
        PlayRegistrationSound(UIAudioData::SpecialType::Back);
        DismissClicked();
    }
}

void RegistrationPopup::OnPreAutoGameTest(const AutoGameTestInitData* /*initData*/) {
    recording = {};
}

const IAutoGameTestController::Weights& RegistrationPopup::GetMenuWeightingDictionary() {
    // Built on first use and then kept. If no back button is found the map stays empty, and the
    // next call looks again.
    if (weights.empty()) {
        if (const TSRButton* back = GetBackButton(*this)) {
            weights.try_emplace(back, kBackWeight);
        }
    }
    return weights;
}

Routine RegistrationPopup::AutoGameTestLoop() {
    // The popup may be destroyed during any wait. The Ref turns false then, so it is tested after
    // a wait before members are touched.
    const Ref<RegistrationPopup> self = this;
    RNGoddess& random = RNGoddess::RNG();
    int budget = MAX_LOOPS_BEFORE_NO_BUTTON_BAIL_OUT;
    co_await WaitSeconds(1);
    while (self && Object().ActiveInHierarchy()) {
        if (IsShowingLoadingScreen()) {
            co_await NextFrame();
            continue;
        }
        co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_SELECT_AND_SUBMIT);
        if (!self) {
            co_return;
        }
        std::string name = "TEST_";
        for (int i = random.RangeInclusive(5, 7); i > 0; --i) {
            // Range leaves out its upper bound, so the index runs from 0 to 61 over the 62
            // characters. With the prefix, a name is 10 to 12 characters long.
            name += kTestNameCharacters[random.Range(0, static_cast<int>(kTestNameCharacters.size()))];
        }
        txtNameInput->SetText(name);
        std::vector<TSRButton*> actions =
            GetSortedPossibleActionsForSceneObject(&Object(), nullptr, nullptr, GetMenuWeightingDictionary(),
                                                   DEFAULT_MIN_PRIORITY_RANDOMIZE, DEFAULT_MAX_PRIORITY_RANDOMIZE, {});
        const Ref<TSRButton> button = AutoGameTestManager::GetFirstValidSelectableFromList(actions);
        if (!button) {
            // Each frame without a usable button costs one from the budget, which is not refilled
            // during the run. The loop ends once it is spent, or at once if another window is on
            // top.
            if (budget < 1 || !IsTop()) {
                co_return;
            }
            --budget;
            co_await NextFrame();
            continue;
        }
        button->Select();
        co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_SELECT_AND_SUBMIT);
        // The button may have gone during the wait after it was selected, so it is tested again
        // before the press.
        if (button) {
            button->OnSubmit();
        }
        co_await WaitSeconds(1);
        co_await NextFrame();
    }
}

}  // namespace tsr
