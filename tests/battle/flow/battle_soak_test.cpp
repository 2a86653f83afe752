/*
 * Plays many seeded battles to their end and checks the board, health and AP whenever the queue
 * has run empty. PlayBattle seeds the random streams, starts the battle and alternates moves with
 * CheckIdleMoment, whose descriptions become a log. The soak tests run it for the checks alone;
 * the replay test compares the logs and the recorded calls of battles played from the same seed.
 */
#include <gtest/gtest.h>

#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "engine/scene/random.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/random_battles.h"
#include "support/recording_battle_view.h"
#include "support/test_abilities.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

// Also spaces the seeds: parameter 2 plays 20 to 29 and parameter 3 plays 30 to 39, so no two
// parameters share one.
constexpr int kBattlesForEachTeam = 10;
// Compared with the length of the log, which begins with the opening moment, so a battle gets at
// most 299 moves.
constexpr int kSoakMaxMoves = 300;

// Checks what must hold whenever the queue is empty, and describes that moment.
std::string CheckIdleMoment(TestBattle& battle) {
    const GameBoardTileBoard& board = battle.Rules().GetBoard();
    for (const TileLocation loc : board.Locations()) {
        EXPECT_NE(board.At(loc).GetTileType(), TileType::None) << loc.ToString();
        // A battle that is over may leave a match on the board; while it goes on, an idle board
        // must have none.
        EXPECT_TRUE(battle.Rules().gameEnded || !board.IsTileInAMatch(loc)) << loc.ToString();
    }
    std::string moment = battle.Board();
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        for (const Character* character : battle.Rules().ListRegularCharacters(team)) {
            const int health = character->GetHealthMin();
            EXPECT_TRUE(health >= 0 && health <= character->GetHealthMax()) << health;
            // The numbers checked here also go into the text, so two logs differ as soon as one
            // character's health or one pool does.
            moment += fmt::format(" {}hp", health);
        }
        for (const ColorType color : ColorTypeC::kAPColors) {
            const int points = battle.AP(color, team);
            EXPECT_TRUE(points >= 0 && points <= battle.Rules().GetTeam(team)->GetAPCapForColor(color)) << points;
            moment += fmt::format(" {}", points);
        }
    }
    return moment;
}

std::vector<std::string> PlayBattle(TestBattle& battle, int seed) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    // Seeded before Start, so that the opening board depends on the seed as well.
    Random::SeedStreams(seed);
    battle.Start();
    std::vector<std::string> log = {CheckIdleMoment(battle)};
    // Stops at the first failed check, before later moves can bury it under failures that follow
    // from it.
    while (!battle.Rules().gameEnded && Count(log) < kSoakMaxMoves && !testing::Test::HasFailure()) {
        battle.MakeBestMove();
        battle.RunUntilIdle();
        log.push_back(CheckIdleMoment(battle));
    }
    EXPECT_TRUE(battle.Rules().gameEnded);
    EXPECT_TRUE(battle.Rules().IsEntireTeamDown(kPlayerTeam) || battle.Rules().IsEntireTeamDown(kEnemyTeam));
    EXPECT_FALSE(battle.Flow().AcceptingInput());
    return log;
}

class BattleSoak : public testing::TestWithParam<int> {};

TEST_P(BattleSoak, EveryBattleStaysSoundAndEnds) {
    TestBattle battle(RandomTeamsSetUp(GetParam()));
    for (int i = 0; i < kBattlesForEachTeam && !HasFailure(); ++i) {
        PlayBattle(battle, GetParam() * kBattlesForEachTeam + i);
    }
}

TEST_P(BattleSoak, SoDoesEveryBattleInWhichBothSidesFireTheirAbilities) {
    // Declared before the battle, so the abilities exist when the teams are built and outlive the
    // battle that uses them.
    const TestContent abilities(StockAbilityFiles());
    TestBattle battle(RandomTeamsWithAbilitiesSetUp(GetParam()));
    battle.DrawOn(nullptr);  // For the player's record.
    CurrentPlayer().SetAutoFireAbilities(true);
    for (int i = 0; i < kBattlesForEachTeam && !HasFailure(); ++i) {
        PlayBattle(battle, GetParam() * kBattlesForEachTeam + i);
    }
}

TEST_P(BattleSoak, SoDoesEveryBattleOfTheGamesOwnCharacters) {
    const int n = GetParam();
    TestBattle battle(ShippedTeamsSetUp(n));
    battle.DrawOn(nullptr);
    CurrentPlayer().SetAutoFireAbilities(true);
    for (int i = 0; i < 3 && !HasFailure(); ++i) {
        PlayBattle(battle, n * kBattlesForEachTeam + i);
    }
}

// The end of the range is not included: parameters 1 to 30 make 300 battles for each of the first
// two tests and 90 for the third.
INSTANTIATE_TEST_SUITE_P(RandomTeams, BattleSoak, testing::Range(1, 31));

TEST(BattleReplay, ASeedGivesTheSameCallsOfTheViewAndTheSameBattleWithoutOne) {
    RecordingBattleView view;
    TestBattle battle(RandomTeamsSetUp(7));
    battle.DrawOn(&view);
    view.tiles.flow = &battle.Flow();
    const std::vector<std::string> drawn = PlayBattle(battle, 1);
    // Takes the calls and leaves an empty list behind, so the second run records from nothing and
    // can be compared whole.
    const std::vector<std::string> calls = std::exchange(view.calls, {});
    const std::vector<std::string> tileCalls = std::exchange(view.tiles.calls, {});
    // Runs on the same TestBattle, so anything carried over from the first battle would show here.
    EXPECT_EQ(PlayBattle(battle, 1), drawn);
    EXPECT_EQ(view.calls, calls);
    EXPECT_EQ(view.tiles.calls, tileCalls);
    EXPECT_EQ(view.Calls("NotifyBattleEnded").size(), 1u);

    battle.DrawOn(nullptr);
    // With no view the log must stay the same, so drawing and its pauses may not influence the
    // outcome.
    EXPECT_EQ(PlayBattle(battle, 1), drawn);
    // Another seed has to give another battle, or the equalities above would say nothing about
    // seeding.
    EXPECT_NE(PlayBattle(battle, 2), drawn);
}

}  // namespace
}  // namespace tsr
