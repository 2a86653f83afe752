/*
 * Plays a puzzle battle six times by its hinted swaps and checks that the number of lit lanterns,
 * the progress text and the winner agree. PlayLanterns gathers what one battle came to, and the
 * test sorts each battle by whether five lanterns were lit.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "battle/abilities/stored_variables.h"
#include "battle/characters/special_characters.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/win_condition.h"
#include "support/auto_battle.h"
#include "support/test_game.h"

namespace tsr {
namespace {

struct Outcome {
    bool won = false;
    bool enemiesDown = false;
    int lit = 0;
    std::string progress;
};

// The lantern puzzle of the second chapter, played by the board's hinted swaps.
Outcome PlayLanterns(TestGame& game) {
    Outcome outcome;
    // The heroes that the second chapter has given the player by its third battle.
    FieldOwnHeroes({"Kessa", "Sabeth", "Haldric"});
    const AutoBattleOutcome battle = PlayHintedSwaps(game, "C2_LanternLocks", [&outcome](GameModeGameBoard& rules) {
        // A failed ASSERT leaves just this lambda, so PlayLanterns still returns, with the
        // defaults of Outcome in the fields not yet filled.
        ASSERT_TRUE(rules.winCondition.IsValid()) << "the lanterns' keeper stands on the enemy's side";
        rules.winCondition.hazard->GetStoredVariables()->GetInt(HString("Lit"), outcome.lit);
        outcome.progress = rules.winCondition.winCondition->GetLocalizedProgress(rules.winCondition.hazard, &rules);
        outcome.enemiesDown = rules.IsEntireTeamDown(1);
    });
    EXPECT_TRUE(battle.ended);
    outcome.won = battle.won;
    return outcome;
}

TEST(PuzzleMission, FiveLanternsLitWinWhileTheGuardsStillStand) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    int byLanterns = 0;
    // How one battle goes is left open: five lanterns must mean a win, and a win with fewer must
    // mean the guards are down.
    for (int battle = 0; battle < 6; ++battle) {
        const Outcome outcome = PlayLanterns(game);
        EXPECT_EQ(outcome.progress, fmt::format("{} of 5 lanterns lit", outcome.lit));
        if (outcome.lit >= 5) {
            EXPECT_TRUE(outcome.won) << "the fifth lantern ends the battle in the player's favour";
            EXPECT_EQ(outcome.lit, 5) << "and nothing is lit after it";
            // Counts the wins with a guard still standing, since a battle that also downed them
            // proves nothing about the lanterns. One in six is enough.
            byLanterns += outcome.enemiesDown ? 0 : 1;
        } else if (outcome.won) {
            EXPECT_TRUE(outcome.enemiesDown) << "short of the lanterns only beating the guards wins";
        }
    }
    EXPECT_GT(byLanterns, 0) << "the puzzle is won by its lanterns, not only by force";
}

}  // namespace
}  // namespace tsr
