/*
 * Pins down the arithmetic that sets enemy levels: from wins to a mission's rating, from a rating
 * to a sum of levels, and from a target sum to a level for each enemy. The first tests need only
 * bare Mission and Chapter objects. The MissionLevels tests load a game, because the limits and
 * the conversion between display and effective levels come from the hero data.
 */
#include <gtest/gtest.h>

#include <climits>

#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/chapter.h"
#include "missions/mission.h"
#include "support/test_game.h"

namespace tsr {
namespace {

TEST(MissionDifficulty, TheLevelSumGrowsGeometricallyWithTheRating) {
    const struct {
        int rating;
        // The sum stays within 0 and INT_MAX: a rating of 16146 reaches the upper end, and -762 is
        // already at 0.
        int sum;
    } cases[] = {{0, 17}, {800, 60}, {1100, 89}, {1500, 146}, {2000, 265}, {16146, INT_MAX}, {-762, 0}, {-5000, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mission::GetLevelSumForRating(c.rating), c.sum) << c.rating;
    }
}

TEST(MissionDifficulty, TheRatingFollowsOffsetClampsAndWins) {
    // A minimum of -1 sets no floor, and a maximum of -1 or 0 no ceiling; a ceiling of 800 beats a
    // floor of 900. With a cap of 10, 4 wins lack 6 steps of 20, so 900 becomes 780. Without
    // repeats the wins count as 0 and all 10 steps are lacking. With INT_MAX as cap, 4 wins add
    // five steps: 5 x 20 = 100, 5 x 3 = 15.
    const struct {
        const char* why;
        int offset, ratingMin, ratingMax, winCap, perWin, wins;
        bool repeatable;
        int rating;
    } cases[] = {
        {"nothing to add", 0, -1, -1, INT_MAX, 0, 0, false, 0},
        {"a floor", 0, 900, -1, INT_MAX, 0, 0, false, 900},
        {"a ceiling of 0 is none", 0, 900, 0, INT_MAX, 0, 0, false, 900},
        {"a ceiling", 0, 900, 800, INT_MAX, 0, 0, false, 800},
        {"below the cap the rating is lower", 0, 900, -1, 10, 20, 4, true, 900 - 120},
        {"at the cap it is the chapter's", 0, 900, -1, 10, 20, 10, true, 900},
        {"wins of a mission that is not repeated count nothing", 0, 900, -1, 10, 20, 4, false, 900 - 200},
        {"no cap, an even step", 0, 900, -1, INT_MAX, 20, 4, true, 900 + 100},
        // Worked out as (w - cap) this wrapped to about -2^31 and the rating became 0.
        {"no cap, an odd step", 0, 900, -1, INT_MAX, 3, 4, true, 900 + 15},
        {"never below nothing", -500, -1, -1, 10, 20, 0, true, 0},
    };
    Chapter chapter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        chapter.difficultyIncreasePerWin = c.perWin;
        Mission mission;
        mission.difficultyAdjustOffset = c.offset;
        mission.difficultyAdjustRatingMin = c.ratingMin;
        mission.difficultyAdjustRatingMax = c.ratingMax;
        mission.difficultyAdjustWinCap = c.winCap;
        mission.repeatable = c.repeatable;
        EXPECT_EQ(mission.GetMissionRating(&chapter, c.wins), c.rating);
    }
    EXPECT_EQ(Mission().GetMissionRating(nullptr, 3), 0) << "without a chapter";
}

// 10.5 goes down to 10 and 11.5 up to 12, each to its even neighbour. Without enemies the average
// is 1, not a division by zero.
TEST(MissionDifficulty, TheAverageEnemyLevelRoundsHalfToEven) {
    const struct {
        std::vector<int> levels;
        int average;
    } cases[] = {{{10, 11}, 10}, {{11, 12}, 12}, {{10, 20, 30}, 20}, {{}, 1}};
    for (const auto& c : cases) {
        Mission mission;
        mission.modifiedEnemyLevels = c.levels;
        EXPECT_EQ(mission.GetAverageEnemyEffectiveLevel(), c.average) << c.levels.size();
    }
}

// The mission's own step counts only while its flag is set. With neither flag nor chapter the step
// is 0.
TEST(MissionDifficulty, AMissionsOwnStepReplacesTheChapters) {
    Chapter chapter;
    chapter.difficultyIncreasePerWin = 20;
    Mission mission;
    EXPECT_EQ(mission.GetDifficultyIncreasePerWin(&chapter), 20);
    mission.useDifficultyIncreasePerWinMissionOverride = true;
    mission.difficultyIncreasePerWinMissionOverride = 7;
    EXPECT_EQ(mission.GetDifficultyIncreasePerWin(&chapter), 7);
    EXPECT_EQ(Mission().GetDifficultyIncreasePerWin(nullptr), 0);
}

class MissionLevels : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        maxLevel = Deref(CharacterManager::TryGetData("Ashfang")).GetMaxLoadedEffectiveLevel();
        // Keeps the table's targets, such as 15 for each enemy, below the loaded maximum, so they
        // are not cut by it.
        ASSERT_GE(maxLevel, 20);
    }

    // Builds a mission with one Ashfang for each starting level, as the two lists have to match in
    // length.
    std::vector<int> Levels(const std::vector<int>& start, int target) {
        Mission mission;
        mission.runtimeEnemies.assign(start.size(), HString::Create("Ashfang"));
        mission.initialEnemyLevels = start;
        std::vector<int> levels;
        mission.GetEnemyLevelsFromTargetSum(target, levels, true);
        return levels;
    }

    TestGame game;
    int maxLevel = 0;
};

