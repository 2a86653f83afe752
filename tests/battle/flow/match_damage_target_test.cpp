#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "battle/characters/character.h"
#include "battle/flow/view_records.h"
#include "support/recording_battle_view.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

// The game's own Cutpurse in front of two allies, drawn on a view that writes down every number leaving a tile.
struct CutpurseBattle {
    CutpurseBattle()
        : battle({.heroes = {{"Ilyra"}, {"Brannoch"}},
                  .foes = {{"ShardThief"}, {"Rubblehulk"}, {"Rattleguard"}},
                  .shipped = true,
                  .start = false}) {
        view.tiles.flow = &battle.Flow();
        battle.DrawOn(&view);
        battle.Start();
    }

    std::map<int, int> Health() {
        std::map<int, int> health;
        for (int slot = 0; slot < 3; ++slot) {
            health[battle.Foe(slot).GetCharIndex()] = battle.Foe(slot).GetHealthMin();
        }
        return health;
    }

    // The player's next match: what each foe lost, and what the numbers flying to each foe said.
    void Match(std::map<int, int>& lost, std::map<int, int>& flown) {
        const std::map<int, int> before = Health();
        view.tileMessages.clear();
        battle.MakeBestMove();
        for (const auto& [character, health] : Health()) {
            if (const int fell = before.at(character) - health; fell > 0) {
                lost[character] = fell;
            }
        }
        battle.RunUntilIdle();  // The numbers fly as the queue is drawn; the foes' own blows aim at the heroes.
        for (const FloatingMessage& message : view.tileMessages) {
            if (message.target && message.target->team == kEnemyTeam) {
                flown[message.target->character] -= message.number[0];
            }
        }
    }

    RecordingBattleView view;
    TestBattle battle;
};

// A match at the Cutpurse flies, as the blow goes, to the characters who take it and with the share each took: split by
// its redirect between its allies, or taken whole by a guard who steps in; none of it to the Cutpurse.
TEST(MatchDamageTarget, FliesToTheCharactersWhoTakeTheBlow) {
    enum class Turn { Redirect, Guard };
    for (const Turn turn : {Turn::Redirect, Turn::Guard}) {
        SCOPED_TRACE(turn == Turn::Redirect ? "redirect" : "guard");
        CutpurseBattle cutpurse;
        TestBattle& battle = cutpurse.battle;
        const int thief = battle.Foe(0).GetCharIndex();
        if (turn == Turn::Redirect) {
            battle.Foe(0).SetRedirect({battle.Foe(1).GetAbsoluteIndex(), battle.Foe(2).GetAbsoluteIndex()}, 100, true,
                                      false);
        } else {
            battle.Foe(2).SetGuarding(true);
        }

        std::map<int, int> lost;
        std::map<int, int> flown;
        cutpurse.Match(lost, flown);
        ASSERT_EQ(lost.size(), turn == Turn::Redirect ? 2u : 1u);
        EXPECT_FALSE(lost.contains(thief));
        EXPECT_EQ(flown, lost);
    }
}

}  // namespace
}  // namespace tsr
