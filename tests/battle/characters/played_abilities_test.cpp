#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/characters/character.h"
#include "engine/reflect/enum.h"
#include "support/recording_battle_view.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

constexpr int kFullCharge = 30;

// The game's own characters, in a battle drawn on a view that writes down each banner.
struct Played {
    explicit Played(const TestBattleSetUp& setUp) : battle(Shipped(setUp)) {
        view.tiles.flow = &battle.Flow();
        battle.DrawOn(&view);
        battle.Start();
    }

    static TestBattleSetUp Shipped(TestBattleSetUp setUp) {
        setUp.shipped = true;
        setUp.start = false;
        return setUp;
    }

    void Charge(int team, ColorType only, int amount) {
        for (const ColorType color : ColorTypeC::kAPColors) {
            battle.SetAP(color, color == only ? amount : 0, team);
        }
    }

    // The player moves until the foes have spent some of that colour: a match of four or five keeps the move.
    void MoveUntilTheFoesSpend(ColorType color) {
        const int charged = battle.AP(color, kEnemyTeam);
        for (int move = 0; move < 3 && battle.AP(color, kEnemyTeam) == charged; ++move) {
            battle.MakeBestMove();
            battle.RunUntilIdle();
        }
    }

    std::vector<int> Firers(int team) const {
        std::vector<int> firers;
        for (const AbilityActivatedBanner& banner : view.banners) {
            if (banner.team == team) {
                firers.push_back(banner.character);
            }
        }
        return firers;
    }

    RecordingBattleView view;
    TestBattle battle;
};

// One teammate, not Quill and not both, fires one of their abilities, though their own colours hold no AP.
TEST(PlayedQuill, BorrowedSpellHasOneTeammateFireAnAbilityForFree) {
    constexpr int kBorrowedSpell = 2;
    for (const std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        Played played(
            {.heroes = {{"Quill"}, {"Ilyra"}, {"Brannoch"}}, .foes = {{"Ashfang"}, {"Sporeback"}}, .seed = seed});
        TestBattle& battle = played.battle;
        const int quill = battle.Hero().GetCharIndex();
        played.Charge(kPlayerTeam, battle.Hero().GetAbilityColor(kBorrowedSpell), 10);

        battle.Flow().TryActivateHeroAbility(quill, kBorrowedSpell);
        battle.RunUntilIdle();
        EXPECT_FALSE(battle.Flow().IsWaitingForAbilityInput());
        const std::vector<int> firers = played.Firers(kPlayerTeam);
        ASSERT_EQ(firers.size(), 2u);
        EXPECT_EQ(firers[0], quill);
        EXPECT_NE(firers[1], quill);
    }
}

// Close Ranks, cast as the foes' turn opens with every pool full, outlasts their own blows of that turn, Rusty Thrust's
// among them, and the player's next blow at Rubblehulk in front lands on Rattleguard.
TEST(PlayedRattleguard, CloseRanksOnTheFoesTurnTakesThePlayersNextBlow) {
    Played played({.heroes = {{"Ilyra"}, {"Brannoch"}}, .foes = {{"Rubblehulk"}, {"Rattleguard"}}});
    TestBattle& battle = played.battle;
    Character& rubblehulk = battle.Foe(0);
    Character& rattleguard = battle.Foe(1);
    for (const ColorType color : ColorTypeC::kBasicColors) {
        battle.SetAP(color, kFullCharge, kEnemyTeam);
    }
    const int heroes = battle.Hero(0).GetHealthMin() + battle.Hero(1).GetHealthMin();

    constexpr int kCloseRanks = 0;
    played.MoveUntilTheFoesSpend(rattleguard.GetAbilityColor(kCloseRanks));
    const std::vector<int> firers = played.Firers(kEnemyTeam);
    ASSERT_EQ(std::ranges::count(firers, rattleguard.GetCharIndex()), 2) << "Close Ranks and Rusty Thrust";
    ASSERT_LT(battle.Hero(0).GetHealthMin() + battle.Hero(1).GetHealthMin(), heroes);
    EXPECT_TRUE(rattleguard.IsGuarding());

    const int front = rubblehulk.GetHealthMin();
    const int guard = rattleguard.GetHealthMin();
    battle.MakeBestMove();
    EXPECT_EQ(rubblehulk.GetHealthMin(), front);
    EXPECT_LT(rattleguard.GetHealthMin(), guard);
    EXPECT_FALSE(rattleguard.IsGuarding());
}

// Morvane's rite, charged and alone, comes on the foes' turn and takes the same from each of the player's full pools.
TEST(PlayedMorvane, DrainTheWorldTakesFromEveryColour) {
    Played played({.heroes = {{"Ilyra"}, {"Brannoch"}}, .foes = {{"Morvane"}}});
    TestBattle& battle = played.battle;
    constexpr int kDrainTheWorld = 2;
    played.Charge(kEnemyTeam, battle.Foe().GetAbilityColor(kDrainTheWorld), kFullCharge);
    for (const ColorType color : ColorTypeC::kBasicColors) {
        battle.SetAP(color, kFullCharge);
    }

    played.MoveUntilTheFoesSpend(battle.Foe().GetAbilityColor(kDrainTheWorld));
    EXPECT_EQ(played.Firers(kEnemyTeam), std::vector<int>{battle.Foe().GetCharIndex()});
    const int left = battle.AP(ColorType::White);
    EXPECT_TRUE(left == kFullCharge - 3 || left == kFullCharge - 1) << left;
    for (const ColorType color : ColorTypeC::kBasicColors) {
        EXPECT_EQ(battle.AP(color), left) << EnumName(color);
    }
}

}  // namespace
}  // namespace tsr
