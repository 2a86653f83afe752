#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clips/simple_animator.h"
#include "engine/scene/scene_object.h"
#include "save/game_state_data.h"
#include "screens/menus/unlock_notification.h"
#include "support/scene_census.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class UnlockNotificationTest : public testing::Test {
protected:
    static std::string Stars() {
        for (const SimpleAnimator* animator :
             TestUI::Find("UIUnlockNotification")->Object().GetComponentsInChildren<SimpleAnimator>()) {
            if (animator->Object().Name() == "rarityStars") {
                return animator->GetCurrentLabel();
            }
        }
        return "";
    }

    TestUI ui;
    GameStateData& state = ui.Spawn<GameStateData>();
};

// Each continue shows the next hero of the queue; the last one moves the game on.
TEST_F(UnlockNotificationTest, ShowsEachQueuedHeroThenAdvances) {
    state.UIUnlockNotificationIds = {"Rowan", "Sabeth", "Pim"};
    ui.Open("UIUnlockNotification");
    EXPECT_EQ(ui.Text("txtName"), "Grandmother Rowan");
    ui.Click("btnContinue");
    EXPECT_EQ(ui.Text("txtName"), "Sabeth");
    ui.Click("btnContinue");
    EXPECT_EQ(ui.Text("txtName"), "Pim Fizzwick");
    EXPECT_EQ(ui.TakeTriggers(), "");
    state.supportUnlockSupportIds = {7};
    ui.Click("btnContinue");
    // Support 7 is no comic of this player, so the support unlock that opens closes at once.
    EXPECT_EQ(ui.TakeTriggers(), "AdvanceUnlock SupportAcquire UISupportUnlock_Close");
    EXPECT_TRUE(state.UIUnlockNotificationIds.empty());
}

TEST_F(UnlockNotificationTest, ACostumeShowsItsOwnTextsAndAtMostSixStars) {
    UnlockNotification& window = ui.Open<UnlockNotification>("UIUnlockNotification");
    window.ShowUnlockedCostume("New look!", "Rowan", "Autumn cloak", 7);
    EXPECT_EQ(ui.Text("txtPrompt"), "New look!");
    EXPECT_EQ(ui.Text("txtSubtitle"), "Autumn cloak");
    EXPECT_EQ(Stars(), "6");
}

TEST_F(UnlockNotificationTest, OpensAndClosesTwiceWithNothingLeftBehind) {
    // What the first showing makes once for good (the delayed-call runner) is no leak: the two closings must agree.
    std::vector<int> after;
    for (int round = 0; round < 2; ++round) {
        state.UIUnlockNotificationIds = {"Rowan"};
        ui.Open("UIUnlockNotification");
        ui.Click("btnContinue");
        ui.RunFor(0.5f);
        EXPECT_FALSE(TestUI::Find("UIUnlockNotification"));
        after.push_back(SceneCensus());
    }
    EXPECT_EQ(after[0], after[1]);
}

}  // namespace
}  // namespace tsr
