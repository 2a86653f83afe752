/*
 * Runs the popup from request to result. ShowPickOneOfThreePopup puts the request in static
 * members and fires a transition; OnLoad then reads them, fills the reward widgets and plays the
 * entry clip with the buttons locked. OnEntryComplete unlocks the choices, and MakeChoice records
 * one and unlocks the claim button. Claiming or closing only starts the exit clip;
 * OnCloseComplete, fired by that clip, hands the index to the quest widget and drops the request.
 */
#include "screens/rewards/pick_one_of_three_popup.h"

#include <string>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "screens/rewards/quest_reward_widget.h"
#include "screens/rewards/quest_widget.h"
#include "triggers/quests/quest_data.h"

namespace tsr {

TSR_TYPE(PickOneOfThreePopup, Window) {
    TSR_FIELDS(btnClaim, btnDismiss, btnChoice1, btnChoice2, btnChoice3, btnClaimLabel, topHeadLabel, topSubHeadLabel,
               rewardWidgets, panelArt, choice1Button, choice2Button, choice3Button);
    // AddClipEvents, OnLoad and AnimateOut address these two clips by name, so a renamed clip must
    // change there too; without its event the exit clip would never reach OnCloseComplete.
    TSR_FIELD(top).Clips("ClaimAllAnimIn ClaimAllAnimOut");
    TSR_METHOD(OnClaimClicked);
    TSR_METHOD(OnCloseClicked);
    TSR_METHOD(OnChoice1Clicked);
    TSR_METHOD(OnChoice2Clicked);
    TSR_METHOD(OnChoice3Clicked);
}

Ref<QuestWidget> PickOneOfThreePopup::activeQuestWidget;
std::string PickOneOfThreePopup::initialActiveQuestID;
std::string PickOneOfThreePopup::titleText;
std::string PickOneOfThreePopup::subheaderText;
std::vector<QuestReward> PickOneOfThreePopup::rewards;

namespace {

using Type = UIAudioData::ButtonType;

void PlayPickSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

}  // namespace

void PickOneOfThreePopup::ShowPickOneOfThreePopup(QuestWidget* questWidget, std::string titleToken,
                                                  std::string subtitleToken, std::vector<QuestReward> questRewards) {
    activeQuestWidget = questWidget;
    // The ID is kept apart from the widget because the widget's quest may change while the popup
    // is open; OnClaimClicked compares the two.
    initialActiveQuestID = questWidget && questWidget->GetQuest() ? questWidget->GetQuest()->GetID() : "";
    titleText = std::move(titleToken);
    subheaderText = std::move(subtitleToken);
    rewards = std::move(questRewards);
    // Fired last, since OnLoad reads the request stored above.
    UIManager::TriggerTransition("PickOneOfThreePopup");
}

void PickOneOfThreePopup::OnCreate() {
    Window::OnCreate();
    btnClaim->AddListener(Action(this, &PickOneOfThreePopup::OnClaimClicked));
    btnDismiss->AddListener(Action(this, &PickOneOfThreePopup::OnCloseClicked));
    btnChoice1->AddListener(Action(this, &PickOneOfThreePopup::OnChoice1Clicked));
    btnChoice2->AddListener(Action(this, &PickOneOfThreePopup::OnChoice2Clicked));
    btnChoice3->AddListener(Action(this, &PickOneOfThreePopup::OnChoice3Clicked));
    LocalizeText::Show(*btnClaimLabel, "UIQuestManagement_Pick");
}

// OnLoad calls this on each showing, so a listener is removed before it is added; otherwise a
// second showing could run OnEntryComplete or OnCloseComplete twice.
void PickOneOfThreePopup::AddClipEvents() {
    const SimpleAnimator::EventCallback in{this, &PickOneOfThreePopup::OnEntryComplete};
    const SimpleAnimator::EventCallback out{this, &PickOneOfThreePopup::OnCloseComplete};
    top->RemoveEventListener("ClaimAllAnimIn", in);
    top->RemoveEventListener("ClaimAllAnimOut", out);
    top->AddAnimationEvent("ClaimAllAnimIn", in, 0.9f);
    top->AddAnimationEvent("ClaimAllAnimOut", out, 0.9f);
}

void PickOneOfThreePopup::OnLoad() {
    Window::OnLoad();
    AddClipEvents();
    animatingOut = false;
    selectedReward = -1;
    // Locked while the entry clip plays; OnEntryComplete frees all but the claim button, which
    // waits for MakeChoice.
    for (TSRButton* button : {btnClaim.Get(), btnDismiss.Get(), btnChoice1.Get(), btnChoice2.Get(), btnChoice3.Get()}) {
        button->SetInteractable(false);
    }
    for (const Ref<QuestRewardWidget>& widget : rewardWidgets) {
        widget->Object().SetActive(false);
    }
    topHeadLabel->SetText(LocalizationManager::LocalizeAndReplace("UI_YouGotCurrency_TitleWrapper", "${Title}",
                                                                  LocalizationManager::Localize(titleText)));
    topSubHeadLabel->SetText(LocalizationManager::LocalizeAndReplace("UI_YouGotCurrency_SubTitleWrapper", "${SubTitle}",
                                                                     LocalizationManager::Localize(subheaderText)));
    // Stops at the shorter list: with two rewards and three widgets the third stays hidden, as set
    // above, and rewards past the last widget are not shown.
    for (int i = 0; i < Count(rewards) && i < Count(rewardWidgets); ++i) {
        rewardWidgets[i]->Object().SetActive(true);
        rewardWidgets[i]->SetReward(rewards[i]);
    }
    PlayPickSound(UIAudioData::SpecialType::Open);
    top->GotoAndPlayByLabel("ClaimAllAnimIn");
    panelArt->GotoAndStop(1);
}

void PickOneOfThreePopup::OnEntryComplete() {
    btnDismiss->SetInteractable(true);
    for (TSRButton* choice : {btnChoice1.Get(), btnChoice2.Get(), btnChoice3.Get()}) {
        choice->SetInteractable(true);
        choice->SetAudioType(Type::CheckBoxTrue, UIAudioData::ResourceType::None);
    }
    btnClaim->SetAudioType(Type::Disabled, UIAudioData::ResourceType::None);
}

// Takes 0 to 2 and may run again, as the other choices stay clickable. With index 1, choice2Button
// goes to frame 2 and btnChoice2 locks, while the first and third go to frame 1 and stay open,
// which also undoes an earlier pick.
void PickOneOfThreePopup::MakeChoice(int index) {
    btnClaim->SetInteractable(true);
    LocalizeText::Show(*btnClaimLabel, "UI_SupportUnlockYouGotPopup_Claim_REFRESH");
    btnClaim->SetAudioType(Type::Confirm, UIAudioData::ResourceType::None);
    selectedReward = index;
    const std::array<std::pair<TSRButton*, SimpleAnimator*>, 3> choices = {{{btnChoice1.Get(), choice1Button.Get()},
                                                                            {btnChoice2.Get(), choice2Button.Get()},
                                                                            {btnChoice3.Get(), choice3Button.Get()}}};
    for (int k = 0; k < 3; ++k) {
        const bool chosen = k == index;
        choices[k].second->GotoAndStop(chosen ? 2 : 1);
        choices[k].first->SetInteractable(!chosen);
        choices[k].first->SetAudioType(chosen ? Type::Disabled : Type::CheckBoxTrue, UIAudioData::ResourceType::None);
    }
}

void PickOneOfThreePopup::OnClaimClicked() {
    // The action key calls this directly, whatever the button's interactable state, so the flag is
    // what stops a second exit.
    if (animatingOut) {
        return;
    }
    const QuestWidget* widget = activeQuestWidget.Get();
    const std::shared_ptr<QuestData> quest = widget ? widget->GetQuest() : nullptr;
    // The pick counts only if the widget still holds the choice quest that the popup was opened
    // for. If it opened on quest A and the widget now holds B, the index becomes -1 and the popup
    // closes without a pick.
    if (!quest || quest->GetID() != initialActiveQuestID || !quest->IsChoice()) {
        selectedReward = -1;
    }
    AnimateOut();
}

void PickOneOfThreePopup::ClaimClicked() {
    if (!animatingOut) {
        AnimateOut();
    }
}

void PickOneOfThreePopup::OnCloseClicked() {
    if (animatingOut) {
        return;
    }
    // An earlier pick is dropped here, so closing after choosing the second reward still returns
    // -1, not 1.
    selectedReward = -1;
    AnimateOut();
}

void PickOneOfThreePopup::OnBindingDown(std::string_view bindingName) {
    const bool action = bindingName == KelmConstants::InputBinding::kAction;
    if (!action && bindingName != KelmConstants::InputBinding::kCancel) {
        return;
    }
    PlayPickSound(UIAudioData::SpecialType::Back);
    // Cancelling claims nothing, and the action key claims only what the claim button would.
    if (action) {
        OnClaimClicked();
    } else {
        OnCloseClicked();
    }
}

void PickOneOfThreePopup::AnimateOut() {
    animatingOut = true;
    top->GotoAndPlayByLabel("ClaimAllAnimOut");
    btnClaim->SetInteractable(false);
}

void PickOneOfThreePopup::OnCloseComplete() {
    animatingOut = false;
    UIManager::TriggerTransition("PickOneOfThreePopupClose");
    // The widget is told after the closing transition is fired, and not at all if the reference is
    // null by now.
    if (QuestWidget* widget = activeQuestWidget.Get()) {
        widget->ReturnFromChoicePopup(selectedReward);
    }
    activeQuestWidget = {};
    initialActiveQuestID.clear();
    rewards.clear();
}

}  // namespace tsr
