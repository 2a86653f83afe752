/*
 * Plays battles with the characters of the shipped set-up and checks that their abilities can be
 * charged, fired and described. Two parameterized suites take a hero or a foe by name and play on
 * to the end of the battle; the other tests pin down single abilities. The tests that read the
 * view build the battle unstarted, tie the view and the flow together, and call Start after that.
 * From then on a test fills an AP pool, activates an ability or makes a move, and drains the queue
 * with RunUntilIdle before it looks at the result.
 */
#include <gtest/gtest.h>

#include "battle/abilities/ability.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "content/records/team_up_token.h"
#include "core/math/math_utils.h"
#include "save/game_state_data.h"
#include "support/recording_battle_view.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

// Bounds the loop below, so a battle that cannot finish fails its expectation instead of hanging
// the run.
constexpr int kMaxMoves = 400;

void PlayToTheEnd(TestBattle& battle) {
    // The queue is drained after each move, so gameEnded is read once the move has had its full
    // effect.
    for (int move = 0; move < kMaxMoves && !battle.Rules().gameEnded; ++move) {
        battle.MakeBestMove();
        battle.RunUntilIdle();
    }
    EXPECT_TRUE(battle.Rules().gameEnded);
}

class ShippedHero : public testing::TestWithParam<std::string> {};

TEST_P(ShippedHero, PaysForAndUsesEveryAbilityAndDescribesItInFull) {
    RecordingBattleView view;
    TestBattle battle({.heroes = {{GetParam()}, {"Brannoch_2"}},
                       .foes = {{"Morvane"}, {"Rubblehulk"}},
                       .shipped = true,
                       .start = false});
    view.tiles.flow = &battle.Flow();
    battle.DrawOn(&view);
    // Each slot gets a battle of its own, from Start to Dispose, because the one before it has
    // been played to its end.
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        battle.Start();
        // Must hold before GetAbility(slot) is dereferenced below for slots 0 to 2.
        ASSERT_EQ(battle.Hero().GetNumAbilities(), 3);
        // Some abilities need a wound to heal, or enemy AP to take.
        for (int move = 0; move < 3; ++move) {
            battle.MakeBestMove();
            battle.RunUntilIdle();
        }
        const Ability& ability = *battle.Hero().GetAbility(slot);
        const std::string description = ability.GetLocDescription(&battle.Rules());
        // find_first_of matches any one of the three characters, so this catches an unfilled
        // placeholder such as ${Tiles} as well as a raw key such as Ability_WildGrowth.
        EXPECT_EQ(description.find_first_of("${_"), std::string::npos) << description;

        // A passive ability cannot be fired by hand; its description is still checked, and its
        // battle is still played out.
        if (!ability.IsPassivelyActivated()) {
            battle.SetAP(ability.GetColorType(), kFullCharge);
            // Drops the calls of the three moves above, so that a banner from one of them cannot
            // satisfy the check below.
            view.calls.clear();
            battle.Flow().TryActivateHeroAbility(0, slot);
            battle.RunUntilIdle();
            battle.AnswerAbilityInput();
            EXPECT_FALSE(battle.Flow().IsWaitingForAbilityInput());
            // The banner shows once the charge is paid; the AP itself may be full again after the board's cascade.
            EXPECT_FALSE(view.Calls("DisplayAbilityActivatedMessage").empty()) << description;
        }
        PlayToTheEnd(battle);
        battle.Flow().Dispose();
    }
}

// The lambda turns the parameter into the test's name, so the names must be unique and fit
// GoogleTest's rules for names: letters and digits, no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(All, ShippedHero,
                         testing::Values("Brannoch", "Ilyra", "Maelis", "Pim", "Oswin", "Vesper", "Rowan", "Haldric",
                                         "Kessa", "Sabeth", "Quill", "Aurelle"),
                         [](const auto& info) { return info.param; });

// A choice of effects is judged by what each choice would do: with every pool full, healing is still worth a charge.
TEST(ShippedRowan, GiftOfTheGroveHealsWhenGreenIsFull) {
    RecordingBattleView view;
    TestBattle battle({.heroes = {{"Rowan"}, {"Haldric"}}, .foes = {{"Gloomling"}}, .shipped = true, .start = false});
    view.tiles.flow = &battle.Flow();
    battle.DrawOn(&view);
    battle.Start();
    constexpr int kGift = 1;
    for (const ColorType color : ColorTypeC::kAPColors) {
        battle.SetAP(color, kFullCharge);
    }
    Character& wounded = battle.Hero(1);
    // Halving the current health leaves room to heal: 700 would become 350. At full health the
    // comparison at the end could not show a gain.
    wounded.SetNewRegularHealth(wounded.GetHealthMin() / 2);
    const int before = wounded.GetTempTotalHealth();

    battle.Flow().TryActivateHeroAbility(0, kGift);
    battle.RunUntilIdle();
    // Stops here if no panel opened, since the choice below would then answer nothing.
    ASSERT_TRUE(battle.Flow().IsWaitingForPanel());
    battle.Flow().SelectedEffectSetChoiceInput("0");
    battle.RunUntilIdle();
    EXPECT_GT(wounded.GetTempTotalHealth(), before);
    EXPECT_LT(battle.AP(ColorType::White), kFullCharge);
}

