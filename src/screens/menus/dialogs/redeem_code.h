#pragma once

#include <string>
#include <string_view>

#include "app/ui/generic_window.h"

namespace tsr::engine {
class Label;
class TextInput;
}  // namespace tsr::engine

namespace tsr {

class RedeemCode;
class SimpleAnimator;
class TSRButton;

// Takes a promotional code: each is the identifier of a code record in the content, and a valid code that this player
// has not used yet queues its rewards. The screen shows the outcome and stays open until its done button.
class UIRedeemCode : public GenericWindow<RedeemCode, UIRedeemCode> {
public:
    enum class ClaimResult { InvalidCode, AlreadyClaimed, Success, Failure };

    // Claims the code as typed, and shows the outcome's message.
    ClaimResult ClaimCode(std::string_view inputCode);

private:
    TSR_REFLECTED(UIRedeemCode);
};

class RedeemCode : public UIRedeemCode {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    // Claims what the field holds; never the start text inside it.
    void SubmitCode();
    void SubmitCodeFromInput() { SubmitCode(); }
    void OnApplyEditingSearch() { SubmitCode(); }
    void OnRedeemCodeClicked() { SubmitCode(); }
    void RedeemCodeClicked() { SubmitCode(); }
    // The field's first selection after loading empties it.
    void OnClickInputText(std::string_view text);
    void SetMessageText(std::string_view text);
    void SetDoneButtonVisibility(bool visible);
    void SetUITrigger(std::string_view trigger) { UITrigger = trigger; }
    void OnDoneClicked() { DoneClicked(); }
    void DoneClicked();
    void AnimInComplete() {}
    void AnimOutComplete();

private:
    TSR_REFLECTED(RedeemCode);

    void OnCreate() override;
    void OnEnable() override;

    bool startedInputCodeText = false;
    // Fired once the screen has eased out.
    std::string UITrigger;
    Ref<engine::Label> txtTitle, txtMessage, dialogueBoxButtonLabel;
    Ref<engine::TextInput> txtCodeInputTxt;
    Ref<TSRButton> btnDone, btnClaimCode;
    Ref<SimpleAnimator> top;
};

}  // namespace tsr
