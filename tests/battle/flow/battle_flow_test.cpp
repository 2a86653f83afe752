/*
 * Drives a BattleFlow through the calls that taps and panel buttons make, and reads the outcome
 * from the recording view, the selected tiles and the stored player input. The fixture starts a
 * battle on a fixed board and forgets the calls of its opening, so a test sees what it caused
 * itself. Tap drains the queue after the selection. A test that cares about a moment in between
 * calls the flow directly and steps it with Update.
 */
#include "battle/flow/battle_flow.h"

#include <gtest/gtest.h>

#include "battle/board/grid/game_board_tile.h"
#include "battle/characters/character.h"
#include "heroes/abilities/ability_types.h"
#include "support/recording_battle_view.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

using Calls = std::vector<std::string>;
using Phase = UIInteractionPhase;

// A drawn battle in which moving the tile at (2, 1) up makes three reds.
class BattleFlowTest : public testing::Test {
protected:
    BattleFlowTest() {
        // The view needs the flow and the battle needs the view before Start; Forget comes last,
        // to drop what the start has drawn.
        view.tiles.flow = &flow;
        battle.DrawOn(&view);
        battle.Start();
        Forget();
    }
    void Forget() { view.calls = view.tiles.calls = {}; }
    void Tap(int col, int row) {
        flow.SelectedTile(col, row, false, true);
        battle.RunUntilIdle();
    }

    // Declared before the battle that draws on it, so it is destroyed after it.
    RecordingBattleView view;
    // Rows are parted by slashes and places are column, row: (2, 1) is the R in GPRBG. Swapped
    // with the B above it, it turns the top row into RRRGW.
    TestBattle battle{
        {.board = "RRBGW/GPRBG/WBGPW", .drops = "KTK", .heroes = {{"hero"}, {"friend", 700}}, .start = false}};
    // Must follow battle, since members are initialised in the order of their declaration.
    BattleFlow& flow = battle.Flow();
};

TEST_F(BattleFlowTest, AMoveIsShownStepByStepAndBlocksInputMeanwhile) {
    Tap(2, 1);
    Forget();
    // Called without draining the queue, so the swap is still waiting to be shown when the next
    // lines ask about input.
    flow.SelectedTile(2, 0, false, true);
    EXPECT_FALSE(flow.AcceptingInput());
    // A tap during the move is dropped, not kept for later, so nothing is selected.
    flow.SelectedTile(4, 2, false, true);
    EXPECT_TRUE(flow.GetSelectedTiles().empty());

    flow.Update(0.01f);
    EXPECT_EQ(view.tiles.Calls("SwapTile"), Calls{"SwapTile 2,1 2,0 false"});
    EXPECT_EQ(view.tiles.Calls("ClearTile"), Calls{});
    // Runs to the first tile that has finished dropping, for at most 1000 frames, which is 10
    // seconds of battle time.
    for (int frame = 0; frame < 1000 && view.tiles.Calls("FinishDropTile").empty(); ++frame) {
        flow.Update(0.01f);
    }
    EXPECT_EQ(view.tiles.Calls("ClearTile").size(), 3u);
    // The three reds lie in the top row, so no tile above them has to fall and the three drops are
    // all new.
    EXPECT_EQ(view.tiles.Calls("QueueDropTile").size(), 3u);
    EXPECT_EQ(view.Calls("PlaySound onTilesShatterLight").size(), 1u);
    EXPECT_EQ(view.Calls("PlaySound onTilesDropLight").size(), 1u);
}

TEST_F(BattleFlowTest, TapsSelectDescribeAndRefuse) {
    Tap(0, 0);
    EXPECT_EQ(view.Calls("ShowTileInfoPanel"),
              Calls{"ShowTileInfoPanel 0,0 Red Tile Match it to gain Red AP. hero deals 10 damage for each tile."});
    // (3, 0) is not next to (0, 0), so the tap moves the selection instead of trying a swap.
    Tap(3, 0);
    EXPECT_EQ(flow.GetSelectedTiles(), (BattleFlow::Locations{{3, 0}}));

    // Neither G nor B would match after this swap. Asked for this way, it is refused silently and
    // the selection stays; the tap on the same tile below shows the refusal and clears the
    // selection.
    flow.TrySwapTileWithSelected(3, 1);
    battle.RunUntilIdle();
    EXPECT_EQ(flow.GetSelectedTiles(), (BattleFlow::Locations{{3, 0}}));
    EXPECT_EQ(view.Calls("DisplayTileMessage"), Calls{});

    Tap(3, 1);
    EXPECT_TRUE(flow.GetSelectedTiles().empty());
    EXPECT_EQ(view.tiles.Calls("InvalidSwapTile").size(), 1u);
    EXPECT_EQ(view.Calls("DisplayTileMessage"), Calls{"DisplayTileMessage 3,0 No match"});

    Forget();
    battle.Tile({0, 2}).SetFrozen(TileFrozenType::Web);
    Tap(0, 2);
    Tap(1, 2);
    // A locked tile is refused with its message alone, without the swap back that a missing match
    // gets.
    EXPECT_EQ(view.tiles.Calls("InvalidSwapTile"), Calls{});
    EXPECT_EQ(view.Calls("DisplayTileMessage"), Calls{"DisplayTileMessage 0,2 Locked"});
}

