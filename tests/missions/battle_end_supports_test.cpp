#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// A support that a battle brings has no comic page of its own: once the results close, it is shown by the support
// unlock over the screen that follows, once, and then belongs to the player.
TEST(BattleEndSupports, TheSupportsThatABattleBroughtAreShownOneByOneOnceTheResultsClose) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.gameBoardMissionWon = true;
    CurrentPlayer().TryAwardMissionComic("SeersLens", "C1_Cutpurse");
    CurrentPlayer().TryAwardMissionComic("TideCharm", "C1_Cutpurse");
    std::vector<int64_t> awarded;
    for (const auto& comic : Deref(ComicManager::GetInstance()).CopyComicList()) {
        if (comic->IsSupportComic()) {
            awarded.push_back(comic->GetInstanceID());
        }
    }
    ASSERT_EQ(awarded.size(), 2u);

    // Results with nothing else to show go on at once; the support unlock follows them.
    game.GoTo("GameScreens", "BattleEndSP");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") != "BattleEndSP"; }, 5));
    game.RunFor(1);
    ASSERT_EQ(game.State("Popups"), "SupportUnlock");
    EXPECT_EQ(TestUI::Text("supportCoverWidgetLG/txtName"), "<b>Seer's Lens</b>");
    EXPECT_EQ(state.supportUnlockSupportIds, std::vector<int64_t>{awarded[1]}) << "the second waits its turn";
    game.RunFor(2);
    game.Click("UISupportUnlock/btnContinue");
    game.RunFor(1);
    EXPECT_EQ(TestUI::Text("supportCoverWidgetLG/txtName"), "<b>Tide Charm</b>");
    game.RunFor(2);
    game.Click("UISupportUnlock/btnContinue");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("Popups") != "SupportUnlock"; }, 5));
    EXPECT_TRUE(CurrentPlayer().GetSupportProgressData("SeersLens") &&
                CurrentPlayer().GetSupportProgressData("TideCharm"));

    // The next results have nothing more to show.
    game.GoTo("GameScreens", "BattleEndSP");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") != "BattleEndSP"; }, 5));
    game.RunFor(1);
    EXPECT_NE(game.State("Popups"), "SupportUnlock");
}

}  // namespace
}  // namespace tsr