// 30 levels stretched to 45 grow by half, so each 10 becomes 15. From 8 and 3 down to 6, five
// levels go in turn, starting with the first: three from the 8 and two from the 3, which leaves 5
// and 1.
TEST_F(MissionLevels, EnemiesStretchInProportionAndTrimFromTheFirst) {
    EXPECT_EQ(Levels({10, 10, 10}, 45), (std::vector{15, 15, 15}));
    EXPECT_EQ(Levels({8, 3}, 6), (std::vector{5, 1})) << "one level from each in turn";
    EXPECT_EQ(Levels({4, 4}, 4), (std::vector{2, 2}));
    EXPECT_EQ(Levels({5, 5}, 1), (std::vector{1, 1})) << "a target below the minimums is raised to them";
    EXPECT_EQ(Levels({5, 5}, INT_MAX), (std::vector{maxLevel, maxLevel})) << "and above the maximums lowered";
}

// Five wins against the 3 already worked in leave 2, and at 2 display levels for each win the
// enemy climbs 4. The step is taken in display levels and then converted back to an effective
// level.
TEST_F(MissionLevels, AStaticMissionClimbsByTheDifferenceInWins) {
    Mission mission;
    mission.tier = 2;
    mission.displayLevelIncreasePerWin = 2;
    mission.runtimeEnemies = {HString::Create("Ashfang")};
    const CharacterBaseData& foe = Deref(CharacterManager::TryGetData("Ashfang"));
    const int start = foe.GetEffectiveLevelForDisplayLevel(5);
    mission.modifiedEnemyLevels = {start};
    mission.winsAdjustedFor = 3;
    mission.runtimeAggregateEnemyAbilityLevels = {MissionAbilityLevelEntry{{1, 1, 1}}};
    std::vector<int> levels;
    std::vector<MissionAbilityLevelEntry> abilities;
    mission.GetDifficultyAdjustedEffectiveLevels(5, levels, abilities);
    EXPECT_EQ(levels,
              (std::vector{foe.GetEffectiveLevelForDisplayLevel(foe.GetDisplayLevelForEffectiveLevel(start) + 4)}));
    // Reuses the filled lists: a single level comes back, so the call replaces the old contents
    // and does not append to them.
    mission.GetDifficultyAdjustedEffectiveLevels(3, levels, abilities);
    EXPECT_EQ(levels, (std::vector{start})) << "the same wins change nothing";
}

}  // namespace
}  // namespace tsr
