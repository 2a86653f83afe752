/*
 * Plays whole battles of three against three by automatic moves and checks the state whenever the
 * battle comes to rest. Play seeds the random streams, starts the battle and returns a log that
 * identifies its course. One TestBattle is started again for many seeds, so a start must leave
 * nothing over from the battle before.
 */
#include <gtest/gtest.h>

#include "battle/board/grid/game_board_tile_board.h"
#include "battle/characters/character.h"
#include "engine/scene/random.h"
#include "save/game_state_data.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

using enum ColorType;

const TestBattleSetUp kThreeOnThree = {
    .heroes = {{.id = "red", .health = 200, .colorDamage = {{Red, 20}, {Black, 15}}},
               {.id = "blue", .health = 300, .colorDamage = {{Blue, 20}}},
               {.id = "green", .health = 150, .colorDamage = {{Green, 25}, {White, 15}}}},
    .foes = {{.id = "brute", .health = 350},
             {.id = "imp", .health = 100, .damage = 14},
             {.id = "shade", .health = 250}},
    .start = false,
};

// A failed ASSERT leaves only this function, so Play and the loop over the seeds ask HasFailure
// themselves in order to stop.
void ExpectSoundState(TestBattle& battle) {
    ASSERT_EQ(battle.Board().find('.'), std::string::npos) << battle.Board();
    for (const Character* character : battle.Rules().absoluteChars) {
        ASSERT_GE(character->GetHealthMin(), 0);
        ASSERT_LE(character->GetHealthMin(), character->GetHealthMax());
        ASSERT_EQ(character->IsDowned(), character->GetHealthMin() == 0);
    }
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        for (const ColorType color : ColorTypeC::kAPColors) {
            ASSERT_GE(battle.AP(color, team), 0);
            ASSERT_LE(battle.AP(color, team), ColorTypeExtension::GetAPColorCap(color));
        }
    }
    // A battle can end in the middle of a move, so the board need be settled, with a swap left to
    // make, only while play goes on.
    if (!battle.Rules().HasGameEnded()) {
        ASSERT_TRUE(battle.Rules().GetBoard().FindMatchGroups().empty()) << battle.Board();
        ASSERT_TRUE(battle.Rules().AnyPossibleMatchesForSwaps()) << battle.Board();
    }
}

// Plays to the end, and answers the board and the health after each move.
std::string Play(TestBattle& battle, std::uint64_t seed) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    // Seeding comes before Start, so that random choices made while starting also follow from the
    // seed.
    Random::SeedStreams(seed);
    battle.Start();
    std::string log;
    // The limit of 200 moves keeps a battle that never ends from hanging the test; it fails after
    // the loop instead.
    for (int move = 0; move < 200 && !battle.Rules().HasGameEnded() && !testing::Test::HasFailure(); ++move) {
        battle.MakeBestMove();
        battle.RunUntilIdle();
        ExpectSoundState(battle);
        log += battle.Board();
        for (const Character* character : battle.Rules().absoluteChars) {
            log += fmt::format(" {}", character->GetHealthMin());
        }
    }
    EXPECT_TRUE(battle.Rules().HasGameEnded());
    return log;
}

TEST(WholeBattle, EverySeedEndsWithTheBoardSoundAtEachPause) {
    TestBattle battle(kThreeOnThree);
    for (int seed = 1; seed <= 200 && !HasFailure(); ++seed) {
        Play(battle, seed);
    }
}

TEST(WholeBattle, TheSeedDecidesEverything) {
    TestBattle battle(kThreeOnThree);
    const std::string first = Play(battle, 7);
    EXPECT_NE(Play(battle, 8), first);
    // Seed 7 is played again after seed 8, so this also fails if the earlier battles leave a
    // trace.
    EXPECT_EQ(Play(battle, 7), first);
}

}  // namespace
}  // namespace tsr
