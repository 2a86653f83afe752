#include <gtest/gtest.h>

#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "engine/scene/random.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/recording_battle_view.h"
#include "support/test_abilities.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

constexpr int kBattlesForEachTeam = 10;
constexpr int kMaxMoves = 300;

std::vector<TestFighter> RandomTeam(Random& random, std::string_view side) {
    std::vector<TestFighter> team(random.Range(1, kMaxTeamSize + 1));
    for (int slot = 0; slot < Count(team); ++slot) {
        team[slot] = {fmt::format("{}{}", side, slot), random.Range(1, 600), random.Range(3, 15)};
        team[slot].colorDamage[At(ColorTypeC::kAPColors, random.Range(0, 6))] = random.Range(15, 40);
    }
    return team;
}

TestBattleSetUp RandomSetUp(int seed) {
    Random random(seed);
    return {.heroes = RandomTeam(random, "hero"),
            .foes = RandomTeam(random, "foe"),
            .seed = static_cast<uint64_t>(seed),
            .start = false};
}

// Checks what must hold whenever the queue is empty, and describes that moment.
std::string CheckIdleMoment(TestBattle& battle) {
    const GameBoardTileBoard& board = battle.Rules().GetBoard();
    for (const TileLocation loc : board.Locations()) {
        EXPECT_NE(board.At(loc).GetTileType(), TileType::None) << loc.ToString();
        EXPECT_TRUE(battle.Rules().gameEnded || !board.IsTileInAMatch(loc)) << loc.ToString();
    }
    std::string moment = battle.Board();
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        for (const Character* character : battle.Rules().ListRegularCharacters(team)) {
            const int health = character->GetHealthMin();
            EXPECT_TRUE(health >= 0 && health <= character->GetHealthMax()) << health;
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
    Random::SeedStreams(seed);
    battle.Start();
    std::vector<std::string> log = {CheckIdleMoment(battle)};
    while (!battle.Rules().gameEnded && Count(log) < kMaxMoves && !testing::Test::HasFailure()) {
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
    TestBattle battle(RandomSetUp(GetParam()));
    for (int i = 0; i < kBattlesForEachTeam && !HasFailure(); ++i) {
        PlayBattle(battle, GetParam() * kBattlesForEachTeam + i);
    }
}

TEST_P(BattleSoak, SoDoesEveryBattleInWhichBothSidesFireTheirAbilities) {
    const TestContent abilities(StockAbilityFiles());
    TestBattleSetUp setUp = RandomSetUp(GetParam());
    Random random(GetParam());
    for (std::vector<TestFighter>* team : {&setUp.heroes, &setUp.foes}) {
        for (TestFighter& fighter : *team) {
            fighter.members = RandomAbilities(random);
        }
    }
    TestBattle battle(setUp);
    battle.DrawOn(nullptr);  // For the player's record.
    CurrentPlayer().SetAutoFireAbilities(true);
    for (int i = 0; i < kBattlesForEachTeam && !HasFailure(); ++i) {
        PlayBattle(battle, GetParam() * kBattlesForEachTeam + i);
    }
}

TEST_P(BattleSoak, SoDoesEveryBattleOfTheGamesOwnCharacters) {
    static constexpr std::array kHeroes = {"Brannoch", "Ilyra", "Pim",     "Maelis", "Oswin", "Vesper",
                                           "Rowan",    "Kessa", "Haldric", "Sabeth", "Quill", "Aurelle"};
    static constexpr std::array kFoes = {"Gloomling",  "ShardThief", "Ashfang",     "Greyveil", "Rattleguard",
                                         "Rubblehulk", "Sporeback",  "WailingWisp", "Morvane"};
    const auto pick = [](const auto& names, int n) { return TestFighter{At(names, n % Count(names))}; };
    const int n = GetParam();
    // A hero among the enemies, as in a battle against another player.
    TestBattle battle({.heroes = {pick(kHeroes, n), pick(kHeroes, n + 1 + n / 12), pick(kHeroes, n + 7)},
                       .foes = {pick(kFoes, n), pick(kFoes, n + 4), pick(kHeroes, 5 * n)},
                       .shipped = true,
                       .start = false});
    battle.DrawOn(nullptr);
    CurrentPlayer().SetAutoFireAbilities(true);
    for (int i = 0; i < 3 && !HasFailure(); ++i) {
        PlayBattle(battle, n * kBattlesForEachTeam + i);
    }
}

INSTANTIATE_TEST_SUITE_P(RandomTeams, BattleSoak, testing::Range(1, 31));

TEST(BattleReplay, ASeedGivesTheSameCallsOfTheViewAndTheSameBattleWithoutOne) {
    RecordingBattleView view;
    TestBattle battle(RandomSetUp(7));
    battle.DrawOn(&view);
    view.tiles.flow = &battle.Flow();
    const std::vector<std::string> drawn = PlayBattle(battle, 1);
    const std::vector<std::string> calls = std::exchange(view.calls, {});
    const std::vector<std::string> tileCalls = std::exchange(view.tiles.calls, {});
    EXPECT_EQ(PlayBattle(battle, 1), drawn);
    EXPECT_EQ(view.calls, calls);
    EXPECT_EQ(view.tiles.calls, tileCalls);
    EXPECT_EQ(view.Calls("NotifyBattleEnded").size(), 1u);

    battle.DrawOn(nullptr);
    EXPECT_EQ(PlayBattle(battle, 1), drawn);
    EXPECT_NE(PlayBattle(battle, 2), drawn);
}

}  // namespace
}  // namespace tsr
