/*
 * Plays one battle twice from the same set-up, first through the game's screen and then through
 * the rules alone, and fails where the two part. The screen run drags the swap the rules hint at,
 * compares the tile widgets with the rules' board before the move, and records the move and a
 * description of the state after it. The second run replays the recorded moves without a screen
 * and must reach the same description after each one. The whole test repeats for both window
 * layouts.
 */
#include <gtest/gtest.h>

#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "engine/device/device.h"
#include "engine/ui/canvas/camera.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/battle/tiles/ui_game_board_tiles.h"
#include "screens/battle/view/game_board.h"
#include "support/test_battle.h"
#include "support/test_grid.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// The game's own characters on a random board, so that abilities, specials and cascades all come up.
const TestBattleSetUp kAgreementSetUp = {
    .heroes = {{"Brannoch"}, {"Ilyra"}, {"Maelis"}}, .foes = {{"Rubblehulk"}, {"Gloomling"}}, .shipped = true};

// An upper bound: the battle may end sooner, and the test then needs at least three recorded
// moves.
constexpr int kMoves = 12;

struct Move {
    TileLocation from, to;
};

// What both runs must agree on after each move: the board, and every fighter's health.
std::string Describe(GameModeGameBoard& rules) {
    std::string text;
    for (const TileLocation loc : rules.GetBoard().Locations()) {
        // A slash goes before the first column of every row but the top one, so the rows stay
        // apart in a failure message.
        text += loc.Col() == 0 && loc.Row() > 0 ? "/" : "";
        text += At(kTileLetters, static_cast<int>(rules.GetBoard().At(loc).GetTileType()));
    }
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        for (int slot = 0; slot < 3; ++slot) {
            // A slot without a fighter adds nothing to the text.
            if (const Character* fighter = rules.GetCharacter(team, slot)) {
                text += fmt::format(" {}", fighter->GetHealthMin());
            }
        }
    }
    return text;
}

class ScreenAgreement : public testing::TestWithParam<WindowMode> {};

TEST_P(ScreenAgreement, TheScreenShowsTheRulesBoardAndPlaysTheBattleThatNoScreenPlays) {
    std::vector<Move> moves;
    std::vector<std::string> shown;
    {
        // The screen and its battle live in this block, so they are gone before the second battle
        // is built.
        TestUI ui(TestBattle::FilesFor(kAgreementSetUp));
        if (GetParam() == WindowMode::Landscape) {
            Device::Get().platform = PlatformKind::Desktop;
            Camera::Main().SetScreenSize({960, 540});
            ui.Step();
        }
        ui.Spawn<PlayerDataLoader>().selectedPlayerData = std::make_shared<PlayerData>();
        GameStateData& state = ui.Spawn<GameStateData>();
        TestBattle::Prepare(kAgreementSetUp, state);
        Ref<GameBoard> board = &ui.Open<GameBoard>("UIGameBoard");
        BattleFlow& flow = board->Flow();
        const UIGameBoardTiles& tiles = Deref(board->GetComponentInChildren<UIGameBoardTiles>());
        const auto runUntilIdle = [&] {
            // The frame cap turns a battle that never settles into a failed assertion below
            // instead of an endless loop. A finished battle may never accept input again, so an
            // empty queue is enough to stop once the game has ended.
            for (int frame = 0; frame < 20'000 && !(flow.IsQueueEmpty() && flow.AcceptingInput()); ++frame) {
                if (flow.HasGameEnded() && flow.IsQueueEmpty()) {
                    return;
                }
                ui.Step();
            }
        };
        runUntilIdle();
        for (int move = 0; move < kMoves && !flow.HasGameEnded(); ++move) {
            GameModeGameBoard& rules = Deref(flow.GetGameBoard());
            ASSERT_TRUE(flow.IsQueueEmpty()) << flow.DescribeFrontCommand();
            for (const TileLocation loc : rules.GetBoard().Locations()) {
                const TileWidgetPtr tile = tiles.GetTile({loc.Col(), loc.Row()});
                ASSERT_TRUE(tile) << "move " << move << " at " << loc.Col() << "," << loc.Row();
                ASSERT_EQ(tile->type, rules.GetBoard().At(loc).GetTileType())
                    << "move " << move << " at " << loc.Col() << "," << loc.Row();
            }
            // Copied before the drag, because the hint belongs to the live rules and may change
            // once the move is played.
            const auto [from, to] = rules.currentHintSwapTiles;
            moves.push_back({from, to});
            ui.Drag(board->GetTileScreenLoc(from.Col(), from.Row()), board->GetTileScreenLoc(to.Col(), to.Row()));
            ui.Release(board->GetTileScreenLoc(to.Col(), to.Row()));
            runUntilIdle();
            shown.push_back(Describe(rules));
        }
    }
    // Keeps the comparison below from passing with next to nothing to compare.
    ASSERT_GE(moves.size(), 3u);

    TestBattle battle(kAgreementSetUp);
    for (std::size_t move = 0; move < moves.size(); ++move) {
        SCOPED_TRACE(fmt::format("move {}", move));
        EXPECT_EQ(battle.Swap(moves[move].from, moves[move].to), SwapResult::Success);
        battle.RunUntilIdle();
        // An assertion, since after the first difference the remaining recorded moves no longer
        // fit this battle.
        ASSERT_EQ(Describe(battle.Rules()), shown[move]);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenAgreement, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

}  // namespace
}  // namespace tsr
