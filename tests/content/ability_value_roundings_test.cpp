#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/stored_variables.h"
#include "battle/characters/character.h"
#include "content/records/color_type.h"
#include "save/game_state_data.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

// A hero of high level with upgraded abilities: the upgrades scale the whole numbers of an ability's text into
// fractions, which its text writes rounded. The blow is worked out from the numbers that the text writes.
TEST(AbilityValueRoundings, AnUpgradedBlowWorksWithTheNumbersThatItsTextWrites) {
    const struct {
        const char* hero;
        int slot;
        ColorType held;  // Held at 30 as the ability fires, for those that count it.
        const char* stored;
        std::vector<const char*> sum;  // The text's numbers whose sum, each once, the blow stores,
        const char* timesHeld;         // plus this one for each point held or tile counted,
        const char* counted;           // counted in this variable.
        bool asks = false;             // The ability asks for a target.
    } cases[] = {
        {"Quill", 1, ColorType::Blue, "Edition", {"Damage"}, "Ink", "BlueAP"},
        {"Haldric", 0, ColorType::None, "SwingDamage", {"Damage"}, "PerRed", "SwingReds"},
        // The first cast deals Damage, and keeps Stalk more for the next.
        {"Ilyra", 2, ColorType::None, "PreyDamage", {"Damage", "Stalk"}, nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        // Else nothing here needs rounding.
        bool fractional = false;
        for (const int upgrade : {2, 5, 9}) {
            SCOPED_TRACE(std::string(c.hero) + " at upgrade " + std::to_string(upgrade));
            TestBattle battle({.heroes = {{c.hero}, {"Brannoch_2"}},
                               .foes = {{"Rubblehulk"}, {"Gloomling"}},
                               .shipped = true,
                               .start = false});
            battle.State().gameBoardLoanedCharacterEffectiveLevelOverrides = {50, 50, 50};
            battle.State().gameBoardLoanedCharacter0AbilityLevels = {upgrade, upgrade, upgrade};
            battle.Start();
            Character& hero = battle.Hero();
            const Ability& ability = Deref(hero.GetAbility(c.slot));
            int expected = 0;
            for (const char* name : c.sum) {
                expected += ability.IntValue(&battle.Rules(), HString(name)).value_or(-1);
            }
            for (const char* name : {c.sum.front(), c.sum.back(), c.timesHeld ? c.timesHeld : c.sum.back()}) {
                float exact = 0;
                ability.GetNamedValueAsFloat(&battle.Rules(), HString(name), exact);
                fractional = fractional || exact != static_cast<float>(static_cast<int>(exact));
            }
            if (c.held != ColorType::None) {
                battle.SetAP(c.held, kFullCharge);
            }
            battle.SetAP(hero.GetAbilityColor(c.slot), kFullCharge);
            battle.Flow().TryActivateHeroAbility(0, c.slot);
            battle.RunUntilIdle();
            if (c.asks) {
                battle.AnswerAbilityInput();
                battle.RunUntilIdle();
            }
            int count = 0;
            if (c.counted) {
                ASSERT_TRUE(Deref(hero.GetStoredVariables()).GetInt(HString(c.counted), count));
                expected += count * ability.IntValue(&battle.Rules(), HString(c.timesHeld)).value_or(-1);
            }
            int stored = 0;
            ASSERT_TRUE(Deref(hero.GetStoredVariables()).GetInt(HString(c.stored), stored));
            EXPECT_EQ(stored, expected);
        }
        EXPECT_TRUE(fractional) << c.hero << ": no upgrade leaves a fraction to round";
    }
}

}  // namespace
}  // namespace tsr
