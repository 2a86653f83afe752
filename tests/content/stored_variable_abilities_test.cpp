/*
 * Each test fires a hero's ability in a TestBattle and compares the hero's stored variables, the
 * foe's health and the AP with figures worked out beforehand. Names such as "Blast" and "Sap" are
 * keys that the ability itself fills, so a test holds only as long as the ability's data uses
 * them. Fire covers abilities that need no choice; those that ask for a tile or a character are
 * driven input by input, with the battle run until idle in between. Board and health are read
 * before the activation, because afterwards tiles may have fallen and matched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/characters/character.h"
#include "core/math/math_utils.h"
#include "support/test_battle.h"

// The shipped abilities that remember tiles, colours, characters and numbers between their own effects, fired in a
// real battle: what they remember must be what they then act on.
namespace tsr {
namespace {

// Must be an amount that a colour can hold in full, since the Footnote test subtracts the cost
// from it to get what is left.
constexpr int kFullAbilityPoints = 30;

// The order matters: the Footnote test compares a stored colour list with this one element by
// element.
const std::vector<ColorType> kBasicColors = {ColorType::White, ColorType::Red,    ColorType::Blue,
                                             ColorType::Green, ColorType::Purple, ColorType::Black};

TestBattleSetUp Teams(const std::string& hero) {
    // The foe in front has no shield and no ability that answers a hit.
    return {.heroes = {{hero}, {"Brannoch_2"}}, .foes = {{"Rubblehulk"}, {"Gloomling"}}, .shipped = true};
}

// A missing variable marks the test as failed but does not stop it; the caller goes on with 0.
int Stored(const Character& owner, const char* name) {
    int value = 0;
    EXPECT_TRUE(Deref(owner.GetStoredVariables()).GetInt(HString(name), value)) << name;
    return value;
}

// Sets the AP of the ability's own colour only and leaves the others as the test put them. An
// ability that asks for a choice would be left standing at its prompt.
void Fire(TestBattle& battle, int slot) {
    battle.SetAP(battle.Hero().GetAbilityColor(slot), kFullAbilityPoints);
    battle.Flow().TryActivateHeroAbility(0, slot);
    battle.RunUntilIdle();
}

// Despite its name, GetHealthMin is the health that is left and falls with each hit; GetHealthMax
// is the full amount.
int HealthOf(const Character& character) {
    return character.GetHealthMin();
}

TEST(StoredVariableAbilities, PowderKegBlowsUpTheSquareItRemembersAndPaysOneAPForEachColourInIt) {
    TestBattle battle(Teams("Pim"));
    const TileLocation centre(3, 3);
    // The nine tiles around the centre, columns and rows 2 to 4. Their colours must be noted now,
    // as the blast takes the tiles away.
    std::vector<TileLocation> square;
    std::set<ColorType> colors;
    for (int col = 2; col <= 4; ++col) {
        for (int row = 2; row <= 4; ++row) {
            square.emplace_back(col, row);
            colors.insert(battle.Tile({col, row}).GetColor());
        }
    }
    // Below the most that a colour holds.
    constexpr int kRed = 20;
    battle.SetAP(ColorType::Red, kRed);
    // Taken before anything is paid, so red still includes the cost, which the last loop takes off
    // again.
    std::vector<int> before;
    for (const ColorType color : kBasicColors) {
        before.push_back(battle.AP(color));
    }

    battle.Flow().TryActivateHeroAbility(0, 1);
    battle.RunUntilIdle();
    ASSERT_TRUE(battle.Flow().IsWaitingForTiles());
    // Choosing the tile and confirming it are separate inputs, and the ability goes on only after
    // the second.
    battle.Flow().SelectedTile(centre.Col(), centre.Row(), false, false);
    battle.RunUntilIdle();
    battle.Flow().SelectedConfirmTilePrompt();
    battle.RunUntilIdle();

    const StoredVariables& memory = Deref(battle.Hero().GetStoredVariables());
    std::vector<TileLocation> blast;
    ASSERT_TRUE(memory.GetTileList(HString("Blast"), blast));
    // Nine entries, with each of the nine squares among them, make the same set in whatever order
    // it was stored.
    EXPECT_EQ(blast.size(), square.size());
    for (const TileLocation loc : square) {
        EXPECT_NE(std::ranges::find(blast, loc), blast.end()) << loc.Col() << ", " << loc.Row();
    }
    std::vector<ColorType> sparks;
    ASSERT_TRUE(memory.GetColorSet(HString("Sparks"), sparks));
    EXPECT_EQ(std::set<ColorType>(sparks.begin(), sparks.end()), colors);
    // The set above swallows duplicates, so only the size shows a colour stored twice, which could
    // then pay twice.
    EXPECT_EQ(sparks.size(), colors.size()) << "a colour is listed twice";

    // The blast's own AP, and whatever the tiles that fall in then match.
    for (size_t index = 0; index < kBasicColors.size(); ++index) {
        const ColorType color = kBasicColors[index];
        const int cost = color == ColorType::Red ? battle.Hero().GetAbility(1)->GetChargeCost() : 0;
        if (colors.contains(color)) {
            // Only a lower bound, because later matches may add more. Red starts at 20, so with a
            // cost of 8 it must end at 13 or above.
            EXPECT_GE(battle.AP(color), before[index] - cost + 1) << static_cast<int>(color);
        }
    }
}

TEST(StoredVariableAbilities, WildGrowthDealsRowansGreenMatchDamageForEachGreenTile) {
    TestBattle battle(Teams("Rowan"));
    int greens = 0;
    for (const TileLocation loc : battle.Rules().GetBoard().Locations()) {
        greens += battle.Tile(loc).GetTileType() == TileType::Green;
    }
    // With no green tile both sides of the last check would be 0 and it would prove nothing.
    ASSERT_GT(greens, 0);
    // Rounded once, before it is multiplied: 10.6 for 5 tiles makes 55, not 53.
    const int sap = MathUtils::Round(battle.Hero().GetModifiedColorDamage(ColorType::Green));
    ASSERT_GT(sap, 0);
    const int health = HealthOf(battle.Foe());

    Fire(battle, 0);

    EXPECT_EQ(Stored(battle.Hero(), "Sap"), sap);
    EXPECT_EQ(health - HealthOf(battle.Foe()), greens * sap);
}

TEST(StoredVariableAbilities, BrambleBindRemembersEachFoeItBindsAndItsThornsGrowWithEveryBind) {
    TestBattle battle(Teams("Rowan"));
    // A missing "Thorns" value turns into 0 and fails on the next line, instead of letting 0 match
    // 0 later.
    const int thorns = battle.Hero().GetAbility(2)->IntValue(&battle.Rules(), HString("Thorns")).value_or(0);
    ASSERT_GT(thorns, 0);
    // Both rounds share one battle, so the count carries over. With thorns of 40 the first bind
    // costs the foe 40 and the second 80, which is why health is read anew each round.
    for (int bind = 1; bind <= 2; ++bind) {
        SCOPED_TRACE(bind);
        const int health = HealthOf(battle.Foe());
        battle.SetAP(ColorType::Purple, kFullAbilityPoints);
        battle.Flow().TryActivateHeroAbility(0, 2);
        battle.RunUntilIdle();
        ASSERT_TRUE(battle.Flow().IsWaitingForPanel());
        battle.Flow().SelectedCharacterChoiceInput("0");  // Rowan herself: the foe in front stays where it is.
        battle.RunUntilIdle();

        EXPECT_TRUE(battle.Foe().IsStunned());
        EXPECT_EQ(health - HealthOf(battle.Foe()), bind * thorns);
        const auto& memory = battle.Hero().GetStoredCharacterVariables();
        // The hero keeps a separate set of variables for each character, under that character's
        // unique ID.
        const auto entry = memory.find(battle.Foe().GetUniqueID());
        ASSERT_NE(entry, memory.end());
        int binds = 0;
        EXPECT_TRUE(Deref(entry->second).GetInt(HString("Binds"), binds));
        EXPECT_EQ(binds, bind);
    }
    // The other foe was never bound, so its thorns start from nothing.
    EXPECT_FALSE(battle.Hero().GetStoredCharacterVariables().contains(battle.Foe(1).GetUniqueID()));
}

TEST(StoredVariableAbilities, CleansingFlameBurnsTwiceAFoeDownToAThirdOfItsHealth) {
    struct Case {
        bool dying;
        int hits;
    };
    // The two cases sit on either side of the limit. For a foe with 100 health, 33 is low enough
    // for the second hit and 34 is not. Each case has a fresh battle, so no damage or memory is
    // left from the other.
    for (const Case test : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(test.dying);
        TestBattle battle(Teams("Oswin"));
        const Ability& flame = *battle.Hero().GetAbility(1);
        const int damage = flame.IntValue(&battle.Rules(), HString("Damage")).value_or(0);
        ASSERT_GT(damage, 0);
        battle.Foe().SetNewRegularHealth(battle.Foe().GetHealthMax() / 3 + (test.dying ? 0 : 1));
        const int health = HealthOf(battle.Foe());
        Fire(battle, 1);

        // "Flicker" is the health from before the first hit, so that hit's own damage cannot push
        // the foe under the limit.
        EXPECT_EQ(Stored(battle.Hero(), "Flicker"), health);
        EXPECT_EQ(Stored(battle.Hero(), "Wick"), battle.Foe().GetHealthMax());
        // The tiles that fall into the burnt ones' places may match and hit the foe a little more.
        EXPECT_GE(health - HealthOf(battle.Foe()), test.hits * damage);
        // Together with the lower bound this tells one hit from two: at 50 damage, one hit costs
        // 50 to 99 and two cost 100 to 149.
        EXPECT_LT(health - HealthOf(battle.Foe()), (test.hits + 1) * damage);
    }
}

TEST(StoredVariableAbilities, FootnoteGainsAPInEveryColourButTheOneThatPaidForIt) {
    TestBattle battle(Teams("Quill"));
    const Ability& footnote = *battle.Hero().GetAbility(0);
    const int points = footnote.IntValue(&battle.Rules(), HString("Points")).value_or(0);
    ASSERT_GT(points, 0);
    // The paid round has to come first, in the same battle, so that the second has an earlier
    // payment in blue to disregard.
    for (const bool paid : {true, false}) {
        SCOPED_TRACE(paid);
        for (const ColorType color : kBasicColors) {
            // Reset for each round, or the points gained in the first would still be counted in
            // the second.
            battle.SetAP(color, 3);
        }
        if (paid) {
            Fire(battle, 0);
        } else {
            // As a teammate's spell fires it: nothing is paid, and the last paid colour is not held against it.
            battle.Rules().ActivateAbilityIgnoringAP(&battle.Hero(), 0, nullptr);
            battle.RunUntilIdle();
        }
        std::vector<ColorType> margins;
        ASSERT_TRUE(Deref(battle.Hero().GetStoredVariables()).GetColorSet(HString("Margins"), margins));
        std::vector<ColorType> expected = kBasicColors;
        if (paid) {
            std::erase(expected, ColorType::Blue);
        }
        EXPECT_EQ(margins, expected);
        for (const ColorType color : expected) {
            EXPECT_EQ(battle.AP(color), 3 + points) << static_cast<int>(color);
        }
        if (paid) {
            // Blue started this round at the full amount, so anything beyond the cost taken off
            // would be points it should not get.
            EXPECT_EQ(battle.AP(ColorType::Blue), kFullAbilityPoints - footnote.GetChargeCost());
        }
    }
}

TEST(StoredVariableAbilities, RevisedEditionDealsMoreForEachBlueAPTheTeamHolds) {
    TestBattle battle(Teams("Quill"));
    const Ability& edition = *battle.Hero().GetAbility(1);
    const int damage = edition.IntValue(&battle.Rules(), HString("Damage")).value_or(0);
    const int ink = edition.IntValue(&battle.Rules(), HString("Ink")).value_or(0);
    ASSERT_GT(ink, 0);
    // The ability is paid in another colour; if it were blue, Fire would overwrite the 8.
    battle.SetAP(ColorType::Blue, 8);
    const int health = HealthOf(battle.Foe());

    Fire(battle, 1);

    EXPECT_EQ(Stored(battle.Hero(), "BlueAP"), 8);
    // The bonus is added for each AP held: with damage 100 and ink 5, 8 blue AP make 140.
    EXPECT_EQ(Stored(battle.Hero(), "Edition"), damage + 8 * ink);
    // Tiles that the shuffle lines up are matched too, and hit the foe as well.
    EXPECT_GE(health - HealthOf(battle.Foe()), damage + 8 * ink);
}

}  // namespace
}  // namespace tsr
