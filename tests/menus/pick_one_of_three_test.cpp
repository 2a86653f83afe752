/*
 * Drives the three-reward popup through its locked entry, a changed choice, and closing by key.
 * The fixture loads a game and drops the triggers gathered on the way; Show then opens the popup
 * with three known rewards for either test to act on. Selection is read from the popup itself,
 * while locks and texts are read from its nodes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/controls/tsr_button.h"
#include "engine/host/script.h"
#include "rewards/pending_reward.h"
#include "screens/rewards/pick_one_of_three_popup.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class PickOneOfThree : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.TakeTriggers();
    }
    static PickOneOfThreePopup* Popup() {
        return static_cast<PickOneOfThreePopup*>(TestUI::Find("PickOneOfThreePopup"));
    }
    static bool Interactable(const char* node) {
        // False covers a button that isn't visible as well as a locked one; the empty check must
        // come first, since back() needs an element.
        const std::vector<SceneObject*> nodes = Script::VisibleNodes(node);
        return !nodes.empty() && Deref(nodes.back()->GetComponent<TSRButton>()).Interactable();
    }
    PickOneOfThreePopup& Show() {
        std::vector<QuestReward> rewards(3);
        for (int i = 0; i < 3; ++i) {
            rewards[i].type = CurrencyType::Orix;
            // Amounts are 100, 200 and 300, so the text 300 on rewardWidgets2 also shows that the
            // order is kept.
            rewards[i].amount = 100 * (i + 1);
        }
        PickOneOfThreePopup::ShowPickOneOfThreePopup(nullptr, "UIPickOneOfThree_Title", "Dialogue_EmptyString",
                                                     rewards);
        game.Settle();
        return Deref(Popup());
    }

    TestGame game{{.story = true}};
};

TEST_F(PickOneOfThree, NoChoiceAnswersBeforeTheEntryAndTheLastChoiceStands) {
    PickOneOfThreePopup& popup = Show();
    EXPECT_FALSE(Interactable("btnChoice1")) << "locked while it comes in";
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::Text("topHeadLabel"), "Pick your reward");
    EXPECT_EQ(TestUI::Text("rewardWidgets2/txtCount"), "300");
    EXPECT_FALSE(Interactable("btnClaim")) << "nothing chosen yet";
    game.Click("btnChoice1");
    // A second choice replaces the first. Indices count from zero, so btnChoice3 gives 2, and
    // btnChoice1 becomes touchable again.
    game.Click("btnChoice3");
    EXPECT_EQ(popup.SelectedReward(), 2);
    EXPECT_TRUE(Interactable("btnChoice1"));
    EXPECT_FALSE(Interactable("btnChoice3"));
    EXPECT_TRUE(Interactable("btnClaim"));
    // The chosen card takes no second touch, yet draws as bright as the others: chosen is not disabled.
    game.RunFor(0.5f);
    const SceneObject& chosen = *Script::VisibleNodes("btnChoice3").back();
    EXPECT_EQ(Deref(chosen.GetComponent<TSRButton>()).Look().tint, Color::White());
}

TEST_F(PickOneOfThree, CancelAfterAChoiceClaimsNothingAndTheActionKeyChecksTheQuest) {
    // Both keys must end alike. The second pass opens the popup anew, so it relies on the first
    // having closed it.
    for (const char* key : {"UI.Cancel", "UI.Action"}) {
        SCOPED_TRACE(key);
        PickOneOfThreePopup& popup = Show();
        game.RunFor(0.5f);
        game.Click("btnChoice2");
        ASSERT_EQ(popup.SelectedReward(), 1);
        popup.OnBindingDown(key);
        game.RunFor(0.5f);
        EXPECT_FALSE(Popup());
        EXPECT_EQ(popup.SelectedReward(), -1) << "no quest widget holds a choice quest any more";
        // Taking the triggers also forgets them, so each key has to raise its own close trigger.
        EXPECT_EQ(game.TakeTriggers().find("PickOneOfThreePopupClose") != std::string::npos, true);
        EXPECT_TRUE(PickOneOfThreePopup::rewards.empty()) << "the request is cleared";
    }
}

}  // namespace
}  // namespace tsr
