/*
 * Plays short battles turn by turn and checks what starts, keeps or ends a turn, and when
 * abilities fire within it. The abilities take their effects from small JSON cores, in which a
 * TurnNote appends its name and the turn number to one shared string; a test reads there what
 * fired and when. The Turns fixture loads these cores, then builds a CombatRig whose two sides are
 * armed alike. Passing on the rig ends the player's turn and lets the enemy play, so the turn
 * number normally goes up by two.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/status_change.h"
#include "combat_rig.h"
#include "engine/reflect/describe.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {

// An effect that notes its name, and the turn in which it ran.
class TurnNote : public AbilityEffect {
public:
    // The answer is yes whatever the board holds, so that an ability with only this effect is not
    // held back as useless.
    bool WillHaveAnEffect(GameModeGameBoard*, const GameBoardEventPtr&, Ability*, Character*,
                          ActivationResults&) const override {
        return true;
    }

    static inline std::string notes;

protected:
    void InternalGo(GameModeGameBoard* board, GameBoardTileModificationGroup&, const GameBoardEventPtr&, Ability*,
                    Character*, Character*, bool) const override {
        notes += fmt::format("{}@{} ", effectName.ToString(), board->totalTurnsSinceInit);
    }
};

// The cores name this type by a string in their JSON, so it has to be registered to be found.
TSR_TYPE(TurnNote, AbilityEffect) {}

namespace {

// The first two heroes and foes each have one red ability: a dear one, and a cheap one. The player's turns are odd.
struct Turns : testing::Test {
    // The second argument is the price in red points: 25 for the dear ability and 20 for the cheap
    // one. The tests below set points just under, at or between these prices.
    static TestBattleSetUp Armed() {
        TestBattleSetUp setUp = CombatRig::Teams();
        setUp.heroes[0].members = setUp.foes[0].members = CombatRig::RedAbility("dear", 25);
        setUp.heroes[1].members = setUp.foes[1].members = CombatRig::RedAbility("cheap", 20);
        return setUp;
    }

    // The whole team is stunned, since one member still on its feet could move for it. The
    // opposing team is named as the source.
    void Stun(int team, int turns) {
        StatusChange stun(StatusType::Stunned);
        stun.newTurns = turns;
        stun.sourceTeamIndex = GameModeGameBoard::GetOpposingTeam(team);
        for (Character* character : rules.ListRegularCharacters(team)) {
            rules.ApplyCharacterStatus(character, stun);
        }
    }

    // Members are built in the order of their declaration, so the cores must stay above the rig,
    // whose battle looks for "dear" and "cheap" as it is set up.
    TestContent cores{
        {{"dear.json", R"({"Effects": [{"Type": "TurnNote", "Name": "dear"}]})"},
         {"cheap.json", R"({"RandomFireEligible": true, "Effects": [{"Type": "TurnNote", "Name": "cheap"}]})"}}};
    CombatRig rig{Armed()};
    TestBattle& battle = rig.battle;
    GameModeGameBoard& rules = rig.rules;
};

TEST_F(Turns, AnExtraMoveKeepsTheTurnAndARoundCountsTwo) {
    // With this switch off, a finished phase gives the player another move within turn 1 instead
    // of passing to the enemy.
    rules.endSwappingAfterResolvingSwap = false;
    rules.FinishPlayerPhase();
    battle.RunUntilIdle();
    EXPECT_EQ(rules.totalTurnsSinceInit, 1);
    EXPECT_EQ(rules.extraTurnsSincePlayerTurnStarted, 1);

    rules.endSwappingAfterResolvingSwap = true;
    rig.Pass();
    EXPECT_EQ(rules.curTeam, kPlayerTeam);
    // Turn 1 ends, the enemy plays turn 2 and the player begins turn 3. Only the player's own
    // completed turn is counted in playerTurnsSinceInit, and the count of extra moves starts
    // again.
    EXPECT_EQ(rules.totalTurnsSinceInit, 3);
    EXPECT_EQ(rules.playerTurnsSinceInit, 1);
    EXPECT_EQ(rules.extraTurnsSincePlayerTurnStarted, 0);
    EXPECT_TRUE(rules.tookAnyDamage);
}

TEST_F(Turns, AStunCostsItsVictimsThatManyTurns) {
    Stun(kEnemyTeam, 2);
    rig.Pass();
    EXPECT_TRUE(battle.Foe().IsStunned());
    rig.Pass();
    EXPECT_FALSE(battle.Foe().IsStunned());
    // The enemy was stunned through both of its turns, 2 and 4, and so never made a move that
    // could hurt.
    EXPECT_FALSE(rules.tookAnyDamage);

    // One turn is used up as the enemy begins; the other passes without a move.
    Stun(kPlayerTeam, 2);
    // The player ends turn 5, the enemy plays 6, the stunned player loses 7, the enemy plays 8,
    // and the player can act again in 9. One pass therefore covers four turns.
    rig.Pass();
    EXPECT_EQ(rules.totalTurnsSinceInit, 9);
    EXPECT_FALSE(battle.Hero().IsStunned());
}

TEST_F(Turns, ACountdownTicksWhenItsOwnersTurnBegins) {
    // A stunned enemy makes no moves, so nothing but the countdown can disturb the bomb during the
    // three rounds.
    Stun(kEnemyTeam, 9);
    std::vector<int> fired;
    GameBoardTile& bomb = rig.Plant({0, 0}, TileSubType::Countdown, battle.Hero());
    bomb.relatedAbilitySlot = 0;
    bomb.SetCounterDelegate(
        2, {HString::Create("boom"), AbilityEffectSetType::CountdownExpired}, {}, {}, {}, {},
        [&](GameModeGameBoard*, int, TileLocation, const AbilityEffectSet&, bool) {
            fired.push_back(rules.totalTurnsSinceInit);
            // Without its subtype the tile stops counting, so the third round adds no second
            // entry.
            bomb.ClearSubTypes();
        },
        nullptr);
    for (int round = 0; round < 3; ++round) {
        rig.Pass();
    }
    // The count of 2 goes down as the player's turns begin: to 1 in turn 3 and to 0 in turn 5.
    // Nothing happens in the enemy's turns 2 and 4.
    EXPECT_EQ(fired, std::vector{5});
}

TEST_F(Turns, ASpecialTileIsListedWhenItsOwnerNoLongerHasTheAbilityThatMadeIt) {
    Character& hero = battle.Hero(0);
    const struct {
        TileLocation loc;
        int team;
        int slot;
    } tiles[] = {
        {{3, 1}, kPlayerTeam, 0},   // Listed.
        {{1, 0}, kPlayerTeam, 0},   // Listed, and first: the board is read row by row.
        {{2, 0}, kPlayerTeam, -1},  // Made by no ability.
        {{4, 0}, kPlayerTeam, 5},   // Names a slot the owner does not have.
        {{0, 1}, kEnemyTeam, 0},    // Same index, the other side.
    };
    for (const auto& t : tiles) {
        GameBoardTile& tile = rig.Plant(t.loc, TileSubType::Countdown, hero);
        // Plant has made the hero the owner; changing only the team leaves the same index on the
        // other side, which must not pass for the hero.
        tile.ownerTeam = t.team;
        tile.relatedAbilitySlot = t.slot;
    }
    rig.Plant({0, 2}, TileSubType::Countdown, battle.Hero(1)).relatedAbilitySlot = 0;

    std::vector<TileLocation> listed;
    // While the hero still has the ability, none of its tiles is listed.
    EXPECT_FALSE(rules.GetUnavailableAbilityTiles(hero, listed));
    EXPECT_TRUE(listed.empty());

    hero.GetAbility(0)->SetIsAvailable(false);
    // The other hero loses an ability too, so its tile at column 0, row 2 would show up if owners
    // were mixed up.
    battle.Hero(1).GetAbility(0)->SetIsAvailable(false);
    EXPECT_TRUE(rules.GetUnavailableAbilityTiles(hero, listed));
    EXPECT_EQ(listed, (std::vector<TileLocation>{{1, 0}, {3, 1}}));
}

TEST_F(Turns, AProtectorStepsInFront) {
    rig.spare.SetOwner(&battle.Hero(1), 0);
    rig.Grant(TileCharacterEffectType::GrantProtector, battle.Hero(), 0);
    rules.DoUpkeepForProtectingForAllTeams();
    EXPECT_EQ(rules.currentFriendlyChar, 1);
}

TEST_F(Turns, ThePlayerPaysForAnAbilityAndKeepsTheTurn) {
    // 24 points are one short of the dear ability. The refusal costs nothing, so the cheap one can
    // still take 20 and leave 4.
    battle.SetAP(ColorType::Red, 24);
    EXPECT_EQ(rules.ActivateAbility(&battle.Hero(0), 0, nullptr).code, AbilityActivationResult::NotEnoughAP);
    EXPECT_EQ(rules.ActivateAbility(&battle.Hero(1), 0, nullptr).code, AbilityActivationResult::Success);
    battle.RunUntilIdle();
    EXPECT_EQ(TurnNote::notes, "cheap@1 ");
    EXPECT_EQ(battle.AP(ColorType::Red), 4);
    EXPECT_EQ(rules.totalTurnsSinceInit, 1);
}

TEST_F(Turns, TheEnemyFiresItsDearestAndSavesUpForItWhileItCan) {
    battle.SetAP(ColorType::Red, 25, kEnemyTeam);
    rig.Pass();
    EXPECT_EQ(TurnNote::notes, "dear@2 ");

    // This catalogue gives a cheaper ability no chance.
    battle.SetAP(ColorType::Red, 20, kEnemyTeam);
    rig.Pass();
    EXPECT_EQ(TurnNote::notes, "dear@2 ");

    rig.Hit(battle.Foe(0), 1000);
    // The points are set again because the enemy's move in turn 4 may have changed them. With foe
    // 0 down there is no dearer ability to save for, and the cheap one fires in turn 6.
    battle.SetAP(ColorType::Red, 20, kEnemyTeam);
    rig.Pass();
    EXPECT_EQ(TurnNote::notes, "dear@2 cheap@6 ");
}

TEST_F(Turns, ARandomFireWaitsForItsTeamsTurnAndIsFree) {
    // Of the two cores only "cheap" is marked as eligible for a random fire. The foe is given no
    // red points for it.
    rules.AddRandomAbilityFire(&battle.Foe(1), {}, {}, "", true);
    rules.DoRandomAbilityFires(false);
    EXPECT_EQ(TurnNote::notes, "");
    rig.Pass();
    EXPECT_EQ(TurnNote::notes, "cheap@2 ");
}

TEST(AutomaticFiring, AnAbilityThatEndsTheTurnEndsThePlayersTurnWhenFiredForThePlayer) {
    const TestContent cores{
        {{"ender.json", R"({"Effects": [{"Type": "EndTurn"}, {"Type": "TurnNote", "Name": "ender"}]})"}}};
    TestBattleSetUp setUp = CombatRig::Teams();
    setUp.heroes[0].members = CombatRig::RedAbility("ender", 10);
    setUp.start = false;
    TestBattle battle(setUp);
    battle.DrawOn(nullptr);  // For the player's record.
    battle.Start();
    CurrentPlayer().SetAutoFireAbilities(true);
    TurnNote::notes.clear();

    // Ten points pay for one firing. Turn 1 ends, the enemy plays 2, and the ability fires by
    // itself in 3; although EndTurn stands first in its core, the note after it still runs in that
    // turn.
    battle.SetAP(ColorType::Red, 10);
    battle.Rules().HandleEndPlayerTurn(nullptr, nullptr);
    battle.RunUntilIdle();
    EXPECT_EQ(TurnNote::notes, "ender@3 ");
    // The enemy has moved again, and the player's next turn has begun.
    EXPECT_EQ(battle.Rules().curTeam, kPlayerTeam);
    EXPECT_EQ(battle.Rules().playerTurnsSinceInit, 2);
}

TEST_F(Turns, AForcedMoveForThePlayerEndsTheTurnUnlessItEarnsAnother) {
    const struct {
        const char* why;
        const char* board;
        int playerTurns;
        int extraMoves;
    } cases[] = {
        {"a three", "RRWBGP/KPRTPB/BGKPGT", 1, 0},
        {"a five", "RRWRRG/KPRTPB/BGKPGT", 0, 1},
    };
    for (const auto& c : cases) {
        battle.Restart(c.board, "KTPWKTPW");
        EXPECT_EQ(battle.Rules().ForceDoPlayerAITurn(), 0) << c.why;
        battle.RunUntilIdle();
        EXPECT_EQ(battle.Rules().curTeam, kPlayerTeam) << c.why;
        EXPECT_EQ(battle.Rules().playerTurnsSinceInit, c.playerTurns) << c.why;
        EXPECT_EQ(battle.Rules().extraTurnsSincePlayerTurnStarted, c.extraMoves) << c.why;
    }
}

TEST_F(Turns, TheBestSwapIsTheLongestAndThenTheOneThatCharges) {
    const struct {
        const char* why;
        const char* board;
        std::set<int> columns;
    } cases[] = {
        {"a blue four over a red three", "RRWKBBWB/KPRTPKBT", {6}},
        {"the red of two threes", "RRWKBBWG/KPRTPKBT", {2}},
        {"either of two that charge nothing", "GGWKBBWR/KPGTPKBT", {2, 6}},
    };
    for (const auto& c : cases) {
        battle.Restart(c.board);
        std::set<int> chosen;
        // Equal swaps are drawn at random, so one draw proves little; thirty make it very unlikely
        // that either column is missed. Both tiles of these swaps share a column, so it does not
        // matter which one is loc1.
        for (int draw = 0; draw < 30; ++draw) {
            chosen.insert(battle.Rules().GetBestSwapForTeam(kEnemyTeam).value().loc1.Col());
        }
        EXPECT_EQ(chosen, c.columns) << c.why;
    }
}

}  // namespace
}  // namespace tsr
