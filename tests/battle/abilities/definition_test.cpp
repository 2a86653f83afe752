/*
 * Checks what an ability's definition yields without a battle: named values, texts, charge cost,
 * pattern and multiplier tables, perk requirements and action point pools. Most tests build a
 * LoneAbility, which feeds small JSON files to the content system and puts an Ability on top of
 * the data read. They then set levels or costs directly and compare the results. A null board is
 * passed where one is asked for, so values and text tokens that depend on a battle stay
 * unresolved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/abilities/ability.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/action_points.h"
#include "content/records/tile_sub_type.h"
#include "engine/content/content.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

using Code = AbilityActivationResult;

// Shared by the tests that use LoneAbility, so changing an entry changes expectations in several
// of them. ValueAtLevel lists start at level 1, and a level past the end uses the last entry.
constexpr const char* kLevels = R"({
    "NamedValues": {
        "hit": {"Type": "AbilityValueInt", "ValueAtLevel": [10, 20, 30]},
        "hitBonus": {"Type": "AbilityValueInt", "ValueAtLevel": [7]},
        "big": {"Type": "AbilityValueInt", "ValueAtLevel": [1573]},
        "rough": {"Type": "AbilityValueInt", "ValueAtLevel": [2.9, 3.9]},
        "grows": {"Type": "AbilityValueInt", "ValueAtLevel": [5]},
        "halves": {"Type": "AbilityValueInt", "ValueAtLevel": [3]},
        "tenths": {"Type": "AbilityValueInt", "ValueAtLevel": [15], "DisplayDivisor": 10},
        "share": {"Type": "AbilityValueFloat", "ValueAtLevel": [2.5]},
        "chance": {"Type": "AbilityValueFloat", "ValueAtLevel": [0.25], "DisplayMultiplier": 100},
        "fine": {"Type": "AbilityValueFloat", "ValueAtLevel": [1.256], "DisplayDecimalPlaces": 2}
    },
    "NamedValueModifiers": {
        "grows": {"Type": "AbilityValueModifierInt", "ValueAtUpgradeLevel": [1, 2, 3]},
        "halves": {"Type": "AbilityValueModifierMultiplier", "ValueAtUpgradeLevel": [0.5]}
    }
})";

// An ability outside any battle, read from content files.
struct LoneAbility {
    // The members are pasted in after a comma, so they must be at least one whole JSON member. The
    // core is a complete object and may stay empty.
    LoneAbility(const std::string& members, const std::string& core = "{}")
        : content({{"test/levels.json", kLevels},
                   {"test/core.json", core},
                   {"test/ability.json",
                    R"({"Type": "Strike", "coreData": "test/core", "levelData": "test/levels", )" + members + "}"}}) {
        // Level 0 gives no value for a levelled entry, so tests that set no level of their own
        // need this to read the first one.
        ability.xpLevel = 1;
    }

    // The order of these members matters, as C++ constructs them from top to bottom: the engine,
    // then the files, then the data looked up in them, and last the ability that refers to the
    // data.
    TestEngine engine;
    TestContent content;
    AbilityBaseData& data = Content::Get<AbilityBaseData>("test/ability");
    Ability ability{data};
};

// The steps show in the numbers. "hit" at level 5 takes its last entry, 30, and scale 0.5 makes it
// 15. "grows" is 5 plus 1, 2 or 3 for upgrade levels 0, 2 and 9. The one-entry "hitBonus" stays 7
// at scale 0.5.
TEST(AbilityValues, AreReadAtTheLevelScaledAndThenUpgraded) {
    const struct {
        const char* name;
        int xpLevel, upgradeLevel;
        float scale;
        // Empty means that no integer can be given: a level of 0, a float entry, an unknown name,
        // or a count that needs a board. Constants such as __Five__ work even at level 0.
        std::optional<int> value;
    } cases[] = {
        {"hit", 2, 0, 1, 20},
        {"hit", 5, 0, 0.5f, 15},
        {"hit", 0, 0, 1, {}},
        {"hitBonus", 9, 0, 0.5f, 7},
        {"rough", 2, 0, 0.5f, 1},
        {"grows", 1, 0, 1, 6},
        {"grows", 1, 2, 1, 7},
        {"grows", 1, 9, 1, 8},
        {"halves", 1, 1, 1, 1},  // 1.5 goes to its odd neighbour.
        {"share", 1, 0, 1, {}},
        {"unknown", 1, 0, 1, {}},
        {"__Five__", 0, 0, 1, 5},
        {"__NegTen__", 0, 0, 1, -10},
        {"__PointZeroOne__", 1, 0, 1, {}},
        {"__NUM_ALLIES__", 1, 0, 1, {}},
    };
    LoneAbility lone(R"("Color": "Red")");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three settings are written for every row, so nothing carries over from the row
        // before.
        lone.ability.SetXPLevel(c.xpLevel);
        lone.ability.SetUpgradeLevel(c.upgradeLevel);
        lone.ability.SetDownLevelScale(c.scale);
        EXPECT_EQ(lone.ability.IntValue(nullptr, HString(c.name)), c.value);
    }
}

// With the last flag true 2.5 is rounded to 3, the odd neighbour again; with it false the fraction
// is cut off and 2 remains. Read as a float, "halves" keeps its 1.5.
TEST(AbilityValues, CrossBetweenWholeNumbersAndFractions) {
    LoneAbility lone(R"("Color": "Red")");
    int value = 0;
    EXPECT_TRUE(lone.ability.GetNamedValueAsInt(nullptr, HString("share"), value, true, true));
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(lone.ability.GetNamedValueAsInt(nullptr, HString("share"), value, true, false));
    EXPECT_EQ(value, 2);
    EXPECT_EQ(lone.ability.FloatValue(nullptr, HString("halves")), 1.5f);
    EXPECT_EQ(lone.ability.FloatValue(nullptr, HString("__PointZeroOne__")), 0.01f);
}

TEST(AbilityText, FillsTheLongerOfTwoNamesFirstAndKeepsWhatNeedsABattle) {
    LoneAbility lone(R"("Color": "Red")");
    // Replacing %hit before %hitBonus would leave "10Bonus". 15 with a divisor of 10 shows as 1,
    // 0.25 times 100 as 25, and 1.256 at two places as 1.26. The percent sign after ${chance} is
    // plain text and stays.
    EXPECT_EQ(lone.data.SubstituteAbilityText(1, 1, "%hitBonus ${hit} %tenths ${chance}% %fine ${ActiveCharName}",
                                              nullptr, nullptr, nullptr, 1),
              "7 10 1 25% 1.26 ${ActiveCharName}");
}

TEST(AbilityText, WritesItsFiguresAsTheLanguageWritesNumbers) {
    LoneAbility lone(R"("Color": "Red")");
    auto& languages = lone.engine.Spawn<LocalizationManager>();
    // The figures below depend on a loaded language, so the test stops here if loading does not
    // finish.
    ASSERT_TRUE(lone.engine.RunUntilDone(Routines::Run(languages.Initialize())));
    const std::string text = "%big %fine ${chance}% %share";
    EXPECT_EQ(lone.data.SubstituteAbilityText(1, 1, text, nullptr, nullptr, nullptr, 1), "1,573 1.26 25% 3");
    languages.SetLanguage(SystemLanguage::French);
    // Gives the engine time to complete the change of language before the text is built again.
    lone.engine.RunFor(0.5f);
    // French groups thousands with a narrow no-break space, U+202F, and uses a decimal comma. 2.5
    // has no decimal places set, so it shows as 3 in both languages.
    EXPECT_EQ(lone.data.SubstituteAbilityText(1, 1, text, nullptr, nullptr, nullptr, 1), "1\u202F573 1,26 25% 3");
}

// Each text falls back on its own. Level 3 uses the entry for level 2, and level 4 takes its Desc
// from its own entry but still gets Retry from level 2, since its entry has no BoardDesc.
TEST(AbilityText, FollowsTheLastMajorLevelThatHasOne) {
    LoneAbility lone(R"("Desc": "UI_OK", "BoardDesc": "UI_Back")",
                     R"({"Name": "UI_Close", "MajorAbilityUpgradeLevels": [
        {"Level": 2, "Desc": "UI_Yes", "BoardDesc": "UI_Retry"}, {"Level": 4, "Desc": "UI_No"}]})");
    EXPECT_EQ(lone.ability.GetLocName(), "Close");
    const struct {
        int level;
        const char *description, *onBoard;
    } cases[] = {{1, "OK", "Back"}, {3, "Yes", "Retry"}, {4, "No", "Retry"}};
    for (const auto& c : cases) {
        lone.ability.SetUpgradeLevel(c.level);
        EXPECT_EQ(lone.ability.GetLocDescription(nullptr), c.description);
        EXPECT_EQ(lone.ability.GetLocBoardDescription(nullptr), c.onBoard);
    }
}

// Walks the result codes by number, so it relies on the enum having no gaps and on
// AbilityEffectPrevented being its last value to check.
TEST(AbilityText, EveryRefusalWithAMessageHasItsTexts) {
    LoneAbility lone(R"("Color": "Red")", R"({"ActivationErrorOverrides": {
        "CannotHeal": {"Title": "UI_No"}, "StatusChangeImmuneCharacter": {"Title": "UI_No", "Body": "UI_No"}}})");
    for (int value = 0; value <= static_cast<int>(Code::AbilityEffectPrevented); ++value) {
        SCOPED_TRACE(value);
        const auto code = static_cast<Code>(value);
        std::string title, body;
        // The order of the enum carries meaning here: codes from NotEnoughAP onward have a
        // message. StatusChangeImmuneCharacter stays silent even though the core overrides both of
        // its texts.
        const bool speaks =
            code == Code::ConditionsNotMet || (code >= Code::NotEnoughAP && code != Code::StatusChangeImmuneCharacter);
        EXPECT_EQ(lone.ability.GetLocErrorMessage(nullptr, title, body, code), speaks);
        // A leftover UI_ would mean that a token was shown instead of its translation.
        EXPECT_EQ((title + body).find("UI_"), std::string::npos);
        // The override for CannotHeal sets just the title, so no other code may come back with
        // "No".
        EXPECT_EQ(title == "No", code == Code::CannotHeal);
    }
}

TEST(AbilityCost, StaysBetweenTheMinimumAndTheCap) {
    LoneAbility lone(R"("Color": "Red", "ChargeCost": 3, "CostModifierNamedValue": "hitBonus")");
    GameSettingsManager::settings().minimumActiveAbilityAPCost = 2;
    // The charge cost of 3 plus 7 from "hitBonus".
    EXPECT_EQ(lone.ability.GetChargeCost(), 10);
    lone.ability.boardStateCostMod = 1000;
    EXPECT_EQ(lone.ability.GetChargeCost(), ColorTypeExtension::GetAPColorCap(ColorType::Red));
    // The modifier replaces the earlier 1000, so the sum is 10 - 15 = -5, which is raised to the
    // minimum of 2.
    lone.ability.boardStateCostMod = -15;
    EXPECT_EQ(lone.ability.GetChargeCost(), 2);
    lone.data.activationType = ActivationType::DynamicCostActivated;
    // A dynamic cost skips the minimum as well, so the answer is 0 and not 2.
    EXPECT_EQ(lone.ability.GetChargeCost(), 0);
}

TEST(AbilityDefinition, DerivesItsPatternAndMultiplierTables) {
    LoneAbility lone(R"("Color": "Red")", R"({
        "Patterns": [{"Pattern": [1, 2, 2], "EffectSetName": "first"}, {"Pattern": [2, 1, 2], "EffectSetName": "second"}],
        "TileStrengthMultipliers": {"Enemy": [["Trap", "chance"], ["Countdown", "share"]]}})");
    // This input is in neither listed order but holds the same numbers as both patterns, and the
    // set reported is that of the later one. Two numbers are too few to match.
    std::vector entered = {2, 2, 1};
    HString set;
    EXPECT_TRUE(lone.ability.IsValidPatternInput(entered, set));
    EXPECT_EQ(set.ToString(), "second");
    entered = {1, 2};
    EXPECT_FALSE(lone.ability.IsValidPatternInput(entered, set));

    float multiplier = 0;
    // Countdown points to the named value "share", which is 2.5. The table has no entries for
    // Friendly, so that lookup fails.
    EXPECT_TRUE(lone.ability.GetTileStrengthMultiplierForTeam(TeamType::Enemy, TileSubType::Countdown, multiplier));
    EXPECT_EQ(multiplier, 2.5f);
    EXPECT_FALSE(lone.ability.GetTileStrengthMultiplierForTeam(TeamType::Friendly, TileSubType::Countdown, multiplier));

    // An update must keep the core object already held, since others may point to it, yet take
    // over its content: the patterns are gone afterwards. It brings no level data, and the old
    // values still read.
    AbilityCoreData* held = lone.data.coreData;
    AbilityCoreData patternless;
    AbilityBaseData update;
    update.coreData = &patternless;
    lone.data.CopyFrom(update);
    EXPECT_EQ(lone.data.coreData, held);
    EXPECT_TRUE(lone.data.GetRandomValidPattern().empty());
    EXPECT_EQ(lone.ability.IntValue(nullptr, HString("hit")), 10);
}

TEST(AbilityDefinition, ACategoryPerkIgnoresLevelAndRank) {
    using Names = std::vector<std::string>;
    // The second argument is the level. Without a category it must reach 10, but once one is set,
    // level 1 passes with the right category and level 20 fails with the wrong one. Being a
    // champion is still demanded on top.
    AbilityBaseData::PerkRequirementData perk;
    perk.requiredLevel = 10;
    EXPECT_FALSE(perk.MeetsRequirements(1, 9, Names{"Hero"}, true));
    EXPECT_TRUE(perk.MeetsRequirements(1, 10, Names{}, false));
    perk.requiredCategory = HString::Create("Hero");
    EXPECT_TRUE(perk.MeetsRequirements(1, 1, Names{"Hero"}, false));
    EXPECT_FALSE(perk.MeetsRequirements(1, 20, Names{"Villain"}, false));
    perk.requiresChampion = true;
    EXPECT_FALSE(perk.MeetsRequirements(1, 20, Names{"Hero"}, false));
}

// White and Yellow name one pool, and Auxiliary is read as "TeamUp". Wild points are not kept, yet
// adding them still calls the listener, hence three calls.
TEST(ActionPoints, CountsWhiteAsYellowAndTellsOfEachAddition) {
    ActionPoints points;
    int told = 0;
    points.OnActionPointChange = [&](const ActionPoints&) { ++told; };
    points.Add(ColorType::White, 3);
    points.Add(ColorType::Auxiliary, 4);
    points.Add(ColorType::Wild, 5);
    EXPECT_EQ(points.GetActionPoints("Yellow"), 3);
    EXPECT_EQ(points.GetActionPoints("White"), 3);
    EXPECT_EQ(points.GetActionPoints("TeamUp"), 4);
    EXPECT_EQ(points.GetActionPoints("Wild"), 0);
    EXPECT_EQ(told, 3);
}

}  // namespace
}  // namespace tsr
