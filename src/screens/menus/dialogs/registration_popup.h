#pragma once

#include "core/text/input_field_utils.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/ui/auto_game_test.h"
#include "app/ui/generic_window.h"
#include "engine/ui/controls/text_input.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class RegistrationPopup;
class SimpleAnimator;
class TSRButton;

// Asks for the player's public name before the first versus or alliance action, sends it to the server, and shows the
// accepted name, the server's reason for refusing it, or that it could not be sent. Callers clear
// `GameStateData::nameRegistrationDone`, fire "RegisterName", and wait for it to be set again.
class UIRegistrationPopup : public GenericWindow<RegistrationPopup, UIRegistrationPopup> {
public:
    void OnLoad() override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;

    void Register(std::string_view sName);
    // No text after a failure: the name could not be sent, or the reply could not be read.
    void OnRegistered(bool success, const std::optional<std::string>& sMessageOrName);

protected:
    void InternalOnRegistered(bool bSuccess, const std::optional<std::string>& sMessageOrName);

private:
    TSR_REFLECTED(UIRegistrationPopup);
};

class RegistrationPopup : public UIRegistrationPopup, public IAutoGameTestController {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    // The name entry, with the server's reason when there is one (shown as written).
    void ShowRegister(std::string_view sError);
    void ShowSuccess(std::string_view sName);
    void RegisterSuccess(std::string_view sName);
    void RegisterError(std::string_view sMessage);
    // The name entry again, saying that the name could not be sent and may be sent again.
    void RegisterNotSent();
    void SetNameTextRestriction(engine::TextInput::Validator validator, int uMaxChars);
    void OnNameCharacterTyped(char32_t character, bool refused);
    void OnRegisterClicked() { RegisterClicked(); }
    // Return in the name field presses Register, as in every field that sends what it holds.
    void OnNameSubmitted(const std::string& text);
    void RegisterClicked();
    void OnPlayClicked() { PlayClicked(); }
    void PlayClicked();
    void OnDismissClicked() { DismissClicked(); }
    void DismissClicked();
    void AnimOutUpComplete();
    void AnimOutSuccessComplete();

    bool IsChoosingName() const { return choosingName; }

    const AutoGameTestRecordData& AutoGameTestRecordingData() const override { return recording; }
    void OnPreAutoGameTest(const AutoGameTestInitData* initData) override;
    const AutoGameTestRecordData& OnPostAutoGameTest() override { return recording; }
    Routine AutoGameTestLoop() override;
    const Weights& GetMenuWeightingDictionary();

private:
    TSR_REFLECTED(RegistrationPopup);

    void OnCreate() override;
    void OnEnable() override;

    bool choosingName = false;
    bool leavingScreen = false;
    void SayNameNotice();

    NameFieldNotice nameNotice;
    Ref<engine::TextInput> txtNameInput;
    Ref<engine::Label> txtNameInputPlaceHolder, txtRegisterBody, txtNameChosenBody;
    Ref<TSRButton> btnDismiss, btnRegister, btnPlay;
    Ref<SimpleAnimator> top;
    AutoGameTestRecordData_Empty recording;
    Weights weights;
};

}  // namespace tsr
