/*
 * Declares a window whose input is static and whose progress is per instance: the static opener
 * fills in the request before OnLoad reads it, while the pick and the closing flag start afresh on
 * each load.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/window.h"
#include "rewards/pending_reward.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class QuestRewardWidget;
class QuestWidget;
class SimpleAnimator;
class TSRButton;

// Lets the player choose one of a quest's three rewards. It claims nothing: when it closes it hands the chosen index,
// or -1, back to the quest widget that opened it.
class PickOneOfThreePopup : public Window {
public:
    // Stores the request and fires "PickOneOfThreePopup".
    static void ShowPickOneOfThreePopup(QuestWidget* questWidget, std::string titleToken, std::string subtitleToken,
                                        std::vector<QuestReward> questRewards);

    // Static so that the request can be stored before the window loads. OnCloseComplete drops the
    // widget, the quest ID and the rewards, but leaves the two texts for the next request to
    // overwrite.
    static Ref<QuestWidget> activeQuestWidget;
    static std::string initialActiveQuestID;
    static std::string titleText;
    static std::string subheaderText;
    static std::vector<QuestReward> rewards;

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    // The index is 0 to 2, the same position as in rewards and rewardWidgets.
    void MakeChoice(int index);
    void OnClaimClicked();
    void OnCloseClicked();
    void ClaimClicked();
    void OnChoice1Clicked() { MakeChoice(0); }
    void OnChoice2Clicked() { MakeChoice(1); }
    void OnChoice3Clicked() { MakeChoice(2); }

    int SelectedReward() const { return selectedReward; }
    bool AnimatingOut() const { return animatingOut; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(PickOneOfThreePopup);

    void AddClipEvents();
    void OnEntryComplete();
    void AnimateOut();
    void OnCloseComplete();

    // The pick counted from 0, or -1 for none; reset on load, on dismissal and when a claim no
    // longer matches its quest.
    int selectedReward = -1;
    // True from AnimateOut to OnCloseComplete; meanwhile claim and close requests are ignored.
    bool animatingOut = false;
    Ref<TSRButton> btnClaim;
    Ref<TSRButton> btnDismiss;
    Ref<TSRButton> btnChoice1;
    Ref<TSRButton> btnChoice2;
    Ref<TSRButton> btnChoice3;
    Ref<engine::Label> btnClaimLabel;
    Ref<engine::Label> topHeadLabel;
    Ref<engine::Label> topSubHeadLabel;
    std::vector<Ref<QuestRewardWidget>> rewardWidgets = std::vector<Ref<QuestRewardWidget>>(3);
    Ref<SimpleAnimator> top;
    Ref<SimpleAnimator> panelArt;
    Ref<SimpleAnimator> choice1Button;
    Ref<SimpleAnimator> choice2Button;
    Ref<SimpleAnimator> choice3Button;
};

}  // namespace tsr
