/*
 * Runs a message box from loading to the effect of the choice. OnLoad makes it a plain dialog, and
 * the mode setters then bring up options or the slot purchase. Clicks and keys end in a closing
 * animation, whose event calls AnimOutComplete, and only there does the choice take effect. The
 * mode flags and `selectedOption` carry the decision across the animation, so they must stay as
 * they are while it plays.
 */
#include "app/ui/dialogs/ui_text_dialog.h"

#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "save/game_state_data.h"

namespace tsr {

namespace InputBinding = KelmConstants::InputBinding;

namespace {

constexpr std::string_view kSlotCountMarker = "%NewSlotCount";
constexpr float kAnimOutCompleteAt = 0.9f;

void PlaySound(UIAudioData::SpecialType sound) {
    // Without an audio manager the dialog is silent.
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(sound);
    }
}

void SetVisible(const TSRButton* button, bool visible) {
    if (button) {
        button->Object().SetActive(visible);
    }
}

// Takes a token and looks up its text here, so a caller must not pass text that is already
// localized.
void ShowOption(const TSRButton& button, Label& label, std::string_view token) {
    button.Object().SetActive(true);
    label.SetText(LocalizationManager::GetString(token));
}

}  // namespace

TSR_TYPE(TextDialogueBuyBoxComponents, Component) {
    TSR_FIELD(title);
    TSR_FIELD(body);
    // The code tests most optional controls before it uses them, but a mode setter needs its own:
    // one option needs `button1` and its label, two need both pairs, and a slot purchase needs the
    // widget and its three labels.
    TSR_FIELD(button1).Optional();
    TSR_FIELD(button2).Optional();
    TSR_FIELD(button1Label).Optional();
    TSR_FIELD(button2Label).Optional();
    TSR_FIELD(doneButton).Optional();
    TSR_FIELD(okButton).Optional();
    TSR_FIELD(purchaseSlotWidget).Optional();
    TSR_FIELD(buySlotText).Optional();
    TSR_FIELD(orixCostText).Optional();
    TSR_FIELD(heroPointsCostText).Optional();
    TSR_FIELD(animator).Optional().Clips("AnimOut");
}

TSR_TYPE(UITextDialog, Window) {
    TSR_FIELD(uiTrigger);
    TSR_FIELD(buySlotTrigger);
    TSR_FIELD(titleLocKey);
    TSR_FIELD(bodyLocKey);
    TSR_METHOD(OnDoneClicked);
    TSR_METHOD(OnBuySlotButtonClicked);
}

void UITextDialog::OnCreate() {
    Window::OnCreate();
    components = GetComponent<TextDialogueBuyBoxComponents>();
    // Bound once, at creation. The option handlers are virtual, so a subclass's override is the
    // one that a click reaches. A template may lack any of these buttons.
    const auto bind = [this](TSRButton* button, void (UITextDialog::*handler)()) {
        if (button) {
            button->AddListener({this, handler});
        }
    };
    bind(components->button1, &UITextDialog::OnCustomButton1Clicked);
    bind(components->button2, &UITextDialog::OnCustomButton2Clicked);
    bind(components->doneButton, &UITextDialog::OnDoneClicked);
    bind(components->okButton, &UITextDialog::OnDoneClicked);
}

// Not at creation: the animator forgets its callbacks each time that a pooled dialog closes.
void UITextDialog::OnEnable() {
    if (SimpleAnimator* animator = components->animator) {
        const SimpleAnimator::EventCallback callback{this, &UITextDialog::AnimOutComplete};
        // Removed first, so that the callback is there once however often the dialog is enabled;
        // twice would act on one choice two times.
        animator->RemoveEventListener("AnimOut", callback);
        animator->AddAnimationEvent("AnimOut", callback, kAnimOutCompleteAt);
    }
}

void UITextDialog::OnLoad() {
    ResetSelectedOption();
    // A pooled dialog that last sold a slot is a plain one again until its opener asks otherwise.
    closing = singleButtonMode = twoButtonMode = buyComicSlotMode = false;
    SetVisible(components->button1, false);
    SetVisible(components->button2, false);
    if (components->purchaseSlotWidget) {
        components->purchaseSlotWidget->SetActive(false);
    }
    // Reads the mode flags, so it comes after they are cleared.
    ShowOkButtonIfAlone();
    SetLocalizedTitle(GetTitle());
    SetLocalizedBody(GetBody());
    PlaySound(UIAudioData::SpecialType::Open);
}

std::string UITextDialog::GetTitle() {
    // With no key the label's own text comes back, and OnLoad writes the same text into it again.
    return titleLocKey.empty() ? components->title->Text() : LocalizationManager::Localize(titleLocKey);
}

std::string UITextDialog::GetBody() {
    return bodyLocKey.empty() ? components->body->Text() : LocalizationManager::Localize(bodyLocKey);
}

void UITextDialog::SetTitleLocKey(std::string_view token) {
    titleLocKey = token;
    SetLocalizedTitle(LocalizationManager::Localize(titleLocKey));
}

void UITextDialog::SetBodyLocKey(std::string_view token) {
    bodyLocKey = token;
    SetLocalizedBody(LocalizationManager::Localize(bodyLocKey));
}

void UITextDialog::SetBodyLocKey(std::string_view token, std::string_view fallbackToken) {
    SetBodyLocKey(token);
    // Tests the text that the first call has just put in the label. When the fallback is taken,
    // `bodyLocKey` keeps the fallback token, and a later GetBody uses that one.
    if (components->body->Text().starts_with('[')) {
        SetBodyLocKey(fallbackToken);
    }
}

void UITextDialog::SetLocalizedTitle(std::string_view text) {
    components->title->SetText(text);
}

