#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"

namespace tsr {

class GameStateData;

// The most AP of one colour that a team can hold.
inline constexpr int kFullCharge = 30;

// A character made for one test, with the same numbers at every level.
struct TestFighter {
    std::string id;
    int health = 1000;
    int damage = 10;                            // For each tile that it clears,
    std::map<ColorType, int> colorDamage = {};  // except for these colours.
    std::string members = {};                   // More members of its definition, as JSON: its abilities, say.
    std::string costume = {};                   // A foe's, from the start.
    float healthFraction = 0;                   // Added to `health` in the maximum, which the battle rounds.
};

// Boards and drops are written in the letters of MakeGrid.
struct TestBattleSetUp {
    std::string board = {};  // Empty for a random 8 by 8. One that offers no move is shuffled.
    std::string drops = {};  // The first new tiles: column by column from the left, each from the bottom up.
    std::vector<TestFighter> heroes = {{"hero"}};
    std::vector<TestFighter> foes = {{"foe"}};
    std::uint64_t seed = 1;
    bool shipped = false;  // The fighters are the game's own characters: only their ids count.
    bool start = true;     // False leaves time to change the State() before calling Start.
};

// A whole battle with no screen, run by the game's own flow. Every ability is at its first level. One to a test.
//
//     TestBattle battle({.board = "RRBGW/GPRBG/WBGPW", .drops = "KTK"});
//     battle.Swap({2, 1}, {2, 0});
//     EXPECT_EQ(battle.Board(), "KTKGW/GPBBG/WBGPW");
//     battle.RunUntilIdle();  // The enemy answers.
class TestBattle {
public:
    explicit TestBattle(const TestBattleSetUp& setUp = {});

    // For a test that opens the battle's window instead: the fighters' files, and the teams and board in the state.
    static std::vector<std::pair<std::string, std::string>> FilesFor(const TestBattleSetUp& setUp);
    static void Prepare(const TestBattleSetUp& setUp, GameStateData& state);
    // Steps the engine of that window's test until the flow's queue is empty: false when it is not after 10,000 frames.
    [[nodiscard]] static bool RunWindowUntilIdle(TestEngine& engine, const BattleFlow& flow);

    // A new battle of the same teams, run up to the player's first move.
    void Start();
    void Restart(std::string_view board, std::string_view drops = {});

    // Before a start. Null goes back to no screen.
    void DrawOn(BattleView* view);

    BattleFlow& Flow() { return flow; }
    GameModeGameBoard& Rules() { return Deref(flow.GetGameBoard()); }
    GameStateData& State() { return state; }
    Character& Hero(int slot = 0) { return Deref(Rules().GetCharacter(kPlayerTeam, slot)); }
    Character& Foe(int slot = 0) { return Deref(Rules().GetCharacter(kEnemyTeam, slot)); }
    GameBoardTile& Tile(TileLocation loc);
    std::string Board();
    int AP(ColorType color, int team = kPlayerTeam);
    void SetAP(ColorType color, int amount, int team = kPlayerTeam);

    // These act as the player does. The board has resolved when they return, but the turn ends only as the queue runs.
    SwapResult Swap(TileLocation from, TileLocation to);
    void MakeBestMove();
    // Answers whatever an ability that has fired asks for: every blue tile (beyond the number that it asks for they
    // are ignored), its second choice of characters or of effects, or a pattern of its signs in order.
    void AnswerAbilityInput();
    // The same, with these tiles for a tile prompt.
    void AnswerAbilityInput(std::span<const TileLocation> tiles);

    // Until the player may move, has to answer, or the battle is over. Throws, naming the seed and the command at the
    // front of the queue, when that takes ten minutes of play.
    void RunUntilIdle();

private:
    static void SetBoard(GameStateData& state, std::string_view board, std::string_view drops);

    const std::uint64_t seed;
    TestContent content;
    TestEngine engine;
    GameStateData& state;
    BattleFlow flow;
};

}  // namespace tsr
