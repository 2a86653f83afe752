/*
 * Checks which board events an ability answers, and how many times. The fixture's tests build a
 * comparator from JSON and put it to an event made from one fixed set of facts, so that cases
 * differ only in their filters and event type. The listener tests play a battle instead: abilities
 * answer events sent by the board, and the outcome is read from a foe's health or a stored
 * variable. Many events come as a pair, an immediate one and a delayed twin, and much of the
 * checking is that the two filter alike but are never confused.
 */
#include <gtest/gtest.h>
#include "ability_rig.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/comparators/game_board_event_comparator.h"
#include "engine/reflect/enum.h"
#include "save/game_state_data.h"

namespace tsr {

namespace {

using enum GameBoardEventType;

struct BoardComparator : testing::Test, AbilityRig {
    // The enemy in front acts on the hero, with two red tiles and a blue one.
    BoardComparator() {
        facts->charAbsoluteIndex = battle.Hero().GetAbsoluteIndex();
        // Team 1 is the foes' side, which is why filters on enemies as the cause pass and those on
        // allies do not.
        facts->attackingTeam = 1;
        facts->color = ColorType::Red;
        facts->matchSize = 3;
        facts->effectSet.type = AbilityEffectSetType::Base;
        // Lies on the lower bound of "__Five__", which passes, and above the upper bound of
        // "__Four__", which does not.
        facts->damageAmount = facts->pendingDamageAmount = 5;
        // With health set to 400 below, the heal leads to 600: across the half, but not across ten
        // percent, which was already behind.
        facts->healAmount = facts->pendingHealAmount = 200;
        facts->healthChangeContexts = {HealthChangeContext::Minion};
        facts->newStatus = StatusType::Stunned;
        facts->tileLocs = {{0, 0}, {1, 0}, {2, 0}};
        // Runs parallel to tileLocs. The two red tiles are fully destroyed and the blue one only
        // in part, so a demand that all destroyed tiles be red holds until partial destruction is
        // counted too.
        facts->fullyDestroyed = {true, true, false};
        for (const TileLocation loc : facts->tileLocs) {
            // Copies are in the same order as the locations, so a filter can look at the tiles
            // without asking the board.
            facts->tileCopies.push_back(std::make_shared<GameBoardTile>(battle.Tile(loc)));
        }
        battle.Hero().SetNewTemporaryHealth(400);
    }

    static auto Comparator(const std::string& type, const std::string& members) {
        // The separating comma is written only if there are members, so a comparator without
        // filters is valid JSON too.
        return Read<std::shared_ptr<GameBoardEventComparator>>(
            fmt::format(R"({{"Type": "{}"{}{}}})", type, members.empty() ? "" : ", ", members));
    }

    int Firings(const GameBoardEventComparator& comparator, GameBoardEventType type) {
        // The event is built as the immediate kind and then relabeled, so a delayed twin carries
        // exactly the same facts.
        const GameBoardEventPtr raised =
            GameBoardEvent::MakeEvent(GameBoardEventTypeExtension::GetImmediateVersion(type), facts);
        raised->type = type;
        int matches = 0;
        int triggers = 0;
        // The number of triggers counts only if the comparator matched; otherwise the result is 0.
        return comparator.Matches(board, raised, matches, triggers, owner) ? triggers : 0;
    }

