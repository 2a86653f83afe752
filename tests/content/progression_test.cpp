/*
 * Feeds small JSON settings to the progression and boost code and checks what is looked up from
 * them, above all at the edges: below the first entry, past the last one and for missing keys.
 * Managers with static calls get their settings by name from a TestSettings object declared at the
 * top of the test, while plain data types are read straight from JSON text and asked directly. No
 * test leans on the settings of another.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "content/boosts/game_boost_manager.h"
#include "content/progression/display_level_manager.h"
#include "content/progression/level_config.h"
#include "content/progression/personal_heroes_config.h"
#include "content/progression/player_xp_config.h"
#include "content/progression/player_xp_types.h"
#include "content/progression/shard_settings.h"
#include "content/records/abstract_character_stat_type.h"
#include "content/records/shard_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/json/serializer.h"
#include "support/engine/test_engine.h"
#include "support/test_settings.h"

namespace tsr {

namespace {

TEST(DisplayLevels, ConvertAlongTheCurveAndPassThroughOutsideOfIt) {
    TestSettings curves("display_levels",
                        R"({"settings": {"C": {"FirstDisplayLevel": 1, "EffectiveLevels": [10, 20, 30]}}})");
    // Display levels 1, 2 and 3 stand at 10, 20 and 30. An effective level between two entries
    // counts as the upper one, so 15 gives 2, while 31 and 0 come back unchanged.
    for (const auto& [effective, display] : {std::pair{10, 1}, {15, 2}, {30, 3}, {31, 31}, {0, 0}}) {
        EXPECT_EQ(DisplayLevelManager::GetDisplayLevelForEffectiveLevel(effective, "C"), display);
    }
    // The way back is not a mirror image: display level 5, past the end, is held at 30, the last
    // entry.
    for (const auto& [display, effective] : {std::pair{2, 20}, {5, 30}, {0, 0}}) {
        EXPECT_EQ(DisplayLevelManager::GetEffectiveLevelForDisplayLevel(display, "C"), effective);
    }
    // 15 already counts as display level 2, so the next step is 30 and not 20.
    EXPECT_EQ(DisplayLevelManager::GetNextEffectiveLevelForEffectiveLevel(15, "C"), 30);
    EXPECT_EQ(DisplayLevelManager::GetMaxDisplayLevel("C"), 3);
    // A key without a curve has no cap, which shows as the largest 32-bit int.
    EXPECT_EQ(DisplayLevelManager::GetMaxDisplayLevel("Other"), 2147483647);
}

TEST(LevelConfig, RanksTheListedColoursFirst) {
    const auto config = FromJsonText<LevelConfig>(
        R"({"orderedColorStrengths": ["StrengthRed", "MaxHP", "StrengthBlack"], "maxHP": {"BaseValues": [5, 7]}})");
    using enum AbstractCharacterStatType;
    // The lookup holds a rank for each colour, in the order white, red, blue, green, purple,
    // black. Red and black take ranks 1 and 2, and MaxHP, not being a colour, uses up none; the
    // unlisted colours follow from 3.
    EXPECT_EQ(config.colorStrengthLookup,
              (std::vector{Strength3, Strength1, Strength4, Strength5, Strength6, Strength2}));
    EXPECT_EQ(config.maxHP->GetData(-1), 0);
    EXPECT_EQ(config.maxHP->GetDataOrLast(9), 7);
}

TEST(PlayerXP, FollowsItsCurveAndFindsWhatComesNext) {
    TestSettings curve("player_xp", R"({"XPToNextLevel": [100, 200, 300], "LevelUpOrixRewards": {"2": 0, "4": 70},
        "RecurringXPRewards": {"DonateTeamUp": [5, 10]}, "LevelUnlocks": {
        "PVP": {"unlockedAtLevel": 8}, "PVE": {"unlockedAtLevel": 3}, "Alliance": {"unlockedAtLevel": 5}}})");
    using XP = PlayerXPConfigManager;
    // The curve lists the cost of each step, so the thresholds are running sums: level 2 at 100,
    // level 3 at 300, level 4 at 600. More XP than that stays at 4.
    for (const auto& [total, level] : {std::pair{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {10000, 4}}) {
        EXPECT_EQ(XP::GetLevelForTotalXP(total), level);
    }
    EXPECT_EQ(XP::GetTotalXPNeededForLevel(3), 300);
    EXPECT_EQ(XP::GetTotalXPNeededForLevel(9), 600);
    EXPECT_EQ(XP::GetXPRewardForRecurringEventAtLevel(PlayerXPEvent::DonateTeamUp, 7), 10);

    int level = 0;
    int reward = 0;
    // The reward of 0 at level 2 does not count as one, so the search goes on to level 4.
    EXPECT_TRUE(XP::FindNextOrixRewardAfterLevel(1, level, reward));
    EXPECT_EQ(std::pair(level, reward), std::pair(4, 70));
    PlayerXPUnlockInfo unlock;
    EXPECT_TRUE(XP::FindNextUnlockAfterLevel(3, unlock));
    // Unlocks are found by level and not by their order in the JSON. A failed search leaves the
    // output alone, so the 5 found after level 3 is still there.
    EXPECT_FALSE(XP::FindNextUnlockAfterLevel(8, unlock));
    EXPECT_EQ(unlock.unlockedAtLevel, 5);
}

TEST(Shards, CostNothingForARarityThatTakesNone) {
    const auto shards = FromJsonText<ShardSettingsData>(
        R"({"AllowedCharacterRarities": [2, 3], "SpendActionCosts": [10, 20], "MaxShards": {"Support": 9}})");
    // Costs are indexed by rarity minus one. Rarity 2 costs 20; rarity 1 has a cost of 10 listed
    // but is not allowed, and rarity 3 is allowed but has no entry, so both give 0.
    for (const auto& [rarity, cost] : {std::pair{0, 0}, {1, 0}, {2, 20}, {3, 0}}) {
        EXPECT_EQ(shards.GetSpendActionCost(rarity), cost);
    }
    EXPECT_EQ(shards.GetMaxShards(ShardType::Support), 9);
    EXPECT_EQ(shards.GetMaxShards(ShardType::Character), 2147483647);

    const auto heroes =
        FromJsonText<PersonalHeroesConfigSettingsData>(R"({"PerDrawCountDropRates": [[5, 0.2], [10, 0.1]]})");
    // A row holds up to and including its draw count: 7 draws fall under the row for 10. Past the
    // last row a fallback of 0.05 applies, which this JSON does not set.
    for (const auto& [draws, rate] : {std::pair{5, 0.2f}, {7, 0.1f}, {11, 0.05f}}) {
        EXPECT_EQ(heroes.GetBonusComicDropRate(draws), rate);
    }
    // Phones open the support desk's article, a desktop its web page.
    EXPECT_EQ(heroes.HelpURL_IOS, heroes.GetHelpURL());
    EXPECT_NE(heroes.HelpURL_PC, heroes.GetHelpURL());
    EXPECT_EQ(heroes.TutorialHelpURL_IOS, heroes.GetTutorialHelpURL());
    EXPECT_NE(heroes.TutorialHelpURL_PC, heroes.GetTutorialHelpURL());
}

TEST(Boosts, DropByWeightAndNeverOnceRetired) {
    TestEngine engine;
    TestSettings boosts("boosts", R"({
        "Boosts": {"A": {"Name": "One", "StackedName": "Many"}, "B": {}, "Old": {"Retired": true}},
        "dropTable": {"Half": {"DropRate": 0.5, "Entries": [
            {"DropRate": 1, "Boosts": ["A"]}, {"DropRate": 3, "Boosts": ["B"]}, {"DropRate": 50, "Boosts": ["Old"]}]}}})");
    SerializableDictionary<std::string, int> drops;
    for (int roll = 0; roll < 4000; ++roll) {
        for (const HString boost : GameBoostManager::GetDroppedBoosts("Half")) {
            ++drops.GetOrAdd(boost.ToString());
        }
    }
    // Half of 4000 rolls drop something, shared 1 to 3 between A and B. The retired boost's weight
    // of 50 must leave the total too, or A would come up only about 37 times. The margins are
    // nearly four standard deviations wide.
    EXPECT_NEAR(drops["A"], 500, 80);
    EXPECT_NEAR(drops["B"], 1500, 120);
    EXPECT_EQ(drops["Old"], 0);
    EXPECT_TRUE(GameBoostManager::GetDroppedBoosts("Unknown").empty());
    EXPECT_EQ(GameBoostManager::GetBoost("A")->GetLocName(1), "One");
    EXPECT_EQ(GameBoostManager::GetBoost("A")->GetLocName(2), "Many");
}

}  // namespace

}  // namespace tsr
