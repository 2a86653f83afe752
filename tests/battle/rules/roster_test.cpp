/*
 * Checks the board's rules on who stands where in a team, who is at its front and who answers for
 * a colour, and then how action points and stored values read back. Each test builds its own
 * TestBattle, puts characters out of action with Give where it needs to, and asks the rules object
 * directly. No test plays a turn, so the answers come from the state that it has just set up.
 */
#include <gtest/gtest.h>

#include "battle/abilities/status_change.h"
#include "battle/abilities/stored_variables.h"
#include "battle/abilities/team_char_index.h"
#include "battle/board/owner_effects/owner_effect_types.h"
#include "battle/characters/character.h"
#include "content/localization/localization_manager.h"
#include "save/game_state_data.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

const std::vector<TestFighter> kThreeFoes = {{"first"}, {"second"}, {"third"}};

// The status lasts two turns, and as no test here ends a turn, it does not run out before the
// checks.
void Give(TestBattle& battle, Character& character, StatusType status) {
    StatusChange change(status);
    change.newTurns = 2;
    character.SetStatus(&battle.Rules(), change, true);
}

TEST(Roster, GapsInALineUpClose) {
    TestBattle battle({.foes = kThreeFoes, .start = false});
    // This must come before Start, which forms the teams from the saved state: the emptied first
    // place is then skipped and "second" moves up to index 0.
    battle.State().gameBoardEnemyCharacter0.clear();
    battle.Start();
    const GameModeGameBoard& rules = battle.Rules();
    ASSERT_EQ(rules.GetNumCharactersInTeam(kEnemyTeam), 2);
    EXPECT_EQ(battle.Foe(0).GetIdentifier(), "second");
    EXPECT_EQ(battle.Foe(1).GetCharIndex(), 1);
    // Heroes are counted before foes: the one hero is 0, so foe 1 is 1 + 1 = 2.
    EXPECT_EQ(rules.GetAbsoluteCharacter(2), &battle.Foe(1));
    // An index past the end answers the last of the team, while a negative one answers nobody.
    EXPECT_EQ(rules.GetCharacter(kEnemyTeam, 7), &battle.Foe(1));
    EXPECT_EQ(rules.GetCharacter(kEnemyTeam, -1), nullptr);
}

TEST(Roster, TheFrontMovesDownwardsToWhoeverIsFit) {
    TestBattle battle({.heroes = {{"one"}, {"two"}}, .foes = kThreeFoes});
    GameModeGameBoard& rules = battle.Rules();
    EXPECT_TRUE(rules.IsFurthestBackTargetableChar(battle.Foe(1)));
    // Downwards wraps round: from 0 the front passes to 2 and would then pass to 1, which is why
    // foe 1 was the furthest back.
    rules.SetNextValidCharActive(kEnemyTeam, true);
    EXPECT_EQ(rules.GetActiveCharIndex(kEnemyTeam), 2);

    Give(battle, battle.Foe(1), StatusType::Airborne);
    // From 2 the next would be foe 1, but an airborne character cannot be targeted, so the front
    // goes on to 0.
    rules.CycleActiveCharIndex(kEnemyTeam, 1, true, false);
    EXPECT_EQ(rules.GetActiveCharIndex(kEnemyTeam), 0);
    Give(battle, battle.Foe(2), StatusType::Downed);
    EXPECT_FALSE(rules.CanCycleActiveCharIndex(kEnemyTeam));

    // With nobody to target, anyone who still stands will do.
    Give(battle, battle.Foe(0), StatusType::Downed);
    rules.AdvanceActiveCharToNextCharNotDowned(kEnemyTeam, true, SetActiveCharContext::None);
    EXPECT_EQ(rules.GetActiveCharIndex(kEnemyTeam), 1);
    EXPECT_FALSE(rules.IsEntireTeamDown(kEnemyTeam));

    rules.CycleActiveCharIndex(kPlayerTeam, 1, true, false);
    EXPECT_EQ(rules.GetActiveCharIndex(kPlayerTeam), 0);
}

TEST(Roster, AColourGoesToTheStrongestWhoCanAct) {
    TestBattle battle({.heroes = {{"plain"}, {.id = "red", .colorDamage = {{ColorType::Red, 30}}}}});
    const auto strongest = [&](ColorType color) {
        return battle.Rules().GetStrongestCharacterForColor(kPlayerTeam, color, false);
    };
    EXPECT_EQ(strongest(ColorType::Red), 1);
    EXPECT_EQ(strongest(ColorType::Blue), 0);
    Give(battle, battle.Hero(1), StatusType::Stunned);
    EXPECT_EQ(strongest(ColorType::Red), 0);
    Give(battle, battle.Hero(0), StatusType::Stunned);
    EXPECT_EQ(strongest(ColorType::Red), kNoCharacter);
    // Hero 0 is still stunned, so the answer can only be hero 1, whom Away does not rule out.
    Give(battle, battle.Hero(1), StatusType::Away);
    EXPECT_EQ(strongest(ColorType::Blue), 1);
}

TEST(Roster, NamesakesAreToldApartByWhereTheyStand) {
    TestBattle battle({.foes = {{"twin"}, {"twin"}, {"twin"}}});
    // Each pair is a team and an index. With index 0 in front, index 2 is the middle and index 1
    // the back, in the downward order of the front; a name that occurs once gets no place.
    EXPECT_EQ(battle.Rules().ToString({{0, 0}, {1, 0}, {1, 2}, {1, 1}}),
              "hero, twin (front), twin (middle), twin (back)");
}

TEST(ActionPoints, AChangeAnswersWhatFitted) {
    TestBattle battle;
    const auto change = [&](int amount) {
        return battle.Rules().AdjustTeamActionPointsForColor(APChangeContext::Ability, kPlayerTeam, 0, ColorType::Red,
                                                             0, amount);
    };
    EXPECT_EQ(change(3), 3);
    // Only three points are there to take, so a request for -5 answers -3 and leaves zero.
    EXPECT_EQ(change(-5), -3);
    EXPECT_EQ(battle.AP(ColorType::Red), 0);
    EXPECT_EQ(change(1000), ColorTypeExtension::GetAPColorCap(ColorType::Red));
}

TEST(StoredValues, AGlobalIntegerReadsAsAFloatButNotTheOtherWay) {
    TestBattle battle;
    GameModeGameBoard& rules = battle.Rules();
    rules.GetGlobalVariables().OverwriteInt(HString("whole"), 4);
    rules.GetGlobalVariables().OverwriteFloat(HString("half"), 0.5f);
    float real = 0;
    // It starts at 9 so that the last check can tell a failed read that writes zero from one that
    // leaves the variable alone.
    int whole = 9;
    EXPECT_TRUE(rules.GetGlobalValueAsFloat(HString("whole"), real));
    EXPECT_EQ(real, 4);
    EXPECT_FALSE(rules.GetGlobalValueAsInt(HString("half"), whole));
    EXPECT_EQ(whole, 0);
}

}  // namespace
}  // namespace tsr