TEST_F(BattleFlowTest, WhileTilesAreAskedForTapsPickThemAndNeverSwap) {
    flow.RequestPlayerInputTileList({{.tilePrompt = "one", .tilePromptPlural = "${Tiles} more"},
                                     {.useWhenAllSelectionsMade = true, .tilePrompt = "done", .tilePromptPlural = ""}},
                                    2, 2, false, {});
    battle.RunUntilIdle();
    Tap(2, 1);
    // This pair would make three reds, so the unchanged board below proves that no swap gets
    // through while tiles are asked for.
    flow.TrySwapTileWithSelected(2, 0);
    Tap(2, 0);
    Tap(4, 2);
    Tap(2, 0);
    EXPECT_EQ(view.Calls("ShowTilePromptPanel"), Calls{"ShowTilePromptPanel 2 more 2"});
    // Four taps give three updates: the first picks one tile, the second completes the pair, the
    // tap on (4, 2) is one too many and changes nothing, and the last takes (2, 0) back.
    EXPECT_EQ(view.Calls("UpdateTilePrompt"),
              (Calls{"UpdateTilePromptMessage one false 1", "UpdateTilePromptMessage done true 2",
                     "UpdateTilePromptMessage one false 1"}));
    EXPECT_EQ(battle.Board(), "RRBGW/GPRBG/WBGPW");

    flow.SelectedCancelTilePrompt();
    EXPECT_FALSE(flow.IsWaitingForTiles());
    EXPECT_TRUE(flow.GetSelectedTiles().empty());
}

TEST_F(BattleFlowTest, APanelLocksTheBoardUntilItIsAnswered) {
    flow.RequestCharacterChoiceInput(CharacterChoiceInputType::AnyCharacter, {{"a"}, {"b"}, {"c"}, {"d", {}, true}},
                                     -2);
    // The panel has not been shown yet, so this cancel is ignored: the choices still appear and
    // the board stays locked until the second cancel.
    flow.SelectedCharacterChoiceInputCancel();  // Too early.
    battle.RunUntilIdle();
    EXPECT_EQ(view.Calls("AddInputCharacterChoice").back(),
              "AddInputCharacterChoice d GameBoard_CharacterInput3 true 1");
    Tap(0, 0);
    EXPECT_TRUE(flow.GetSelectedTiles().empty());

    flow.SelectedCharacterChoiceInputCancel();
    battle.RunUntilIdle();
    Tap(0, 0);
    EXPECT_EQ(flow.GetSelectedTiles().size(), 1u);
}

TEST_F(BattleFlowTest, ARequestWithNothingToShowLeavesTheBoardOpen) {
    // An empty request must not open a panel, since the player would have nothing to answer and
    // the board would stay locked.
    flow.RequestCharacterChoiceInput(CharacterChoiceInputType::None, {}, 0);
    flow.RequestEffectSetChoiceInput(EffectSetChoiceInputType::None, {}, "", {}, false);
    flow.RequestPatternInput(PatternInputType::None, {}, "", 2);
    flow.QueueSwapPairs({}, SwapType::AISwap);
    EXPECT_FALSE(flow.IsWaitingForPanel());
    EXPECT_TRUE(flow.IsQueueEmpty());
}

TEST_F(BattleFlowTest, NeitherAnUnpaidToggleNorACancelledPatternReachesTheAbility) {
    flow.SelectedRuckusInputYes();
    EXPECT_TRUE(flow.GetPlayerInput().HasToggleChoice());
    // The yes is stored as an answer, but as false, because the choice was not paid for.
    EXPECT_FALSE(flow.GetPlayerInput().GetToggleChoice());
    battle.RunUntilIdle();

    flow.AddSelectedPatternChoice(1);
    flow.SelectedPatternInputCancel();
    battle.RunUntilIdle();
    flow.AddSelectedPatternChoice(2);
    flow.SelectedPatternInput();
    // Cancelling threw the 1 away; had it stayed, the ability would be given 1 and 2.
    EXPECT_EQ(flow.GetPlayerInput().GetChoiceForPatternInput(), std::vector{2});
}

TEST_F(BattleFlowTest, ALoadKeepsNothingOfTheLastBattle) {
    bool ran = false;
    // Left in the queue on purpose. Together with the open panel and the pause, it is what Dispose
    // has to clear before the next Start.
    flow.QueueActivateDelegate(Phase::TileSwap, UIInteractionType::UIIBeginAIPhase, [&] { ran = true; });
    flow.RequestRuckusInput(1, 1, {});
    flow.Paused(true);
    flow.Dispose();
    EXPECT_FALSE(BattleFlow::IsValid());
    // Without a battle the static query answers 0; after the restart it is 100, with the foes at
    // full health.
    EXPECT_EQ(BattleFlow::GetLowestEnemyHealthPercent(), 0);

    battle.Start();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(flow.AcceptingInput());
    EXPECT_FALSE(flow.IsWaitingForPanel());
    EXPECT_EQ(BattleFlow::GetLowestEnemyHealthPercent(), 100);
}

TEST_F(BattleFlowTest, ResetHealthShowsOnTheCharacterThatWasReset) {
    // Lowered first, so that the reset has something to restore. The friend was set up with 700,
    // which must then show for character 1 and not for character 0.
    battle.Hero(1).SetHealthMin(5);
    flow.ResetHealthAndStatus(kPlayerTeam, 1);
    battle.RunUntilIdle();
    EXPECT_FALSE(view.Calls("SetTeamCharUIValue 0 1 700 true").empty());
    EXPECT_TRUE(view.Calls("SetTeamCharUIValue 0 0 700").empty());
}

}  // namespace
}  // namespace tsr
