/*
 * Shows a quest in a recycled list row and runs its claim. Setup rests the sheens and hands over
 * to SetQuest, which stores the Info and redraws the row from the quest's present state; Update
 * and the claim handlers later work from that stored Info. A claim is bracketed by one pending
 * report and one completion, and each reward animation adds a pair of its own, tracked in
 * claimsAnimating. Hiding the row settles the pairs still open, so the listener's reports stay
 * balanced.
 */
#include "screens/rewards/quest_widget.h"
#include "content/localization/localize_text.h"

#include <string>

#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/ui/graphics/label.h"
#include "screens/rewards/pick_one_of_three_popup.h"
#include "screens/rewards/quest_reward_widget.h"
#include "triggers/quests/quest_data.h"

namespace tsr {

TSR_TYPE(QuestWidget, ScrollableElement) {
    TSR_FIELDS(rewardWidgets, txtProgressLabel, txtRequirementText, progressBar, btnClaim, btnClaimLabel,
               btnCompleteNotClaimableLabel, rewardIcons, sheen, sheenC1, sheenC2, sheenC3, btnChoice1, btnChoice2,
               btnChoice3, thisAnimator, _rectSize);
    TSR_METHOD(OnClaimClicked);
}

namespace {

using ButtonType = UIAudioData::ButtonType;

// The sheens' states: at rest, and one pass of the band over the claim button.
constexpr int kShineAtRest = 0;
constexpr int kShinePass = 1;

// Draws a random moment between the two delays from now, so that rows do not all shine together.
DateTime ShineAfter(float minSeconds, float maxSeconds) {
    return Clock::UtcNow().AddSeconds(engine::Random::Decoration().Range(minSeconds, maxSeconds));
}

// A claim hands back the reward itself, or what took its place.
bool IsSameReward(const QuestReward& a, const QuestReward& b) {
    return a.type == b.type && a.amount == b.amount && a.comicID == b.comicID && a.autoRoster == b.autoRoster;
}

}  // namespace

void QuestWidget::OnCreate() {
    ScrollableElement::OnCreate();
    // The first delay starts from 0 rather than from kMinShineTime, which spreads the first pass
    // of several rows over about 12 seconds. Later passes wait between 8.01 and 12.01 seconds.
    nextShineTime = ShineAfter(0, kMaxShineTime);
    btnClaim->AddListener(Action(this, &QuestWidget::OnClaimClicked));
    // The buttons run opposite to the reward indices: btnChoice1 claims reward 2, btnChoice2
    // reward 1 and btnChoice3 reward 0.
    const std::array<std::pair<TSRButton*, int>, 3> choices = {
        {{btnChoice1.Get(), 2}, {btnChoice2.Get(), 1}, {btnChoice3.Get(), 0}}};
    for (const auto& [button, choice] : choices) {
        button->AddListener(TSRButtonActionData<int>({this, &QuestWidget::OnClaimChoice}, choice));
        button->SetInteractable(false);
    }
}

void QuestWidget::Setup(const Arg& data) {
    // An argument of another type is ignored, and the row keeps what it showed.
    if (data.Is<Info>()) {
        Setup(data.Get<Info>());
    }
}

void QuestWidget::Setup(const Info& info) {
    for (SimpleAnimator* shine : {sheen.Get(), sheenC1.Get(), sheenC2.Get(), sheenC3.Get()}) {
        shine->GotoAndStop(kShineAtRest);
    }
    SetQuest(info);
}

void QuestWidget::SetQuest(const Info& info) {
    thisAnimator->GotoAndStop(1);
    rewardIcons->GotoAndStop(1);
    // Stored before the null check, so that a row given no quest also forgets its previous one.
    // Update and the claim handlers then find null and do nothing.
    questWidgetInfo = info;
    QuestData* quest = info.quest.get();
    if (!quest) {
        return;
    }
    // Rows are recycled: whichever row shows the quest now hears the choice.
    if (!PickOneOfThreePopup::initialActiveQuestID.empty() &&
        PickOneOfThreePopup::initialActiveQuestID == quest->GetID()) {
        PickOneOfThreePopup::activeQuestWidget = this;
    }
    const int target = quest->GetTargetProgress();
    // A quest that counts other quests counts the live ones: after the day's quests are renewed it would read less
    // than it did when it was done.
    const int progress = quest->IsComplete() ? target : quest->GetCurrentProgress();
    txtProgressLabel->SetText(LocalizationManager::LocalizeAndReplace(
        "UIQuestManagement_ProgressFraction", "${Progress}", LocalizationManager::FormatNumber(progress),
        "${MaxProgress}", LocalizationManager::FormatNumber(target)));
    // The lambda holds its own shared pointer to the quest, so the description can still be
    // composed after the row has moved on to another quest.
    LocalizeText::Compose(*txtRequirementText, [held = info.quest] {
        return LocalizationManager::LocalizeAndReplace("UI_QuestManagement_QuestWrapper", "${QuestDesc}",
                                                       held->GetDescription());
    });
    const bool claimed = quest->IsClaimed();
    const bool complete = quest->IsComplete();
    if (claimed) {
        // Its colour only: a claimed quest was complete, and its bar reads full whatever the row showed before.
        progressBar->GotoAndStopByLabel("ClaimedBar");
        progressBar->GotoAndStop(1.0f);
    } else {
        progressBar->GotoAndStopByLabel("Default");
        // The bar takes the finished fraction: 3 of 4 gives 0.75. A target of 0 gives an empty bar
        // instead of a division by zero.
        progressBar->GotoAndStop(target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 0.0f);
    }
    btnClaim->SetInteractable(complete && !claimed);
    btnClaim->RefreshState(true);

    // The two labels exclude each other: btnClaimLabel shows only while a claim is possible, and
    // the other one carries both the claimed and the unfinished text.
    const bool claimable = complete && !claimed;
    btnClaimLabel->Object().SetActive(claimable);
    btnCompleteNotClaimableLabel->Object().SetActive(!claimable);
    // The order of the cases matters. A claimed quest is complete too, so it has to be caught
    // first, and a complete choice quest has to be caught before the plain claim, because its
    // button opens a popup instead of confirming.
    if (claimed) {
        btnCompleteNotClaimableLabel->SetText(LocalizationManager::Localize("UIQuestManagement_Claimed"));
        btnClaim->SetAudioType(ButtonType::Disabled);
    } else if (complete && quest->IsChoice()) {
        btnClaimLabel->SetText(LocalizationManager::Localize("UIQuestManagement_Pick"));
        btnClaim->SetAudioType(ButtonType::Basic);
        rewardIcons->GotoAndStop(2);
    } else if (complete) {
        btnClaimLabel->SetText(LocalizationManager::Localize("UIQuestManagement_Claim"));
        btnClaim->SetAudioType(ButtonType::Confirm);
    } else {
        btnCompleteNotClaimableLabel->SetText(LocalizationManager::Localize("UIQuestManagement_NotClaimable"));
        btnClaim->SetAudioType(ButtonType::Disabled);
    }

    const std::vector<QuestReward> rewards = quest->GetRewards();
    // Every slot is visited, so those left over from a quest with more rewards are switched off.
    // Two rewards fill slots 0 and 1 and hide 2 and 3; rewards past the fourth are not drawn.
    for (int slot = 0; slot < kRewardSlots; ++slot) {
        QuestRewardWidget& widget = *rewardWidgets[slot];
        const bool shown = slot < Count(rewards);
        widget.Object().SetActive(shown);
        if (shown) {
            widget.SetReward(rewards[slot], this, ClaimedLook(*quest, slot));
        }
    }
}

// A choice claimed in an earlier run of the game is not known: none of its rewards is ticked then, rather than all.
QuestRewardWidget::Look QuestWidget::ClaimedLook(const QuestData& quest, int slot) {
    using Look = QuestRewardWidget::Look;
    if (!quest.IsClaimed()) {
        return Look::Idle;
    }
    if (!quest.IsChoice()) {
        return Look::Claimed;
    }
    return quest.ClaimedChoice() == slot ? Look::Chosen : Look::PassedOver;
}

void QuestWidget::Update() {
    const QuestData* quest = questWidgetInfo.quest.get();
    // Only a quest that is complete and still unclaimed shines. The others leave nextShineTime
    // alone, so a row whose time has passed shines on the first update after its quest completes.
    if (!quest || !quest->IsComplete() || quest->IsClaimed() || Clock::UtcNow() <= nextShineTime) {
        return;
    }
    nextShineTime = ShineAfter(kMinShineTime, kMaxShineTime);
    for (SimpleAnimator* shine : {sheen.Get(), sheenC1.Get(), sheenC2.Get(), sheenC3.Get()}) {
        shine->GotoAndPlay(kShinePass);
    }
}

void QuestWidget::OnClaimClicked() {
    QuestData* quest = questWidgetInfo.quest.get();
    if (!quest) {
        return;
    }
    // A choice quest claims nothing yet, so the listener is told nothing. Its reports start in
    // OnClaimChoice, once the popup has answered.
    if (quest->IsChoice()) {
        PickOneOfThreePopup::ShowPickOneOfThreePopup(this, "UIPickOneOfThree_Title", "Dialogue_EmptyString",
                                                     quest->GetRewards());
        return;
    }
    // This report stands for the claim itself and is closed by ReportComplete at the end. With two
    // rewards granted the listener hears three pending reports, one completion at once and two
    // more as the clips end, so it cannot come out even between two rewards.
    ReportPending();
    // Read before the claim, to compare what was promised with what was granted.
    const std::vector<QuestReward> rewards = quest->GetRewards();
    const std::vector<QuestReward> granted = quest->Claim();
    DisableButtons();
    // A refused claim grants nothing: the step still ends, so that the screen is not left waiting for it.
    if (rewards.size() == granted.size()) {
        for (int i = 0; i < Count(granted) && i < kRewardSlots; ++i) {
            ++claimsAnimating;
            ReportPending();
            if (IsSameReward(granted[i], rewards[i])) {
                rewardWidgets[i]->PlayClaimAnimation();
            } else {
                rewardWidgets[i]->PlayClaimAnimationWithAlternate(granted[i]);
            }
        }
    }
    ReportComplete(true);
    ReportFinished();
}

void QuestWidget::ReturnFromChoicePopup(int choice) {
    if (choice == -1) {
        btnClaim->SetInteractable(true);
        return;
    }
    OnClaimChoice(choice);
}

// Reached from the choice buttons as well as from the popup. The reports follow the pattern of
// OnClaimClicked.
void QuestWidget::OnClaimChoice(int choice) {
    QuestData* quest = questWidgetInfo.quest.get();
    if (!quest) {
        return;
    }
    ReportPending();
    const std::vector<QuestReward> rewards = quest->GetRewards();
    const std::vector<QuestReward> granted = quest->Claim(choice);
    DisableButtons();
    if (!granted.empty()) {
        for (int i = 0; i < Count(rewards) && i < kRewardSlots; ++i) {
            // The chosen slot is found by comparing values, not by the index passed in, so two
            // identical rewards would both play the claim clip. Each one adds its own pending
            // report and its own count, which keeps the pairs balanced.
            if (IsSameReward(rewards[i], granted.front())) {
                ++claimsAnimating;
                ReportPending();
                rewardWidgets[i]->PlayClaimAnimation();
            } else {
                rewardWidgets[i]->SetLook(QuestRewardWidget::Look::PassedOver);
            }
        }
    }
    thisAnimator->GotoAndStop(1);
    ReportComplete(true);
    ReportFinished();
}

void QuestWidget::OnRewardClaimAnimationComplete() {
    // EntryHidden may already have settled this animation and zeroed the count. A callback that
    // arrives after that is dropped, or the listener would hear of one animation twice.
    if (claimsAnimating >= 1) {
        --claimsAnimating;
        ReportComplete(true);
    }
}

void QuestWidget::EntryHidden() {
    if (claimsAnimating < 1) {
        return;
    }
    // The count is zeroed before the listener is called, so a call back into this row finds
    // nothing left to settle. With three animations running the listener gets three completions,
    // each with false for updateImmediately. A second call returns at the check above.
    const int running = std::exchange(claimsAnimating, 0);
    for (int i = 0; i < running; ++i) {
        ReportComplete(false);
    }
}

void QuestWidget::OnDisable() {
    // The list hides a row by switching it off; a closing window has let its claims go already.
    EntryHidden();
    ScrollableElement::OnDisable();
}

void QuestWidget::OnReleasedToPool() {
    // Drops the count without telling the listener, so that a reused row does not start with the
    // animations of its last use.
    claimsAnimating = 0;
}

void QuestWidget::ReportPending() {
    if (IClaimListener* listener = questWidgetInfo.claimListener) {
        listener->AddPendingWidgetClaimAnimation();
    }
}

void QuestWidget::ReportComplete(bool updateImmediately) {
    if (IClaimListener* listener = questWidgetInfo.claimListener) {
        listener->OnWidgetClaimAnimationComplete(updateImmediately);
    }
}

void QuestWidget::ReportFinished() {
    if (IClaimListener* listener = questWidgetInfo.claimListener) {
        listener->OnClaimFinished();
    }
}

void QuestWidget::DisableButtons() {
    // Runs right after a claim, so a second press cannot claim again while the animations play.
    for (TSRButton* button : {btnClaim.Get(), btnChoice1.Get(), btnChoice2.Get(), btnChoice3.Get()}) {
        button->SetInteractable(false);
    }
}

}  // namespace tsr
