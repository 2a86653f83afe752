/*
 * Builds boosts from JSON and checks, for a given number of stacks, how they change match damage
 * and starting action points and how they describe themselves. Damage is asked of the boost
 * directly, while the tests that involve a team or text first start a test engine. The description
 * tests also read the game's own boost table, so changes to that content can make them fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/board/teams/team.h"
#include "content/boosts/game_boost_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/json/serializer.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

// The kind completes the type name. The members must not be empty, because the comma before them
// is written in any case.
std::shared_ptr<GameBoost> Boost(const std::string& kind, const std::string& members) {
    return FromJsonText<std::shared_ptr<GameBoost>>(R"({"Type": "GameBoost_)" + kind + R"(", )" + members + "}");
}

TEST(Boosts, MatchDamageCountsForItsColorsAndItsSide) {
    const std::string members = R"("Colors": ["Red"], "DamageModificationFactor": 0.1, "MinDamageModification": 1)";
    const auto blade = Boost("MatchDamage", members);
    // 4 x 0.1 x 2 stacks is 0.8, which the minimum lifts to 1. It is applied once, after stacking,
    // since a minimum per stack would give 2.
    EXPECT_EQ(blade->GetDamageDelta(ColorType::Red, 4, true, 2), 1);
    EXPECT_EQ(blade->GetDamageDelta(ColorType::Red, 30, true, 2), 6);
    EXPECT_EQ(blade->GetDamageDelta(ColorType::Red, 30, false, 2), 0);
    EXPECT_EQ(blade->GetDamageDelta(ColorType::Blue, 30, true, 2), 0);

    const auto ward = Boost("MatchDamage", members + R"(, "Protect": true)");
    // A protecting boost works for the opposite side and lowers the damage: 30 x 0.1 x 2 is taken
    // off.
    EXPECT_EQ(ward->GetDamageDelta(ColorType::Red, 30, true, 2), 0);
    EXPECT_EQ(ward->GetDamageDelta(ColorType::Red, 30, false, 2), -6);
}

TEST(Boosts, StartingAPStacksAndStopsAtZero) {
    TestEngine engine;
    Team team;
    // The caps are well above the expected points, so only the lower bound comes into play.
    team.SetActionPointPoolCap(ColorType::Red, 30);
    team.SetActionPointPoolCap(ColorType::Blue, 30);
    team.SetTeamActionPointsForColor(ColorType::Red, 3, false, false);
    // Three stacks take 15 from 3 red points, which stops at 0, and add 6 to blue.
    Boost("StartingAP", R"("APModifiers": [{"Color": "Red", "Count": -5}, {"Color": "Blue", "Count": 2}])")
        ->OnActivate(&team, 3);
    EXPECT_EQ(team.GetTeamActionPointsForColor(ColorType::Red), 0);
    EXPECT_EQ(team.GetTeamActionPointsForColor(ColorType::Blue), 6);
}

TEST(Boosts, DescribeThemselvesForTheStack) {
    TestEngine engine;
    // 12.5 percent is rounded to 13 before it is multiplied by three stacks; rounding 37.5 at the
    // end could not give 39.
    EXPECT_EQ(Boost("DamageCharacter", R"("DamageModificationFactor": 0.125)")->ReplaceStringTokens("${DAMAGEPCT}", 3),
              "39");
    EXPECT_EQ(
        Boost("CritMultiplier", R"("CritModifier": 0.25)")->ReplaceStringTokens("${CRITPCT} ${CRITMULTCHANGE}", 2),
        "50 0.5");
    EXPECT_EQ(Deref(GameBoostManager::GetBoost("DawnDraught")).GetLocDescription(2),
              "Start the battle with 4 Yellow and 4 Red AP.");
    for (const auto& [id, boost] : GameBoostManager::GetBoostTable()) {
        // A dollar sign left in a description would be a token that nothing filled in.
        EXPECT_EQ(boost->GetLocDescription(1).find_first_of("$_"), std::string::npos) << id.ToString();
    }
}

// A boost's figures are written as the language writes numbers: the French fraction takes a comma.
TEST(Boosts, WriteTheirFiguresAsTheLanguageWritesNumbers) {
    TestEngine engine;
    auto& languages = engine.Spawn<LocalizationManager>();
    // The language is changed only after the manager has finished initializing.
    ASSERT_TRUE(engine.RunUntilDone(Routines::Run(languages.Initialize())));
    const auto lens = Boost("CritMultiplier", R"("CritModifier": 0.5)");
    EXPECT_EQ(lens->ReplaceStringTokens("${CRITMULTCHANGE}", 1), "0.5");
    languages.SetLanguage(SystemLanguage::French);
    // Lets the change of language take effect before the figures are asked for again.
    engine.RunFor(0.5f);
    EXPECT_EQ(lens->ReplaceStringTokens("${CRITMULTCHANGE}", 1), "0,5");
    EXPECT_EQ(Deref(GameBoostManager::GetBoost("PrismLens")).GetLocDescription(1).find("0.5"), std::string::npos);
}

}  // namespace
}  // namespace tsr
