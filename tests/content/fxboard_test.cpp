/*
 * Fires abilities in battles built from the shipped characters and compares AP, tiles, turn counts
 * and texts before and after. Most tests set up a TestBattle, give the caster AP, activate a slot
 * and let the battle's queue run until it is idle. Much depends on when a value is read: reading
 * before the queue runs shows the ability or move alone, and reading after it includes what the
 * other side did. The last test plays a whole mission with a flow and a view of its own.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/activation_result.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/battle_records.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/win_condition.h"
#include "missions/mission_manager.h"
#include "save/game_state_data.h"
#include "support/auto_battle.h"
#include "support/recording_battle_view.h"
#include "support/test_battle.h"
#include "support/test_game.h"

// The shipped abilities that shape the board rather than strike: each is fired in a real battle of the game's own
// characters, and what it must do to the board, the turn or the texts is checked.
namespace tsr {
namespace {

// Enough to pay for any ability fired here, so that a cost shows as what is missing from it: 22
// left means that 8 were spent.
constexpr int kFullAP = 30;
// Ten minutes of battle at 60 frames a second, 36000 frames. It bounds the loops, so that a battle
// which hangs fails its test and does not run forever.
constexpr int kMaxFrames = 60 * 60 * 10;

// Steps the battle until `done` holds, and says whether it did.
bool StepUntil(TestBattle& battle, const std::function<bool()>& done) {
    // The condition is asked before each step, so a battle that already meets it does not move. It
    // is called once per frame, which lets a caller count frames inside it.
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (done()) {
            return true;
        }
        battle.Flow().Update(1.0f / 60);
    }
    // Asks once more, because the last step may have been the one that brought it about.
    return done();
}

TEST(BoardShapingAbilities, SabethsHexDrainsEveryColourCastsItsShadowAndEndsTheTurn) {
    // Drawn, because the hold on the shadow is the screen's: a battle that nobody sees does not wait for it.
    RecordingBattleView view;
    TestBattle battle({.heroes = {{"Sabeth"}}, .foes = {{"Gloomling"}}, .shipped = true, .start = false});
    // The view is joined to the flow before the battle starts, which is why the battle was made
    // without starting itself.
    view.tiles.flow = &battle.Flow();
    battle.DrawOn(&view);
    battle.Start();
    constexpr ColorType kColours[] = {ColorType::Red, ColorType::Blue, ColorType::Green, ColorType::Black};
    for (const ColorType color : kColours) {
        // Every colour starts at 10, so losing 3 of each leaves 7 and no colour runs out.
        battle.SetAP(color, 10, kEnemyTeam);
    }
    const Ability& hex = Deref(battle.Hero().GetAbility(2));
    EXPECT_NE(hex.GetLocDescription(&battle.Rules()).find("shadow falls over the battle"), std::string::npos);
    const int turns = battle.Rules().GetTotalTurnsSinceInit();

    battle.SetAP(ColorType::Green, kFullAP);
    battle.Flow().TryActivateHeroAbility(0, 2);
    // Stops at the first frame on which the cost has been paid. The enemy has not moved yet, so
    // its AP below shows the drain alone.
    ASSERT_TRUE(StepUntil(battle, [&] { return battle.AP(ColorType::Green) < kFullAP; }));
    EXPECT_EQ(battle.AP(ColorType::Green), kFullAP - 8);
    for (const ColorType color : kColours) {
        EXPECT_EQ(battle.AP(color, kEnemyTeam), 7) << "3 of every colour";
    }
    EXPECT_EQ(hex.GetLocBoardDescription(&battle.Rules()),
              "Shadow lies over the battle. The enemy loses <b>3</b> AP of every colour. The hex ends your turn.");

    // The screen holds on the shadow before the enemy moves.
    int heldFrames = 0;
    // Counts while it steps: each frame whose front command is a wait in the phase after an
    // ability adds one, until the enemy has the move.
    ASSERT_TRUE(StepUntil(battle, [&] {
        const std::string front = battle.Flow().DescribeFrontCommand();
        heldFrames += front.starts_with("UIIWaitForTime") && front.find("phase PostAbilityUse") != std::string::npos;
        return battle.Rules().curTeam == kEnemyTeam;
    })) << "the hex hands the move to the enemy";
    // One second is 60 frames. One frame less is accepted, for the step on which the wait starts
    // or ends.
    EXPECT_GE(heldFrames, 59) << "for 1 s";
    battle.RunUntilIdle();
    EXPECT_EQ(battle.Rules().curTeam, kPlayerTeam);
    EXPECT_EQ(battle.Rules().GetTotalTurnsSinceInit(), turns + 2) << "the enemy's turn, then the player's again";
}

TEST(BoardShapingAbilities, VespersPickpocketMakesTheOnlyMatchOnTheBoardForHerTeam) {
    // The one move is the red pair at the bottom left, which lines up three reds.
    TestBattle battle({.board = "RKGPKB/RRWBKW/PBKBRB/PKKRWP/WWBGPG/RPRRKK",
                       .drops = "WBWBWBWBWBWBWBWB",
                       .heroes = {{"Vesper"}},
                       .foes = {{"Gloomling"}},
                       .shipped = true});
    // Puts 10 AP into the one colour that the theft should pick, so that 5 stolen leaves 5.
    battle.SetAP(ColorType::Blue, 10, kEnemyTeam);
    battle.SetAP(ColorType::Green, kFullAP);
    // Red has to start at 0 for the 3 AP at the end to stand for the three reds of the match.
    ASSERT_EQ(battle.AP(ColorType::Red), 0);

    battle.Flow().TryActivateHeroAbility(0, 2);
    battle.RunUntilIdle();
    EXPECT_EQ(battle.AP(ColorType::Green), kFullAP - 6);
    EXPECT_EQ(battle.AP(ColorType::Blue, kEnemyTeam), 5) << "5 AP stolen from the fullest colour";
    EXPECT_EQ(battle.AP(ColorType::Red), 3) << "the three reds that the ability's swap lined up";
    EXPECT_EQ(battle.Rules().curTeam, kPlayerTeam) << "the ability's match leaves the move with the player";
}

// Counts every tile marked as a minion, whichever side it belongs to. In these battles the spores
// are the tiles with that mark.
int CountSpores(TestBattle& battle) {
    const GameBoardTileBoard& board = battle.Rules().GetBoard();
    return static_cast<int>(std::ranges::count_if(board.Locations(), [&](TileLocation loc) {
        return board.At(loc).GetSubTypes().HasSubType(TileSubType::Minion);
    }));
}

// Sporeback, too tough to fall in the test, has cast its cloud once.
void CastSporeCloud(TestBattle& battle) {
    // The four setters have one signature, so a loop over member pointers gives them the same
    // value and keeps the foe's maxima and current health in step.
    for (const auto set : {&Character::SetHealthMax, &Character::SetCumulativeHealthMax, &Character::SetHealthMin,
                           &Character::SetTempTotalHealth}) {
        (battle.Foe().*set)(100000);
    }
    battle.SetAP(ColorType::Green, 6, kEnemyTeam);
    // The foe casts on its own turn, which comes as the battle runs to idle after the player's
    // move. Its AP falling below 6 is the sign that it has cast, and five moves are the most that
    // it gets to do so.
    for (int move = 0; move < 5 && battle.AP(ColorType::Green, kEnemyTeam) >= 6; ++move) {
        battle.MakeBestMove();
        battle.RunUntilIdle();
    }
    // An assertion in a helper leaves only the helper, so the calling test goes on and its own
    // checks run as well.
    ASSERT_LT(battle.AP(ColorType::Green, kEnemyTeam), 6) << "Sporeback has cast its cloud";
}

TEST(BoardShapingAbilities, SporebacksCloudSowsSproutingGreensForTwoOfItsTurns) {
    TestBattle battle({.heroes = {{"Kessa"}, {"Vesper"}}, .foes = {{"Sporeback"}}, .shipped = true});
    CastSporeCloud(battle);
    // A reference to the live list and not a copy, so the later checks see the turns count down
    // and the entry go.
    const std::vector<GameModeGameBoard::SpecialTileDropEntry>& drops = battle.Rules().specialTileDrops;
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_FLOAT_EQ(drops[0].chanceToDrop, 0.1f) << "10%";
    EXPECT_EQ(drops[0].numTurnsToMaintain, 2);
    EXPECT_EQ(drops[0].ownerCharAbsoluteIndex, battle.Foe().GetAbsoluteIndex());
    EXPECT_TRUE(drops[0].activateOnEnemyTurn) << "spores sprout on the player's turns too";

    // Every green that falls now sprouts, on either side's turn, until Sporeback's second turn begins.
    battle.State().debugFixedChanceForSpecialTileDrop = 1;
    // The first tile to fall is green, whatever the draw would have brought, and the next ones make no line with it.
    battle.State().gameBoardTileDropList = {TileType::Green, TileType::Red, TileType::Blue};
    // Counted before the move and again right after it, before the queue runs, so that the foe's
    // own turn does not add to the difference.
    const int spores = CountSpores(battle);
    battle.MakeBestMove();
    EXPECT_GT(CountSpores(battle), spores) << "the greens that fell on the player's turn sprouted";
    battle.RunUntilIdle();
    ASSERT_EQ(drops.size(), 1u);
    // One of Sporeback's turns has passed, so 2 has become 1.
    EXPECT_EQ(drops[0].numTurnsToMaintain, 1);
    // A long match gives the player another move before Sporeback's turn.
    for (const int turn = battle.Rules().GetPlayerTurnsSinceInit(); battle.Rules().GetPlayerTurnsSinceInit() == turn;) {
        battle.MakeBestMove();
        battle.RunUntilIdle();
    }
    // The entry leaves the list when its turns are used up, and does not stay in it at 0.
    EXPECT_TRUE(drops.empty()) << "the sowing is over";
    const int last = CountSpores(battle);
    battle.MakeBestMove();
    // The chance is still fixed at 1, so a sowing still in force would add spores. Matches may
    // clear old ones, which is why fewer is fine too.
    EXPECT_LE(CountSpores(battle), last);
}

TEST(BoardShapingAbilities, KessasWildfireBurnsAwayWhatTheEnemySowed) {
    TestBattle battle({.heroes = {{"Kessa"}, {"Vesper"}}, .foes = {{"Sporeback"}}, .shipped = true});
    CastSporeCloud(battle);
    // There has to be something to burn, or the empty list at the end would prove nothing.
    ASSERT_FALSE(battle.Rules().specialTileDrops.empty());
    battle.SetAP(ColorType::Red, kFullAP);
    battle.Flow().TryActivateHeroAbility(0, 0);
    battle.RunUntilIdle();
    EXPECT_EQ(battle.AP(ColorType::Red), kFullAP - 10);
    EXPECT_TRUE(battle.Rules().specialTileDrops.empty());
}

// Fires the foe's ability in that slot on the board as it stands, and gives the board before and after.
std::pair<std::string, std::string> BoardAroundFoeAbility(TestBattle& battle, int slot) {
    // The second board is read before the queue runs, so it shows what the ability did and not the
    // matches or moves that follow. AP plays no part, so the foe needs none.
    const std::string before = battle.Board();
    const ActivationResult result = battle.Rules().ActivateAbilityIgnoringAP(&battle.Foe(), slot, nullptr);
    EXPECT_EQ(result.GetCode(), AbilityActivationResult::Success);
    const std::string after = battle.Board();
    battle.RunUntilIdle();
    return {before, after};
}

TEST(BoardShapingAbilities, SporebacksUpheavalShufflesTheWholeBoard) {
    TestBattle battle({.heroes = {{"Brannoch"}}, .foes = {{"Sporeback"}}, .shipped = true});
    const auto [before, after] = BoardAroundFoeAbility(battle, 1);
    int moved = 0;
    // Compares the boards place by place. The slashes between rows stay where they are and add
    // nothing, and neither does a gem replaced by one of its own colour, so the count is lower
    // than the number of gems laid anew.
    for (size_t at = 0; at < before.size(); ++at) {
        moved += before[at] != after[at];
    }
    EXPECT_GT(moved, 16) << "the gems are laid anew";
    // A new layout has to leave the player a move.
    EXPECT_TRUE(battle.Rules().AnyPossibleMatchesForSwaps());
}

TEST(BoardShapingAbilities, TheWailingWispsDrownedHallLaysTheBoardInItsFixedPattern) {
    TestBattle battle({.heroes = {{"Brannoch"}}, .foes = {{"WailingWisp"}}, .shipped = true});
    const auto [before, after] = BoardAroundFoeAbility(battle, 1);
    // The whole board is compared letter by letter, so the pattern has to come out the same
    // whatever gems lay there before.
    EXPECT_EQ(after, "WPWBWKPW/PBBGGBWB/BBPGWKKB/WWRPBBWG/BBGPWPGW/PWGBWWBB/PWBBPKWG/WKRWPBBW");
    EXPECT_TRUE(battle.Rules().AnyPossibleMatchesForSwaps());
}

// A bomb of the player's keeps its place and its turns under the hall's new gems, and does not go off.
TEST(BoardShapingAbilities, TheDrownedHallLeavesTheCountdownsOnTheBoardTicking) {
    TestBattle battle({.heroes = {{"Pim"}}, .foes = {{"WailingWisp"}}, .shipped = true});
    battle.SetAP(ColorType::Black, kFullAP);
    battle.Flow().TryActivateHeroAbility(0, 0);
    battle.RunUntilIdle();
    // Gives the place and the turns left of the first countdown tile, or nothing if there is none.
    // Comparing two such results checks place and turns together, and a bomb that is gone counts
    // as a difference.
    const auto bomb = [&]() -> std::optional<std::pair<TileLocation, int>> {
        for (const TileLocation loc : battle.Rules().GetBoard().Locations()) {
            if (const GameBoardTile& tile = battle.Tile(loc); tile.GetSubTypes().HasSubType(TileSubType::Countdown)) {
                return std::pair(loc, tile.GetCounterTurnsLeft());
            }
        }
        return std::nullopt;
    };
    const auto before = bomb();
    ASSERT_TRUE(before);
    ASSERT_EQ(before->second, 3) << "Pim's fizzbomb, of 3 turns";
    // Taken after the bomb is laid, so that any later loss would come from its blast.
    const int health = battle.Foe().GetHealthMin();

    BoardAroundFoeAbility(battle, 1);
    EXPECT_EQ(bomb(), before);
    EXPECT_EQ(battle.Foe().GetHealthMin(), health) << "the bomb has not gone off";
}

// The lantern puzzle, played by the board's hinted swaps, with Pim's bomb on the board.
TEST(BoardShapingAbilities, EachLanternLitShowsTheCountAndBurnsATurnOffThePlayersFuses) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    int checkedFuses = 0, shownCounts = 0;
    // The falls decide whether a lantern is lit while a bomb stands, so one game may not show it.
    // Up to four are played, and no more once both things have been seen.
    for (int attempt = 0; attempt < 4 && (checkedFuses == 0 || shownCounts == 0); ++attempt) {
        // The state outlives each attempt, so the loans and the tile setup of the last one are
        // cleared before the mission is started again.
        GameStateData& state = Deref(GameStateData::GetInstance());
        state.gameBoardLoanedCharacterIdentifier0.clear();
        state.gameBoardLoanedCharacterIdentifier1.clear();
        state.gameBoardLoanedCharacterIdentifier2.clear();
        state.gameBoardTileSetup.clear();
        Deref(MissionManager::GetInstance()).ForceStartMission("C2_LanternLocks");
        // Pim's bombs are the player's fuses: he comes on loan with his every ability, beside Sabeth and Ilyra.
        LendTeam("Sabeth", "Ilyra", "Pim", 16, {5, 5, 5});
        BattleFlow flow;
        RecordingBattleView view;
        flow.SetView(&view);
        view.tiles.flow = &flow;
        flow.Load();
        GameModeGameBoard& rules = Deref(flow.GetGameBoard());
        // Lets everything queued play out, within the frame limit.
        const auto idle = [&] {
            for (int frame = 0; frame < kMaxFrames && !flow.IsQueueEmpty(); ++frame) {
                flow.Update(1.0f / 60);
            }
        };
        const auto lit = [&] {
            int count = 0;
            rules.winCondition.hazard->GetStoredVariables()->GetInt(HString("Lit"), count);
            return count;
        };
        // Tells a bomb by its tile's id and not by its place, since a swap or a fall moves it
        // while its fuse burns.
        const auto fuse = [&]() -> std::optional<std::pair<int, int>> {
            for (const TileLocation loc : rules.GetBoard().Locations()) {
                const GameBoardTile& tile = rules.GetBoard().At(loc);
                if (tile.GetSubTypes().HasSubType(TileSubType::Countdown)) {
                    return std::pair(tile.GetFullType().id, tile.GetCounterTurnsLeft());
                }
            }
            return std::nullopt;
        };
        idle();
        for (int move = 0; move < 60 && !rules.gameEnded; ++move) {
            // Keeps a bomb on the board: when the last has gone, Pim, third in the team and so
            // slot 2, is given AP and lays another.
            if (!fuse()) {
                Team& team = Deref(rules.GetTeam(kPlayerTeam));
                team.SetTeamActionPointsForColor(ColorType::Black, kFullAP, false, false);
                flow.TryActivateHeroAbility(2, 0);  // Pim's bomb.
                idle();
            }
            const int litBefore = lit();
            const auto fuseBefore = fuse();
            // Reads the hinted pair before the swap, because the hint belongs to the board as it
            // stands now.
            const auto [from, to] = rules.currentHintSwapTiles;
            rules.ValidateAndSwapTiles(from, to, SwapType::PlayerSwapDrag, true, true);
            flow.SelectedTile(from.Col(), from.Row(), true, false);
            flow.SelectedTile(to.Col(), to.Row(), true, false);
            // Read before the queue runs on, so that the turn's own tick is not mixed with the
            // turns that the lanterns burn.
            const int litNow = lit();
            const auto fuseNow = fuse();

            // Compares only when the same bomb stood before and after the move. If it went off, or
            // another took its place, the numbers say nothing.
            if (litNow > litBefore && fuseBefore && fuseNow && fuseNow->first == fuseBefore->first) {
                SCOPED_TRACE(fmt::format("lanterns {} to {}", litBefore, litNow));
                // Each lantern takes one turn off, and a fuse stops at 0: with 3 turns left and
                // lanterns going from 1 to 3, 1 turn remains.
                EXPECT_EQ(fuseNow->second, std::max(0, fuseBefore->second - (litNow - litBefore)));
                ++checkedFuses;
            }
            idle();
            // The count is read again here, since further lanterns may have been lit while the
            // queue ran, and the last text shown has to match the count as it is now.
            if (litNow > litBefore) {
                const std::vector<std::string> shown = view.Calls("UpdateWinConditionProgress");
                shownCounts += !shown.empty() &&
                               shown.back() == fmt::format("UpdateWinConditionProgress {} of 5 lanterns lit", lit());
                EXPECT_EQ(shown.empty() ? "" : shown.back(),
                          fmt::format("UpdateWinConditionProgress {} of 5 lanterns lit", lit()));
            }
        }
        game.RunFor(1);
        // The flow is closed and the mission's name cleared, so that the next attempt begins
        // without a battle under way.
        flow.Dispose();
        state.gameBoardMission.clear();
    }
    // Both checks above are conditional, so the test has to show that each was made at least once.
    EXPECT_GT(checkedFuses, 0) << "no lantern was lit while a bomb stood";
    EXPECT_GT(shownCounts, 0);
}

}  // namespace
}  // namespace tsr
