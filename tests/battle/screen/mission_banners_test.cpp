#include <gtest/gtest.h>

#include "battle/board/health/health_change.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/ui_names.h"
#include "engine/device/device.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/graphics/label.h"
#include "missions/mission_manager.h"
#include "screens/battle/view/game_board.h"
#include "support/auto_battle.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The story's own horde and puzzle, each opened in the battle window, in portrait and in landscape.
class MissionBanners : public testing::TestWithParam<WindowMode> {
protected:
    static void LaunchInLayout(TestGame& game, int layout) {
        if (static_cast<WindowMode>(layout) == WindowMode::Landscape) {
            Device::Get().platform = PlatformKind::Desktop;
            Camera::Main().SetScreenSize({960, 540});
        }
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
    }
    void Open(std::string_view mission) {
        // A new player stands in the story's first battle, which leaving disposes of; the player's own heroes fight.
        game.GoTo(UIMachine::kGameScreens, "Empty");
        FieldOwnHeroes({"Brannoch", "Ilyra", "Maelis"});
        Deref(MissionManager::GetInstance()).ForceStartMission(mission);
        game.GoTo(UIMachine::kGameScreens, "GameBoard");
    }

    // The puzzle, opened and waiting for the player's first move.
    GameModeGameBoard& OpenPuzzle() {
        Open("C2_LanternLocks");
        const bool portrait = GameBoard::verticalLayout();
        EXPECT_TRUE(game.RunUntilShown(portrait ? "btnPuzzleModeBarToggle" : "btnPuzzleModeShutter", 20));
        BattleFlow& flow = Deref(BattleFlow::Current());
        EXPECT_TRUE(game.RunUntil([&] { return flow.IsQueueEmpty() && flow.AcceptingInput(); }));
        return Deref(flow.GetGameBoard());
    }
    std::string WinBanner(GameModeGameBoard& rules) {
        EXPECT_TRUE(rules.CheckForAndHandleEndGame());
        EXPECT_TRUE(game.RunUntilShown("winLoseDisplayPuzzleModText", 20));
        return game.Text("winLoseDisplayPuzzleModText");
    }

    TestGame game{{.story = true, .setUp = LaunchInLayout, .setUpArgument = static_cast<int>(GetParam())}};
};

TEST_P(MissionBanners, AHordeAnnouncesItsFirstWave) {
    ASSERT_TRUE(game.RunUntilLoaded());
    Open("C1_LastWatch");
    ASSERT_TRUE(game.RunUntilShown("beginWaveTxtLabel", 20));
    EXPECT_EQ(game.Text("beginWaveTxtLabel"), "Wave 1 of 3");
    EXPECT_FALSE(game.Shows("btnPuzzleModeShutter") || game.Shows("btnPuzzleModeBarToggle"));
}

// Portrait puts the goal in the AP tray, behind a button of its own; landscape in a shutter beside the board.
TEST_P(MissionBanners, APuzzleOffersItsGoal) {
    ASSERT_TRUE(game.RunUntilLoaded());
    Open("C2_LanternLocks");
    const bool portrait = GameBoard::verticalLayout();
    ASSERT_TRUE(game.RunUntilShown(portrait ? "btnPuzzleModeBarToggle" : "btnPuzzleModeShutter", 20));
    EXPECT_FALSE(game.Shows(portrait ? "btnPuzzleModeShutter" : "btnPuzzleModeBarToggle"));
    EXPECT_FALSE(game.Shows("beginWaveTxtLabel"));
    // The goal folded away, its progress still shows: in portrait beside the goal's button, with the tray closed.
    const std::string progress =
        portrait ? "btnPuzzleModeBarToggle/txtPuzzleModeProgress" : "puzzleModeShutter/txtPuzzleModeProgress";
    ASSERT_TRUE(game.RunUntilShown(progress, 20));
    EXPECT_EQ(game.Text(progress), "Progress: 0 of 5 lanterns lit");
    EXPECT_FALSE(game.Shows(portrait ? "txtPuzzleModeWinConditionTitle" : "puzzleModeShutter/txtPuzzleMode"));
    if (!portrait) {
        // It reads at the size of text, where it was written smaller than any other.
        const Transform& node = Deref(Script::VisibleNodes(progress).front()).GetTransform();
        Label& text = Deref(node.Object().GetComponent<Label>());
        EXPECT_GE(text.Arranged().FontSize() * node.WorldScale().y, 24) << "too small to read";
        EXPECT_FALSE(text.Arranged().Overflows());
        // Beside its button, the progress leaves the heroes' portraits in sight.
        const Rect line = game.WorldRect(progress);
        for (const char* hero : {"charSelectLeftH/charPortrait0", "charSelectLeftH/charPortrait1"}) {
            EXPECT_FALSE(line.Overlaps(game.WorldRect(hero))) << hero;
        }
    }
}

// The lanterns' last flame ends the battle as the puzzle's own verdict, and the banner shows the count that reached it.
TEST_P(MissionBanners, APuzzleWonByItsGoalSaysSo) {
    ASSERT_TRUE(game.RunUntilLoaded());
    GameModeGameBoard& rules = OpenPuzzle();
    rules.SetShouldEndBattleManually(static_cast<TeamType>(kEnemyTeam));
    EXPECT_EQ(WinBanner(rules), "Goal reached: 0 of 5 lanterns lit");
}

TEST_P(MissionBanners, APuzzleWonByDefeatingTheFoesSaysSo) {
    ASSERT_TRUE(game.RunUntilLoaded());
    GameModeGameBoard& rules = OpenPuzzle();
    for (Character* foe : std::vector(rules.ListRegularCharacters(kEnemyTeam))) {
        auto blow = std::make_shared<HealthChange>(HealthChangeType::Damage);
        blow->SetSourceCharacter(rules.ListRegularCharacters(kPlayerTeam).front());
        blow->SetTargetCharacter(foe);
        blow->SetInitialTargetCharacter(foe);
        blow->baseChangeAmount = 1000000;
        rules.DamageCharacter(blow, nullptr, nullptr);
    }
    EXPECT_EQ(WinBanner(rules), "Goal reached: every enemy defeated");
}

INSTANTIATE_TEST_SUITE_P(Layouts, MissionBanners, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

}  // namespace
}  // namespace tsr
