#include <gtest/gtest.h>

#include "battle/abilities/ability.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/characters/character.h"
#include "support/recording_battle_view.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

constexpr int kFullPool = 30;

std::vector<TileLocation> TilesWith(TestBattle& battle, TileSubType subType) {
    std::vector<TileLocation> found;
    for (const TileLocation loc : battle.Rules().GetBoard().Locations()) {
        if (battle.Tile(loc).GetSubTypes().HasSubType(subType)) {
            found.push_back(loc);
        }
    }
    return found;
}

// Pim's Overcharge on a board whose only coloured tiles are the four that it can charge, the three reds of them in a
// line once the blue one is swapped out of it. Blanks fall in after the match, so that nothing else clears.
struct ChargedMatch {
    int damage = 0;
    int redAP = 0;
    std::vector<std::string> panels;
};

ChargedMatch MatchThreeReds(bool overcharged) {
    TestBattle battle(
        {.board = "####/RRBR", .drops = "####", .heroes = {{"Pim"}}, .foes = {{"Gloomling"}}, .shipped = true});
    ChargedMatch result;
    if (overcharged) {
        constexpr int kOvercharge = 2;
        battle.SetAP(battle.Hero().GetAbilityColor(kOvercharge), kFullPool);
        battle.Flow().TryActivateHeroAbility(0, kOvercharge);
        battle.RunUntilIdle();
        for (const TileLocation loc : TilesWith(battle, TileSubType::Charged)) {
            result.panels.push_back(battle.Flow().MakeTileDescString(battle.Tile(loc)));
        }
    }
    battle.SetAP(ColorType::Red, 0);
    const int health = battle.Foe().GetHealthMin();
    EXPECT_EQ(battle.Swap({2, 1}, {3, 1}), SwapResult::Success);
    result.damage = health - battle.Foe().GetHealthMin();
    result.redAP = battle.AP(ColorType::Red);
    battle.Flow().Dispose();
    return result;
}

TEST(ChargedTiles, OverchargedTilesGiveThreeTimesTheirDamageAndAPAndSaySo) {
    const ChargedMatch plain = MatchThreeReds(false);
    const ChargedMatch charged = MatchThreeReds(true);
    ASSERT_GT(plain.damage, 0);
    EXPECT_EQ(plain.redAP, 3);
    EXPECT_EQ(charged.damage, 3 * plain.damage);
    EXPECT_EQ(charged.redAP, 3 * plain.redAP);
    EXPECT_EQ(charged.panels,
              std::vector<std::string>(4, "Deals 3 times the damage and gives 2 extra AP when it is matched."));
}

}  // namespace
}  // namespace tsr