    GameBoardEventParametersPtr facts = std::make_shared<GameBoardEventParameters>();
    // Takes the hero and the ability from the rig, which is a base and therefore built first.
    ComparatorOwnerInfo owner{0, 0, battle.Hero().GetAbsoluteIndex(), false, false, false, &ability};
};

TEST_F(BoardComparator, EachKindAndItsTwinFilterTheirEvent) {
    // An expected 2 comes from OncePerTile, with one firing for each red tile. Where all tiles
    // must match, the blue one spoils a match of three. A minimum size under an unknown name sets
    // no limit, while "__Four__" is too much for a match of three.
    const struct {
        GameBoardEventType type;
        const char* members;
        int firings;
    } cases[] = {
        {AbilityFired, R"("Allies": true)", 1},
        {AbilityFired, R"("Allies": true, "ExcludeSelf": true)", 0},
        {AbilityFired, R"("Self": true, "AllowedEffectSetTypes": ["FollowUp"])", 0},
        {Match, R"("Self": true, "ColorInfo": {"Colors": ["Red"]}, "MinSizeValueName": "unknown")", 1},
        {Match, R"("Self": true, "ColorInfo": {"Colors": ["Blue"]})", 0},
        {Match, R"("Enemies": true)", 0},
        {Match, R"("Allies": true, "MinSizeValueName": "__Four__")", 0},
        {Match, R"("Allies": true, "TriggerType": "OncePerTile", "TileTypeFilter": {"Types": ["Red"]})", 2},
        {Match, R"("Allies": true, "AllTilesMustMatchFilter": true, "TileTypeFilter": {"Types": ["Red"]})", 0},
        {Match, R"("Allies": true, "ValidSubTypes": ["Blade"])", 0},
        {StatusChanged,
         R"("Self": true, "StatusTypesIncludeFromNew": ["Stunned"], "CausedByChars": {"CurrentEnemy": true})", 1},
        {StatusChanged, R"("Self": true, "StatusTypesIncludeFromPrevious": ["Stunned"])", 0},
        {StatusChanged, R"("AllyTeam": true)", 0},
        {TilesConverted,
         R"("TriggerType": "OncePerTile", "TileFilterBefore": {"AnyType": true}, "TileFilterAfter": {"Types": ["Red"]})",
         2},
        {TilesConverted, R"("TileFilterBefore": {"AnyType": true})", 0},
        {TilesDestroyed,
         R"("TriggerType": "OncePerTile", "TileFilter": {"Types": ["Red"]}, "AllTilesMustMatchFilter": true)", 2},
        {TilesDestroyed,
         R"("TileFilter": {"Types": ["Red"]}, "AllTilesMustMatchFilter": true, "AllowPartialDestruction": true)", 0},
        {TilesDestroyed, R"("CausedByChars": {"AllEnemies": true})", 0},
        {AboutToBeDamaged, R"("self": true, "TileRequiredInMatch": {"Types": ["Blue"]})", 1},
        {AboutToBeDamaged, R"("self": true, "applicableHealthChangeContexts": ["Match"])", 0},
        {Damaged, R"("Self": true, "LowestFixedDamageValueName": "__Five__")", 1},
        {Damaged, R"("Self": true, "HighestFixedDamageValueName": "__Four__")", 0},
        {Damaged, R"("Self": true, "DamagedByEnemies": false)", 0},
        {AboutToBeHealed, R"("Self": true, "CheckNewHealthCrossesThreshold": true, "HealthPercentThreshold": "half")",
         1},
        {AboutToBeHealed,
         R"("Self": true, "CheckNewHealthCrossesThreshold": true, "HealthPercentThreshold": "__Ten__")", 0},
        {Healed, R"("Self": true)", 1},
        {Healed, R"("Allies": true)", 0},
        {AboutToBeDowned, R"("Self": true, "AboutToBeDownedByEnemies": true, "IgnoreDamageContext": true)", 1},
        {AboutToBeDowned, R"("Self": true, "IgnoreDamageContext": true)", 0},
        {Downed, R"("Self": true, "DownedByEnemies": true, "IgnoreDamageContext": true)", 1},
        {Downed, R"("Self": true, "DownedByEnemies": true)", 0},
    };
    // Lets the threshold case name a value that is looked up on the hero, beside the built-in
    // names.
    battle.Hero().GetStoredVariables()->OverwriteInt(HString("half"), 50);
    for (const auto& c : cases) {
        // The same filters must give the same count for the twin, so each row is checked twice.
        for (const GameBoardEventType type : {c.type, GameBoardEventTypeExtension::GetDelayVersion(c.type)}) {
            EXPECT_EQ(Firings(*Comparator(EnumName(type), c.members), type), c.firings) << EnumName(type) << c.members;
        }
    }
}

TEST_F(BoardComparator, OneWithoutFiltersAnswersItsOwnEventOnly) {
    for (const GameBoardEventType type :
         {ActionAllowed, AllCharactersLoaded, BattleStarted, CheckEndGame, EnemyActionAllowed, EnemyTurnAboutToEnd,
          EnemyTurnStarted, EnemyWaveStarted, FriendlyWaveStarted, TurnAboutToEnd, TurnStarted}) {
        const GameBoardEventType twin = GameBoardEventTypeExtension::GetDelayVersion(type);
        // The immediate kind is read under its prefixed name and the twin below under its bare
        // one, which covers both spellings.
        const auto comparator = Comparator("GameBoardEventComparator_" + EnumName(type), "");
        EXPECT_EQ(Firings(*comparator, type), 1) << EnumName(type);
        // Having no filters does not mean answering everything: the twin's event is still refused.
        EXPECT_EQ(Firings(*comparator, twin), 0) << EnumName(type);
        EXPECT_EQ(Firings(*Comparator(EnumName(twin), ""), twin), 1) << EnumName(twin);
    }
}

// Content names a comparator by its event, bare or with either prefix: a delayed twin's name keeps its twin.
TEST_F(BoardComparator, ADelayedTwinIsReadUnderEachOfItsNames) {
    for (const GameBoardEventType type : {TurnStarted, Match}) {
        const GameBoardEventType twin = GameBoardEventTypeExtension::GetDelayVersion(type);
        for (const std::string prefix : {"", "GameBoardEventComparator", "GameBoardEventComparator_"}) {
            const std::string name = prefix + EnumName(twin);
            // Match is given a side to count for; TurnStarted fires without any filter.
            const auto comparator = Comparator(name, type == Match ? R"("Allies": true)" : "");
            EXPECT_EQ(comparator->GetType(), twin) << name;
            // If the name were read as the immediate event, this would fire and the line below
            // would not.
            EXPECT_EQ(Firings(*comparator, type), 0) << name;
            EXPECT_EQ(Firings(*comparator, twin), 1) << name;
        }
    }
}

TEST_F(BoardComparator, AFiringMustPassItsRoll) {
    const auto comparator = Comparator("TurnStarted", R"("ChanceNamedValue": "odds")");
    // The chance is named but has no value yet, and the roll then fails.
    EXPECT_FALSE(comparator->DoesComparatorPassRollForChance(board, owner));
    battle.Hero().GetStoredVariables()->OverwriteFloat(HString("odds"), 0.25f);
    for (const float roll : {0.2f, 0.3f}) {
        // Fixes the roll so that the outcome does not depend on luck: 0.2 is under the chance of
        // 0.25 and passes, 0.3 is not.
        battle.State().debugFixedValueForAbilityActivationRandomRoll = roll;
        EXPECT_EQ(comparator->DoesComparatorPassRollForChance(board, owner), roll < 0.25f);
    }
}

// An event goes to the abilities that answer it as it is sent, and a delayed twin is sent once the board has settled:
// an ability made available or unavailable in between answers the twin as it stands then.
TEST(EventListeners, AreTheAbilitiesAvailableAsEachEventIsSent) {
    // The first listener is judged when the event is raised, so losing its availability afterwards
    // still costs the foe ten. The second is judged when the twin is sent: {1, false, true} deals
    // one, {1, true, false} deals nothing.
    const struct {
        int listener;  // The other stays unavailable.
        bool availableWhenRaised, availableWhenSent;
        int damage;
    } cases[] = {
        {0, true, false, 10}, {0, false, true, 0}, {1, true, false, 0},
        {1, false, true, 1},  {1, true, true, 1},  {1, false, false, 0},
    };
    // A process loads one catalogue, so one hero serves every case: the first of its abilities answers the event and
    // deals ten, the second answers the twin and deals one.
    TestBattle battle({.heroes = {{.id = "hero", .members = R"("Abilities": [
        {"Color": "Red", "ActivationType": "OnGameBoardEvent", "ActivationEventComparator": {"Type": "TurnStarted"},
            "core": {"Effects": [
                {"Type": "ModifyHealth", "Char": {"CurrentEnemy": true}, "HealthValueName": "__NegTen__"}]}},
        {"Color": "Blue", "ActivationType": "OnGameBoardEvent",
            "ActivationEventComparator": {"Type": "GameBoardEventComparator_TurnStartedDelayed"},
            "core": {"Effects": [
                {"Type": "ModifyHealth", "Char": {"CurrentEnemy": true}, "HealthValueName": "__NegOne__"}]}}])"}}});
    GameModeGameBoard& rules = battle.Rules();
    std::vector<Ability*> listeners{battle.Hero().GetAbility(0), battle.Hero().GetAbility(1)};
    ASSERT_TRUE(Deref(listeners[0]).GetGameBoardEventComparator(TurnStarted));
    ASSERT_TRUE(Deref(listeners[1]).GetGameBoardEventComparator(TurnStartedDelayed));
    // The second ability must not hear the immediate event, so that a damage of one can only come
    // from the twin.
    ASSERT_FALSE(listeners[1]->GetGameBoardEventComparator(TurnStarted));
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} {} {}", c.listener, c.availableWhenRaised, c.availableWhenSent));
        // Clears out delayed events still waiting from the case before, so that their damage falls
        // before the health is noted.
        rules.SendDelayedEvents();
        battle.RunUntilIdle();
        const int health = battle.Foe(0).GetHealthMin();
        // With two listeners, one minus the index is the other one.
        listeners[1 - c.listener]->SetIsAvailable(false);
        listeners[c.listener]->SetIsAvailable(c.availableWhenRaised);
        rules.ActivateEventAbilities(TurnStarted, kPlayerTeam, -1, false);
        // Nothing may run between raising the event and this change: the gap between the two is
        // what the case is about.
        listeners[c.listener]->SetIsAvailable(c.availableWhenSent);
        rules.SendDelayedEvents();
        battle.RunUntilIdle();
        // Compared as a difference, because the same foe keeps losing health from case to case.
        EXPECT_EQ(health - battle.Foe(0).GetHealthMin(), c.damage);
    }
}

// Whoever answers a match reads the tiles that it cleared, as they were, from the event's facts.
TEST(EventListeners, AMatchTellsItsTilesToWhoeverAnswersIt) {
    // The top row starts red, red, blue, with a red tile below the blue one. The three drops
    // refill the places of the three that are cleared.
    TestBattle battle({.board = "RRBGWKPT/GPRBGWKP/WBGPWTGK/KTWKPBRW/PGKTRWBG/BWPGKPTR/TKBWGRKB/GPTRBKWP",
                       .drops = "KTK",
                       .heroes = {{.id = "hero", .members = R"("Abilities": [
        {"Color": "Green", "ActivationType": "OnGameBoardEvent",
            "ActivationEventComparator": {"Type": "Match", "Allies": true},
            "core": {"Effects": [
                {"Type": "StoreVariableFromEvent", "StoredVariableName": "red", "GameBoardEventParamType": "NumTiles",
                    "TileTypeFilter": {"Types": ["Red"]}}]}}])"}}});
    // Brings the red tile up into the top row, which makes three in a row and raises the match.
    ASSERT_EQ(battle.Swap({2, 1}, {2, 0}), SwapResult::Success);
    int red = 0;
    // Fails if the ability never answered, which a count left at 0 would not tell apart from a
    // match without red.
    ASSERT_TRUE(battle.Hero().GetStoredVariables()->GetInt(HString("red"), red));
    EXPECT_EQ(red, 3);
}

}  // namespace

}  // namespace tsr
