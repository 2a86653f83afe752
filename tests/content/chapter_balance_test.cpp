#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "battle/characters/character.h"
#include "battle/rules/battle_types.h"
#include "battle/rules/game_mode_game_board.h"
#include "engine/scene/random.h"
#include "missions/chapter.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "support/auto_battle.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// How the story chapters play for the automatic player, who fires its abilities as the game's AI would and then makes
// the board's hinted swap: the early missions are won nearly always, the boss about half the time, and a battle takes 8
// to 25 turns, the first lesson against its lone foe, which a new player beats, five or six. Some two dozen battles a
// mission keep a row from turning on a lucky or unlucky run. After the first lesson, whose heroes are lent, the team
// is the player's own: heroes that the story has given by then, at their first level, which no ability upgrade has
// raised yet, and whole at each battle's start; a slot left empty takes the mission's loan.
struct Balance {
    const char* mission;
    int battles;
    double leastWins;  // As a share of the battles.
    double mostWins;
    double leastMeanTurns = 8;
    std::array<std::string_view, 3> team = {};
};

constexpr Balance kChapter[] = {
    {"C1_FirstLight", 20, 1.0, 1.0, 5},
    {"C1_Cutpurse", 24, 0.9, 1.0, 8, {"Brannoch", "Ilyra"}},
    {"C1_CinderTrail", 24, 0.8, 1.0, 8, {"Brannoch", "Ilyra", "Maelis"}},
    {"C1_UnderTheBoughs", 24, 0.7, 1.0, 8, {"Brannoch", "Ilyra", "Oswin"}},
    {"C1_LastWatch", 24, 0.6, 1.0, 8, {"Brannoch", "Oswin", "Rowan"}},
    {"C1_GreyThrone", 48, 0.3, 0.7, 8, {"Oswin", "Rowan", "Vesper"}},
};

constexpr Balance kChapterTwo[] = {
    {"C2_DrownedSteps", 24, 0.9, 1.0, 8, {"Haldric", "Oswin", "Rowan"}},
    {"C2_GlassTide", 24, 0.75, 1.0, 8, {"Kessa", "Haldric", "Oswin"}},
    {"C2_LanternLocks", 24, 0.7, 1.0, 8, {"Kessa", "Sabeth", "Haldric"}},
    {"C2_Undertow", 24, 0.7, 1.0, 8, {"Kessa", "Sabeth", "Haldric"}},
    {"C2_FloodGate", 24, 0.6, 1.0, 8, {"Aurelle", "Kessa", "Quill"}},
    {"C2_VeilOfTides", 48, 0.3, 0.7, 8, {"Aurelle", "Kessa", "Sabeth"}},
};

void PlayChapter(std::span<const Balance> chapter) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    std::string table = "mission, wins of N, turns (least, mean, most)\n";
    for (const Balance& row : chapter) {
        ASSERT_TRUE(Deref(MissionManager::GetInstance()).GetMission(row.mission)) << row.mission;
        // Each mission's battles start from a seed of their own: the screens that the game opens by itself draw from
        // the rules' stream too, and so do the missions before, and neither should change a mission's row.
        Random::SeedStreams(1);
        int wins = 0, least = 1000, most = 0, total = 0;
        for (int battle = 0; battle < row.battles; ++battle) {
            FieldOwnHeroes({row.team.begin(), row.team.end()});
            const AutoBattleOutcome outcome = PlayWithAbilities(game, row.mission);
            EXPECT_TRUE(outcome.ended) << row.mission << " does not end";
            wins += outcome.won;
            least = std::min(least, outcome.turns);
            most = std::max(most, outcome.turns);
            total += outcome.turns;
        }
        table += fmt::format("{}, {} of {}, {} / {:.1f} / {}\n", row.mission, wins, row.battles, least,
                             static_cast<double>(total) / row.battles, most);
        EXPECT_GE(wins, row.leastWins * row.battles) << row.mission;
        EXPECT_LE(wins, row.mostWins * row.battles) << row.mission;
        EXPECT_GE(static_cast<double>(total) / row.battles, row.leastMeanTurns) << row.mission;
        EXPECT_LE(static_cast<double>(total) / row.battles, 25) << row.mission;
    }
    std::cout << table;
}

TEST(ChapterBalance, TheAutomaticPlayerWinsEarlyMissionsAndTheBossAboutHalfTheTime) {
    PlayChapter(kChapter);
}

TEST(ChapterBalance, TheSecondChapterPlaysTheSameWay) {
    PlayChapter(kChapterTwo);
}

// The first lesson is a new player's first battle, with heroes on loan at level 1. On two dozen draws of the falls, its
// forced swap does not end the battle, so that the lesson on charge that follows it shows, and a player who then makes
// only the board's hinted swaps, firing no ability, wins it with every hero standing. Over two hundred draws some one
// such player in twenty-five loses a hero, and one forced swap in two hundred ends the battle: luck that a rare draw
// may bring, where a foe that downs heroes every other battle is the fault this guards against.
TEST(ChapterBalance, TheFirstLessonOutlastsItsForcedSwapAndIsWonWithEveryHeroStanding) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    for (int seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        Random::SeedStreams(static_cast<uint64_t>(seed));
        int downed = -1;
        const AutoBattleOutcome outcome =
            PlayHintedSwapsAfter(game, "C1_FirstLight", {3, 3}, {3, 4}, [&](GameModeGameBoard& rules) {
                downed = 0;
                for (int slot = 0; slot < rules.GetNumCharactersInTeam(kPlayerTeam); ++slot) {
                    downed += Deref(rules.GetCharacter(kPlayerTeam, slot)).IsDowned() ? 1 : 0;
                }
            });
        EXPECT_TRUE(outcome.won);
        EXPECT_GE(outcome.turns, 2);
        EXPECT_EQ(downed, 0);
    }
}

}  // namespace
}  // namespace tsr
