#include <gtest/gtest.h>

#include "content/records/ui_names.h"
#include "save/game_state_data.h"
#include "screens/battle/ui_post_match_lost_tip.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

TEST(PostMatchLostTip, WithoutAMissionItClosesAtOnce) {
    TestUI ui;
    ui.Spawn<GameStateData>();
    ui.TakeTriggers();
    ui.SetCondition(UIPostMatchLostTip::GetShowPostMatchLostTipCondition(), true);
    EXPECT_FALSE(UIManager::GetCondition(UICondition::kShowPostMatchLostTip));
    EXPECT_EQ(ui.TakeTriggers(), "Done");
    EXPECT_EQ(ui.State(UIMachine::kPopups), "Empty");
}

TEST(PostMatchLostTip, TheBadgeCountsTokensAndOnlyTheFirstButtonLeads) {
    // A state that takes the window's own "Done" and stays, so that it can be looked at.
    TestUI ui{{{"flows/tip_test.yaml",
                "machines: {Popups: {states: {TipTest: {movies: UIPostMatchLostTip, "
                "transitions: {triggers: Done, target: TipTest}}}}}"}}};
    ui.Spawn<GameStateData>();
    ui.GoTo(UIMachine::kPopups, "TipTest");
    UIPostMatchLostTip& tip = Deref(dynamic_cast<UIPostMatchLostTip*>(TestUI::Find("UIPostMatchLostTip")));
    ui.TakeTriggers();
    const struct {
        int64_t count;
        const char* shown;  // Null when the badge hides.
    } counts[] = {{0, nullptr}, {1, "<b>1</b>"}, {99, "<b>99</b>"}, {100, "<b>99+</b>"}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.count);
        tip.SetComicPackTokenCount(c.count);
        ASSERT_EQ(ui.Shows("comicPackTokenCount"), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(ui.Text("storeButtonLabel"), c.shown);
        }
    }
    ui.Click("doneButton");
    tip.StartClose("CombinedStore");  // The store button, as the window animates out.
    ui.RunFor(1);
    EXPECT_EQ(ui.TakeTriggers(), "Done");
}

}  // namespace
}  // namespace tsr