// A team-up strikes with its own hero's strengths: lent, Wild Growth deals Rowan's Green match damage once for each
// Green tile, as her own does.
TEST(ShippedRowan, WildGrowthLentAsATeamUpDealsHerGreenMatchDamage) {
    TestBattle battle({.heroes = {{"Maelis"}}, .foes = {{"Gloomling"}}, .shipped = true, .start = false});
    // The token has to be in the state before Start, which is why the battle is built unstarted.
    battle.State().gameBoardPlayerTeamUp0 = std::make_shared<TeamUpToken>("Rowan", 0, 1, 1, "", "", false);
    battle.Start();
    const Character& rowan = Deref(battle.Rules().GetTeamUpCharacters(kPlayerTeam).front());
    ASSERT_EQ(rowan.GetAbility(0)->GetName(), "Ability_WildGrowth");
    Character& foe = battle.Foe();
    // Both arguments are differences that bring the value to 100000: a foe with 800 of 800 gets
    // 99200 added to each. With that much health the blow cannot be cut short by the foe's fall,
    // so the loss equals the damage.
    foe.ModifyHealthMax(100000 - foe.GetHealthMax(), 100000 - foe.GetHealthMin());
    // Counted before the ability runs, as the board may look different afterwards.
    int green = 0;
    for (const TileLocation loc : battle.Rules().GetBoard().Locations()) {
        green += battle.Tile(loc).GetTileType() == TileType::Green;
    }
    // Rounded for one tile and then multiplied, as the damage falls tile by tile: 12.4 on 5 tiles
    // makes 12 * 5 = 60, not 62.
    const int sap = MathUtils::RoundToInt(rowan.GetModifiedColorDamage(ColorType::Green));
    // Without a Green tile or any damage, the last check would compare 0 with 0 and prove nothing.
    ASSERT_GT(sap * green, 0);
    const int before = foe.GetTempTotalHealth();

    battle.SetAP(ColorType::Auxiliary, kFullCharge);
    // A lent ability is addressed with -1 in place of a hero's slot, and its charge goes into the
    // Auxiliary pool.
    battle.Flow().TryActivateHeroAbility(-1, 0);
    battle.RunUntilIdle();
    EXPECT_EQ(before - foe.GetTempTotalHealth(), sap * green);
}

// A prompt for several tiles counts them down, and says when they are all chosen.
TEST(ShippedKessa, KindleCountsDownTheTilesItAsksFor) {
    RecordingBattleView view;
    TestBattle battle({.heroes = {{"Kessa"}}, .foes = {{"Gloomling"}}, .shipped = true, .start = false});
    view.tiles.flow = &battle.Flow();
    battle.DrawOn(&view);
    battle.Start();
    constexpr int kKindle = 1;
    battle.SetAP(battle.Hero().GetAbilityColor(kKindle), kFullCharge);
    battle.Flow().TryActivateHeroAbility(0, kKindle);
    battle.RunUntilIdle();
    ASSERT_TRUE(battle.Flow().IsWaitingForTiles());
    EXPECT_EQ(view.Calls("ShowTilePromptPanel"),
              std::vector<std::string>{"ShowTilePromptPanel Kindle: Choose 3 tiles 3"});

    std::vector<std::string> shown;
    // Takes the first three Blue tiles in board order. With fewer than three on the board, the
    // list stays short and the comparison at the end fails.
    for (const TileLocation loc : battle.Rules().GetBoard().Locations()) {
        if (Count(shown) == 3) {
            break;
        }
        if (battle.Tile(loc).GetTileType() == TileType::Blue) {
            battle.Flow().SelectedTile(loc.Col(), loc.Row(), false, false);
            battle.RunUntilIdle();
            // The view's calls pile up over the loop, so the newest message is the last one.
            const std::vector<std::string> updates = view.Calls("UpdateTilePromptMessage");
            ASSERT_FALSE(updates.empty());
            shown.push_back(updates.back());
        }
    }
    // The text counts what is left, 2 and then one, while the closing number counts what is
    // chosen, 1 to 3. The flag turns true with the third tile.
    EXPECT_EQ(shown, (std::vector<std::string>{"UpdateTilePromptMessage Kindle: Choose 2 tiles false 1",
                                               "UpdateTilePromptMessage Kindle: Choose a tile false 2",
                                               "UpdateTilePromptMessage Kindle: Tap OK to go on true 3"}));
}

class ShippedFoe : public testing::TestWithParam<std::string> {};

TEST_P(ShippedFoe, UsesItsFirstAbilityOnceItCanPay) {
    TestBattle battle({.heroes = {{"Brannoch"}, {"Haldric"}}, .foes = {{GetParam()}}, .shipped = true});
    // Asking the foe for the colour fills the very pool that its first ability draws on.
    const ColorType color = battle.Foe().GetAbilityColor(0);
    battle.SetAP(color, kFullCharge, kEnemyTeam);
    // A match of five keeps the move with the player.
    for (int move = 0; move < 3 && battle.AP(color, kEnemyTeam) == kFullCharge; ++move) {
        battle.MakeBestMove();
        battle.RunUntilIdle();
    }
    EXPECT_LT(battle.AP(color, kEnemyTeam), kFullCharge);
    PlayToTheEnd(battle);
}

INSTANTIATE_TEST_SUITE_P(All, ShippedFoe,
                         testing::Values("Gloomling", "ShardThief", "Ashfang", "Sporeback", "WailingWisp",
                                         "Rattleguard", "Greyveil", "Rubblehulk", "Morvane"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tsr
