#pragma once

#include "app/ui/dialogs/text_dialogue_buy_box_components.h"
#include "app/ui/window.h"
#include "content/records/ui_names.h"
#include "engine/base/ordered_set.h"

namespace tsr {

// The base of the game's message boxes: a title, a body, and up to two options. Its template is
// `extends: shared/text_dialog`. A choice plays the closing animation, and only then takes effect: dismissing fires
// `uiTrigger`, while after an option it is for OnOptionSelected to fire something.
class UITextDialog : public Window {
public:
    // Shows the title and the body, and no options. A subclass sets its keys before this, and its mode after.
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    // The token's text or, with no token, what the label shows already.
    virtual std::string GetTitle();
    virtual std::string GetBody();
    virtual void OnOptionSelected(int /*buttonIndex*/) {}
    // It has been dismissed, and `uiTrigger` is about to be fired.
    virtual void Done() {}
    virtual void SetDoneButtonVisibility(bool visible);
    virtual void OnCustomButton1Clicked() { Choose(0); }
    virtual void OnCustomButton2Clicked() { Choose(1); }

    void SetTitleLocKey(std::string_view token);
    void SetBodyLocKey(std::string_view token);
    // The fallback is used when the token's text starts with "[".
    void SetBodyLocKey(std::string_view token, std::string_view fallbackToken);
    void SetLocalizedTitle(std::string_view text);
    void SetLocalizedBody(std::string_view text);

    void SetSingleButtonMode(std::string_view buttonToken, bool bShowDismissButton);
    void SetTwoButtonMode(std::string_view button1Token, std::string_view button2Token, bool bShowDismissButton);
    void SetBuyComicSlotMode(int64_t orixCost, int64_t heroPointsCost, int newSlotCount);
    void AddIgnorableBinding(std::string_view bindingName) { ignorableBindings.Add(bindingName); }
    void SetUITrigger(std::string_view trigger) { uiTrigger = trigger; }
    void ResetSelectedOption() { selectedOption = -1; }

    void OnDoneClicked();
    void OnBuySlotButtonClicked();
    bool DoneButtonEnabled() const;

    // False without an enabled animator.
    bool PlayAnim(std::string_view label);
    bool PlayAnimIn() { return PlayAnim("AnimIn"); }
    bool PlayAnimOut() { return PlayAnim("AnimOut"); }
    bool IsAnimLabelPlaying(std::string_view label) const;
    // Acts on the choice.
    void AnimOutComplete();

protected:
    void OnCreate() override;
    void OnEnable() override;
    // So that no key skips the dialog.
    void IgnoreActionAndCancel();

    std::string uiTrigger = UITrigger::kDone;
    std::string buySlotTrigger = UITrigger::kBuySlot;
    std::string titleLocKey;
    std::string bodyLocKey;
    OrderedSet<std::string> ignorableBindings;
    bool twoButtonMode = false;
    bool singleButtonMode = false;
    bool buyComicSlotMode = false;
    // -1 for none.
    int selectedOption = -1;
    Ref<TextDialogueBuyBoxComponents> components;

private:
    TSR_REFLECTED(UITextDialog);

    bool HasAnimator() const;
    void ShowOkButtonIfAlone();
    void Choose(int option);

    // The first choice counts; the dialog takes no other while it eases out.
    bool closing = false;
    // As the template has it, before the count is filled in.
    std::string buySlotPattern;
};

}  // namespace tsr
