#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/grid/game_board_tile.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/characters/character.h"
#include "support/recording_battle_view.h"
#include "support/test_battle.h"

// The shipped heroes whose abilities keep numbers between their effects and between casts: each is fired in a real
// battle and what it deals or changes is checked against its own named values.
namespace tsr {
namespace {

constexpr int kAllAP = 30;

int Named(TestBattle& battle, const Ability& ability, const char* name) {
    int value = 0;
    EXPECT_TRUE(ability.GetNamedValueAsInt(&battle.Rules(), HString(name), value)) << name;
    return value;
}

// Pays for and fires the hero's ability, choosing the first enemy where it asks for one, and waits until the board
// has settled and any follow-up has run.
void Fire(TestBattle& battle, int hero, int slot) {
    const Ability& ability = *battle.Hero(hero).GetAbility(slot);
    battle.SetAP(ability.GetColorType(), kAllAP);
    battle.Flow().TryActivateHeroAbility(hero, slot);
    battle.RunUntilIdle();
    if (battle.Flow().IsWaitingForPanel()) {
        battle.Flow().SelectedCharacterChoiceInput("0");
        battle.RunUntilIdle();
    }
    ASSERT_FALSE(battle.Flow().IsWaitingForAbilityInput());
    ASSERT_LT(battle.AP(ability.GetColorType()), kAllAP);
}

// What the foe loses to the cast, from health enough that no cast downs it.
int DamageOf(TestBattle& battle, int hero, int slot) {
    constexpr int kPlentyOfHealth = 50000;
    Character& foe = battle.Foe();
    foe.SetHealthMax(kPlentyOfHealth);
    foe.SetCurrentHealthToMaxHealth();
    Fire(battle, hero, slot);
    return kPlentyOfHealth - foe.GetHealthMin();
}

int CountOf(TestBattle& battle, TileType type) {
    const auto locations = battle.Rules().GetBoard().Locations();
    return static_cast<int>(
        std::ranges::count_if(locations, [&](TileLocation loc) { return battle.Tile(loc).GetTileType() == type; }));
}

// Reckless Swing counts the Red tiles on the board, keeps the count under its bound and deals a base amount plus so
// much for each counted tile.
TEST(VariableAbilities, RecklessSwingDealsMoreForEachRedTileUpToItsBound) {
    struct Case {
        const char* board;  // Empty for a random one.
        int reds;           // -1 to count them.
    } cases[] = {
        {"", -1},
        // Fifteen reds, more than count, and no match yet.
        {"BRKPWPRP/KKBWRWRG/WPPGPPBG/WBRRBBPR/RBWGWBGB/BRGRPWGR/WRKGBRBR/BKPPWKRG", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        TestBattle battle({.board = c.board, .heroes = {{"Haldric"}}, .foes = {{"Rubblehulk"}}, .shipped = true});
        const Ability& swing = *battle.Hero().GetAbility(0);
        ASSERT_EQ(swing.GetBaseData()->type, HString("RecklessSwing"));
        const int reds = CountOf(battle, TileType::Red);
        if (c.reds >= 0) {
            ASSERT_EQ(reds, c.reds);
        }
        const int heroBefore = battle.Hero().GetHealthMin();
        const int counted = std::min(reds, Named(battle, swing, "MostRed"));
        EXPECT_EQ(DamageOf(battle, 0, 0), Named(battle, swing, "Damage") + counted * Named(battle, swing, "PerRed"));
        EXPECT_EQ(heroBefore - battle.Hero().GetHealthMin(), Named(battle, swing, "Recoil"));
    }
}

// Radiance's second blast draws its strength anew each time, between half and one and a half of the first.
TEST(VariableAbilities, RadianceEchoesWithADrawnShareOfItsDamage) {
    TestBattle battle({.heroes = {{"Aurelle"}}, .foes = {{"Rubblehulk"}}, .shipped = true});
    const Ability& radiance = *battle.Hero().GetAbility(2);
    ASSERT_EQ(radiance.GetBaseData()->type, HString("Radiance"));
    const int damage = Named(battle, radiance, "Damage");
    std::vector<float> flares;
    for (int cast = 0; cast < 4; ++cast) {
        SCOPED_TRACE(cast);
        const int dealt = DamageOf(battle, 0, 2);
        float flare = 0;
        ASSERT_TRUE(battle.Hero().GetStoredVariables()->GetFloat(HString("RadianceFlare"), flare));
        EXPECT_GE(flare, 0.5f);
        EXPECT_LE(flare, 1.5f);
        EXPECT_EQ(dealt, damage + static_cast<int>(static_cast<float>(damage) * flare));
        flares.push_back(flare);
    }
    std::ranges::sort(flares);
    EXPECT_NE(flares.front(), flares.back()) << "the blast's strength is drawn anew";
}

// Marked Prey deals its base damage first, and each later cast some more, until it reaches its bound.
TEST(VariableAbilities, MarkedPreyCutsDeeperWithEachCastUpToItsBound) {
    TestBattle battle({.heroes = {{"Ilyra"}}, .foes = {{"Rubblehulk"}}, .shipped = true});
    const Ability& prey = *battle.Hero().GetAbility(2);
    ASSERT_EQ(prey.GetBaseData()->type, HString("MarkedPrey"));
    const int damage = Named(battle, prey, "Damage");
    const int stalk = Named(battle, prey, "Stalk");
    const int most = Named(battle, prey, "MostDamage");
    ASSERT_GT(stalk, 0);
    ASSERT_LT(damage, most);
    const int casts = (most - damage) / stalk + 3;
    for (int cast = 0; cast < casts; ++cast) {
        SCOPED_TRACE(cast);
        EXPECT_EQ(DamageOf(battle, 0, 2), std::min(damage + cast * stalk, most));
    }
}

// The tide is the battle's: each Rising Tide, by either of two casters, turns more tiles than the one before it, up
// to the bound.
TEST(VariableAbilities, RisingTideTurnsMoreTilesAfterEachTideOfTheBattle) {
    RecordingBattleView view;
    TestBattle battle({.heroes = {{"Maelis"}, {"Maelis"}}, .foes = {{"Rubblehulk"}}, .shipped = true, .start = false});
    view.tiles.flow = &battle.Flow();
    battle.DrawOn(&view);
    battle.Start();
    const Ability& tide = *battle.Hero().GetAbility(0);
    ASSERT_EQ(tide.GetBaseData()->type, HString("RisingTide"));
    const int tiles = Named(battle, tide, "Tiles");
    const int swell = Named(battle, tide, "Swell");
    const int most = Named(battle, tide, "MostTiles");
    ASSERT_LT(tiles, most);
    const int casts = (most - tiles) / swell + 2;
    for (int cast = 0; cast < casts; ++cast) {
        SCOPED_TRACE(cast);
        view.tiles.calls.clear();
        Fire(battle, cast % 2, 0);
        // Before the board resolves, when a match of four could make a special tile.
        const auto& calls = view.tiles.calls;
        const auto resolving =
            std::ranges::find_if(calls, [](const std::string& call) { return call.starts_with("ClearTile"); });
        const auto turned = std::count_if(calls.begin(), resolving,
                                          [](const std::string& call) { return call.starts_with("ConvertTile"); });
        EXPECT_EQ(turned, std::min(tiles + cast * swell, most));
    }
    int next = 0;
    EXPECT_TRUE(battle.Rules().GetGlobalVariables().GetInt(HString("RisingTide"), next));
    EXPECT_EQ(next, most);
}

}  // namespace
}  // namespace tsr
