#include <gtest/gtest.h>

#include "content/records/ui_names.h"
#include "content/services/puzzle_mode_manager.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

// The story's puzzle opens with its goal; the mission's own story follows once the player goes on.
TEST(PuzzleModeMessage, StatesTheGoalOnTheBoardWhoseStoryWasToldBefore) {
    TestGame game{{.load = false, .story = true}};
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    // A new player stands in the story's first battle, which leaving disposes of; the puzzle comes after its lesson.
    game.GoTo(UIMachine::kGameScreens, "Empty");
    Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
    CurrentPlayer().SetOldFTUEFinished(true);
    Deref(MissionManager::GetInstance()).ForceStartMission("C2_LanternLocks");
    game.GoTo(UIMachine::kGameScreens, "GameBoard");

    ASSERT_TRUE(game.RunUntilShown("btnContinue", 20));
    const std::string goal = PuzzleModeManager::GetWinConditionTitleLocalized("C2_LanternLocks");
    ASSERT_FALSE(goal.empty());
    EXPECT_EQ(game.Text("txtTitleText"), goal);

    game.Click("btnContinue");
    EXPECT_TRUE(game.RunUntil([] { return TestUI::Find("UIPuzzleModeMessagePopup") == nullptr; }, 5));
    // Told of nothing yet, the player hears of team-up tiles as the battle starts, once the goal has been read.
    ASSERT_TRUE(game.RunUntilShown("dialogueText", 5));
    EXPECT_EQ(game.Text("speakerName"), "Team-up tiles");
    game.Click("btnDone");
    // The mission's opening lines belong to the dialogue before the battle, not to the board.
    game.Step(120);
    EXPECT_FALSE(game.Shows("dialogueText")) << game.Text("dialogueText");
}

}  // namespace
}  // namespace tsr