void UITextDialog::SetLocalizedBody(std::string_view text) {
    components->body->SetText(text);
}

void UITextDialog::SetSingleButtonMode(std::string_view buttonToken, bool bShowDismissButton) {
    // Set before the done button changes, because that call also decides on the OK button, which
    // would otherwise appear beside the option.
    singleButtonMode = true;
    SetDoneButtonVisibility(bShowDismissButton);
    ShowOption(*components->button1, *components->button1Label, buttonToken);
    SetVisible(components->button2, false);
}

void UITextDialog::SetTwoButtonMode(std::string_view button1Token, std::string_view button2Token,
                                    bool bShowDismissButton) {
    twoButtonMode = true;
    SetDoneButtonVisibility(bShowDismissButton);
    ShowOption(*components->button1, *components->button1Label, button1Token);
    ShowOption(*components->button2, *components->button2Label, button2Token);
}

void UITextDialog::SetBuyComicSlotMode(int64_t orixCost, int64_t heroPointsCost, int newSlotCount) {
    buyComicSlotMode = true;
    components->purchaseSlotWidget->SetActive(true);
    ShowOkButtonIfAlone();
    Label& slotText = *components->buySlotText;
    // The first call overwrites the label, marker and all, so the pattern is kept for later calls.
    // With "%NewSlotCount slots", a count of 5 shows "5 slots"; a second call with 6 finds no
    // marker in the label and fills the kept pattern, giving "6 slots". A label that holds the
    // marker again replaces the pattern.
    if (buySlotPattern.empty() || slotText.Text().find(kSlotCountMarker) != std::string::npos) {
        buySlotPattern = slotText.Text();
    }
    // Written as the language writes numbers, grouped from a thousand.
    slotText.SetText(LocalizationManager::Replace(buySlotPattern, kSlotCountMarker,
                                                  LocalizationManager::FormatNumber(newSlotCount)));
    components->orixCostText->SetText(LocalizationManager::FormatNumber(orixCost));
    components->heroPointsCostText->SetText(LocalizationManager::FormatNumber(heroPointsCost));
}

void UITextDialog::SetDoneButtonVisibility(bool visible) {
    SetVisible(components->doneButton, visible);
    ShowOkButtonIfAlone();
}

void UITextDialog::ShowOkButtonIfAlone() {
    // The OK button follows the done button: hiding that one hides this too, and so does any of
    // the three modes.
    SetVisible(components->okButton, DoneButtonEnabled() && !singleButtonMode && !twoButtonMode && !buyComicSlotMode);
}

bool UITextDialog::DoneButtonEnabled() const {
    return components->doneButton && components->doneButton->Object().ActiveSelf();
}

void UITextDialog::IgnoreActionAndCancel() {
    AddIgnorableBinding(InputBinding::kAction);
    AddIgnorableBinding(InputBinding::kCancel);
}

void UITextDialog::OnBindingDown(std::string_view bindingName) {
    if (closing || ignorableBindings.Contains(bindingName)) {
        return;
    }
    const bool isAction = bindingName == InputBinding::kAction;
    // With the done button up and no options, this chooses option 0, which AnimOutComplete treats
    // as a dismissal because there was nothing to choose from. With two options the action key
    // picks the first, whether or not the done button shows.
    if (isAction && (twoButtonMode || DoneButtonEnabled())) {
        OnCustomButton1Clicked();
    } else if (isAction || bindingName == InputBinding::kCancel) {
        PlaySound(UIAudioData::SpecialType::Back);
        OnDoneClicked();
    }
}

void UITextDialog::OnDoneClicked() {
    if (!closing) {
        // Cleared before the choice: a purchase dialog without options would otherwise fire
        // `buySlotTrigger` on being dismissed.
        buyComicSlotMode = false;
        Choose(-1);
    }
}

void UITextDialog::OnBuySlotButtonClicked() {
    if (!closing) {
        // Leaves `selectedOption` alone. In a purchase dialog without options AnimOutComplete
        // fires `buySlotTrigger` whatever that holds.
        closing = PlayAnimOut();
    }
}

void UITextDialog::Choose(int option) {
    // Tests and sets the flag in one step, so a second click during the animation is dropped and
    // cannot replace the first option.
    if (std::exchange(closing, true)) {
        return;
    }
    selectedOption = option;
    // With no animation there is no event to wait for, so the choice takes effect at once.
    if (!PlayAnimOut()) {
        AnimOutComplete();
    }
}

bool UITextDialog::HasAnimator() const {
    // A disabled animator counts as none.
    return components->animator && components->animator->IsEnabled();
}

bool UITextDialog::PlayAnim(std::string_view label) {
    if (!HasAnimator()) {
        return false;
    }
    components->animator->GotoAndPlayByLabel(label);
    return true;
}

bool UITextDialog::IsAnimLabelPlaying(std::string_view label) const {
    return HasAnimator() && components->animator->GetCurrentLabel() == label;
}

void UITextDialog::AnimOutComplete() {
    closing = false;
    const bool hasOptions = singleButtonMode || twoButtonMode;
    // An index counts only where options were offered. Two options and 1 give a choice; two
    // options and -1, or no options and 0, give none.
    const bool choseOption = hasOptions && selectedOption >= 0;
    // In a purchase dialog any chosen option buys, and so does closing one that has no options.
    // With options and none chosen it falls through to the dismissal below.
    if (buyComicSlotMode && (choseOption || !hasOptions)) {
        UIManager::TriggerTransition(buySlotTrigger);
    } else if (choseOption) {
        OnOptionSelected(selectedOption);
    } else {
        Done();
        UIManager::TriggerTransition(uiTrigger);
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->genericTextDialogueTitle.clear();
        state->genericTextDialogueBody.clear();
    }
}

}  // namespace tsr
