/*
 * Drives the team-up rules through a started TestGame whose settings and missions come from JSON
 * text in the tests. The seed hash and the draws stand first, then recall costs, sale prices,
 * requests, list order, locks and the slots that a battle takes. The managers, the selection
 * context, the game state and the player's record are shared instances, so what is changed through
 * one is read back through another. Order matters: stock goes into the player's record, the
 * context is refreshed, slots are filled, and StartBattle comes last because it spends the boosts
 * and clears the choice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/boosts/game_boost_manager.h"
#include "content/records/currency_type.h"
#include "content/records/team_up_token.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/team_select_item_context.h"
#include "missions/team_up_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Recall costs 1 a second for the first minute and 2 a second after; team-ups are drawn from one hero.
constexpr const char* kTeamUps = R"({
    "TeamUpListTable": {"OnlyKessa": ["Kessa"]},
    "PatrolRecallCosts": [
        {"TimeBoundaryLow": 0, "TimeBoundaryHigh": 60, "RecallCostPerSecond": 1},
        {"TimeBoundaryLow": 60, "TimeBoundaryHigh": 600, "RecallCostPerSecond": 2}
    ]
})";

// Members are initialized in the order of their declaration, so game must stay above rules: the
// settings are in place before the manager is asked for. The assertion in SetUp keeps a test body
// from running on a null manager, which the tests dereference without a check.
class TeamUps : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rules); }

    TestGame game{{.files = {{"settings/team_ups.json", kTeamUps}}}};
    TeamUpManager* rules = TeamUpManager::GetInstance();
};

// The expected values are fixed numbers, not recomputed here, so a change to the hash's arithmetic
// cannot pass unnoticed. Lengths 0 to 3 give the lanes both even and odd counts of units, and the
// negative value shows the result wrapping into a signed int.
TEST_F(TeamUps, TheSeedHashRunsTwoLanesOverUtf16UnitsAndWraps) {
    const struct {
        const char* text;
        int hash;
    } cases[] = {
        {"", 371857150},
        {"a", 372029373},
        {"ab", 1093630535},
        {"abc", 1099313834},
        {"Mission_01", 693692546},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", -1629605717},  // Two units, then a surrogate pair.
        {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 717137662},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LegacyStringHash(c.text), c.hash);
    }
    // The length of 5 is passed because a string built from the bare literal would stop at the
    // zero and hold just "ab"; the check would then compare two equal texts and prove nothing.
    EXPECT_EQ(LegacyStringHash(std::string("ab\0cd", 5)), LegacyStringHash("ab")) << "a zero unit ends the text";
}

TEST_F(TeamUps, ADrawSkipsExcludedPlayGroupsAndKeepsLevelsWithinTheHerosBounds) {
    const CharacterBaseData& kessa = Deref(CharacterManager::GetData("Kessa"));
    // The list holds one hero, so the draw's hero is known beforehand. The 100000 asked for lies
    // beyond what the hero can have, and the token comes back at her maximum, not at the number
    // asked for.
    const std::shared_ptr<TeamUpToken> token = TeamUpManager::GenerateTokenFromList(7, {}, "OnlyKessa", 100000, 100000);
    ASSERT_TRUE(token);
    EXPECT_EQ(token->characterID, "Kessa");
    EXPECT_EQ(token->effectiveLevel, kessa.GetMaxEffectiveLevel());
    EXPECT_TRUE(token->giverName.empty());
    // With one hero in the list, the ability slot is what a draw could still vary, so it is the
    // slot that is compared between two draws from hash 7.
    EXPECT_EQ(TeamUpManager::GenerateTokenFromList(7, {}, "OnlyKessa", 100000, 100000)->abilitySlot, token->abilitySlot)
        << "the same hash draws the same";

    // Excluding the hero's own play groups leaves the list with nobody to draw, and the result is
    // a null token. A list name that the settings lack ends the same way, so a caller has to check
    // for null in both cases.
    EXPECT_FALSE(TeamUpManager::GenerateTokenFromList(7, kessa.GetCharacterPlayGroups(), "OnlyKessa", 1, 1));
    EXPECT_FALSE(TeamUpManager::GenerateTokenFromList(7, {}, "NoSuchList", 1, 1));
}

TEST_F(TeamUps, RecallCostsAddUpTheBandsAndSellingPaysByRarity) {
    const struct {
        float seconds, cost;
    } cases[] = {{30, 30}, {60, 60}, {100, 140}, {5000, 60 + 2 * 4940}};
    // Each band charges for the seconds that fall inside it: 100 seconds cost 60 * 1 + 40 * 2 =
    // 140. The last band ends at 600, yet 5000 seconds are still charged at its rate of 2 for the
    // 4940 seconds after the first minute.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(TeamUpManager::GetPatrolRecallCost(c.seconds), c.cost) << c.seconds;
    }
    EXPECT_FLOAT_EQ(TeamUpManager::GetPatrolRecallCost(-1), 100) << "outside every band: the settings' default";

    // Rarity counts from 1 and the list from 0, so rarity 2 reads the second entry, 9 Orix and 2
    // hero points. Rarities 0 and 4 fall off either end of these three entries and get a price of
    // zero instead of an out-of-range read.
    rules->sellPrices = {{.sellResultOrix = 5}, {.sellResultOrix = 9, .sellResultHeroPoints = 2}, {}};
    EXPECT_EQ(rules->GetSellPriceByRarity(0).sellResultOrix, 0);
    EXPECT_EQ(rules->GetSellPriceByRarity(4).sellResultOrix, 0);
    PlayerData& player = CurrentPlayer();
    // Balances are compared with what the player held before the sale, so the test does not depend
    // on what a new record starts with.
    const int64_t orix = player.GetCurrency(CurrencyType::Orix);
    const int64_t heroPoints = player.GetCurrency(CurrencyType::HeroPoints);
    rules->SellTeamUp("Haldric");  // Rarity 2.
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix + 9);
    EXPECT_EQ(player.GetCurrency(CurrencyType::HeroPoints), heroPoints + 2);
    rules->SellTeamUp("Kessa");  // Rarity 3 pays nothing.
    // Still 9 above the start: that is the first sale's pay, and the empty third price added
    // nothing to it.
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix + 9);
}

TEST_F(TeamUps, RequestsAreKeptOldestFirstAndANewerOneFlagsTheChat) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    const DateTime now = Clock::UtcNow();
    // Handed over newest first, to show that the manager sorts them itself: "a", two hours old,
    // moves to index 0 and "b", one hour old, to index 1.
    rules->OnReceiveTeamUpRequests({{.playerName = "B", .playerGuid = "b", .createdAtTimeStamp = now.AddHours(-1)},
                                    {.playerName = "A", .playerGuid = "a", .createdAtTimeStamp = now.AddHours(-2)}});
    ASSERT_EQ(rules->GetTeamUpRequests().size(), 2u);
    EXPECT_EQ(rules->GetTeamUpRequests()[0].playerGuid, "a");
    EXPECT_TRUE(state.metagameMapPendingChatMessage);
    // Requests are found by the player's guid and not by position; the new count shows up at index
    // 1, where sorting put "b".
    rules->UpdateTeamUpRequestDonationCount("b", 2);
    EXPECT_EQ(rules->GetTeamUpRequests()[1].donationCount, 2);
    rules->RemoveTeamUpRequest("a");
    EXPECT_EQ(rules->GetTeamUpRequests().size(), 1u);
}

// Level, ability level and slot sort from high to low, the hero's name from A to Z. The token
// called low has ability level 2 but still comes last, because its level of 10 is compared first;
// Maelis precedes Vesper where the three numbers are equal.
TEST_F(TeamUps, UsableTeamUpsListByLevelThenAbilityLevelThenSlotThenHero) {
    TeamSelectItemContext& context = Deref(TeamSelectItemContext::GetInstance());
    PlayerData& player = CurrentPlayer();
    // Team-ups already in the record would change both the count of 5 and the indices checked
    // below.
    player.ClearTeamUps();
    const auto add = [&player](const char* hero, int slot, int level, int abilityLevel) {
        auto token = std::make_shared<TeamUpToken>(hero, slot, level, abilityLevel, "", "", false);
        // AddTeamUp can turn a token down, so its answer is checked here, where the message can
        // still tell which token it was.
        EXPECT_TRUE(player.AddTeamUp(token)) << hero << " " << slot << " " << abilityLevel;
        return token;
    };
    const auto low = add("Vesper", 0, 10, 2);
    const auto slotZero = add("Vesper", 0, 20, 1);
    const auto higherSlot = add("Vesper", 1, 20, 1);
    const auto higherAbility = add("Vesper", 0, 20, 2);
    const auto firstByName = add("Maelis", 0, 20, 1);
    context.RefreshTeamUps();
    ASSERT_EQ(context.GetTeamUpsCount(), 5);
    const std::vector<std::shared_ptr<TeamUpToken>> expected = {higherAbility, higherSlot, firstByName, slotZero, low};
    for (int i = 0; i < 5; ++i) {
        // Comparing shared pointers asks for the very token that was added, not for one with equal
        // values. Unknown as the lock reason stands for a team-up that is not locked.
        EXPECT_EQ(context.GetTeamUpByIndex(i), expected[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(context.GetTeamUpLockReasonByIndex(i), CharacterLockedReason::Unknown);
    }
}

// A chapter that keeps the enemy's heroes off the player's side: a mission against Pim, and a horde against Pim that
// leaves team-ups alone.
constexpr char kLockMissions[] = R"({
    "chapters": {"Arena": {"ID": "Arena", "AllowCharactersInEnemyPlayGroups": false}},
    "missions": {
        "Duel": {"ID": "Duel", "Chapter": "Arena", "Locations": [0], "Enemies": ["Pim"], "EnemyEffectiveLevels": [5],
                 "EnemyScaledAbilityLevels": [[1, 1, 1]]},
        "Swarm": {"ID": "Swarm", "Chapter": "Arena", "Locations": [1], "Horde": true, "Enemies": ["Pim"],
                  "EnemyEffectiveLevels": [5], "EnemyScaledAbilityLevels": [[1, 1, 1]]},
        "Ring": {"ID": "Ring", "Chapter": "Arena", "Locations": [2], "PVP": true, "Enemies": ["Pim"],
                 "EnemyEffectiveLevels": [5], "EnemyScaledAbilityLevels": [[1, 1, 1]]}
    }
})";

class TeamUpLocks : public testing::Test {
protected:
    // Gathers the two output arguments of IsTeamUpLocked, so that one comparison covers the reason
    // and the name together. A default Verdict means "not locked".
    struct Verdict {
        CharacterLockedReason reason = CharacterLockedReason::Unknown;
        std::string with;
        bool operator==(const Verdict&) const = default;
    };

    Verdict Check(const char* mission, const char* hero, int level, std::vector<std::string> friends = {}) {
        // IsTeamUpLocked is not passed the mission. It has to find it through the game state,
        // which is why the same hero against the same enemies can be locked in "Duel" and free in
        // "Swarm".
        Deref(GameStateData::GetInstance()).gameBoardMission = mission;
        const Mission& fight = Deref(Deref(MissionManager::GetInstance()).GetMission(mission));
        std::vector<std::string> enemies;
        for (const HString enemy : fight.GetEnemies()) {
            enemies.emplace_back(enemy.ToString());
        }
        Verdict verdict;
        const bool locked = Deref(TeamUpManager::GetInstance())
                                .IsTeamUpLocked(TeamUpToken(hero, 0, level, 1, "", "", false), friends, enemies, {},
                                                verdict.reason, verdict.with);
        // The returned flag and the reason must agree: a locked team-up has a reason other than
        // Unknown, and a free one leaves it Unknown.
        EXPECT_EQ(locked, verdict.reason != CharacterLockedReason::Unknown);
        return verdict;
    }

    TestGame game{{.files = {{"missions/missions.json", kLockMissions}, {"settings/team_ups.json", kTeamUps}}}};
};

TEST_F(TeamUpLocks, ClashesCategoriesAndTheEventsLevelsLockATeamUpWithTheirReason) {
    using enum CharacterLockedReason;
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(Check("Duel", "Kessa", 20, {"Kessa"}), (Verdict{OnSameTeam, "Kessa"}));
    EXPECT_EQ(Check("Duel", "Pim", 20), (Verdict{OnOtherTeam, "Pim"}));
    EXPECT_EQ(Check("Swarm", "Pim", 20), Verdict{}) << "this horde leaves team-ups alone";
    // The control case: the same hero at the same level is free before the event arrives, so the
    // locks below come from the event.
    EXPECT_EQ(Check("Duel", "Kessa", 20), Verdict{});

    // The open chapter's event takes only Mystics, from level 10 and with a maximum of 0.
    EventsManager& events = Deref(EventsManager::GetInstance());
    auto event = std::make_shared<Leaderboard>();
    event->guid = "arena-1";
    event->chapter = "Arena";
    // The end is set a day after the server's present time, so the event is still running when the
    // checks are made.
    event->endTime = GameClient::GetCurrentServerTime().AddDays(1);
    event->applyCategoryRestrictionsToTeamUps = true;
    event->allowedCharacterCategories = {"Mystic"};
    event->minLevel = 10;
    event->maxLevel = 0;
    events.OnReceiveLeaderboards(true, {event});
    game.RunFor(0.02f);  // The menu, which stands open, redraws the event that came.
    CurrentPlayer().SetChapterName("Arena");
    // The order of the rules shows here. Vesper at 20 also exceeds the maximum of 0, yet the
    // category is reported. Kessa at 5 is below 10 and above 0, and the minimum is reported before
    // the maximum.
    EXPECT_EQ(Check("Duel", "Vesper", 20), Verdict{NotCorrectCategory});
    EXPECT_EQ(Check("Duel", "Kessa", 5), Verdict{LevelTooLow});
    EXPECT_EQ(Check("Duel", "Kessa", 20), Verdict{LevelTooHigh}) << "a maximum of 0 beside a minimum is a maximum";
}

TEST_F(TeamUpLocks, TheEnemyBringsCopiesOfOneTeamUpDrawnFromTheMissionsOwnSeed) {
    Deref(GameStateData::GetInstance()).gameBoardMission = "";
    Mission& duel = Deref(Deref(MissionManager::GetInstance()).GetMission("Duel"));
    // The list is set on the manager's own mission, hence the reference that is not const;
    // GetEnemyTeamUps reads it at the call.
    duel.missionTeamUpList = HString::Create("OnlyKessa");
    const auto first = duel.GetEnemyTeamUps();
    ASSERT_EQ(first.size(), 3u) << "as many as the settings give, all alike";
    for (size_t i = 1; i < first.size(); ++i) {
        // Dereferenced, the tokens are equal in value; compared as pointers in the next check,
        // they differ. A change to one copy therefore does not reach the others.
        EXPECT_EQ(*first[i], *first[0]);
        EXPECT_NE(first[i], first[0]) << "each its own token";
    }
    EXPECT_EQ(first[0]->characterID, "Kessa");
    const auto again = duel.GetEnemyTeamUps();
    EXPECT_EQ(*again[0], *first[0]) << "the same mission always draws the same";

    // A list that the settings do not know gives no team-ups at all, not a row of null tokens.
    duel.missionTeamUpList = HString::Create("NoSuchList");
    EXPECT_TRUE(duel.GetEnemyTeamUps().empty());
}

// The team-select screen, as far as the context needs it.
struct FightStarter : TeamSelectItemContext::IBattleTeamSelect {
    // Counts the calls instead of setting a flag, so a battle started twice would be noticed.
    void StartFight() override { ++started; }
    int started = 0;
};

TEST_F(TeamUps, TheBattleGetsTheChosenTeamUpAndOnlyBoostsThatWerePaidFor) {
    TeamSelectItemContext& context = Deref(TeamSelectItemContext::GetInstance());
    PlayerData& player = CurrentPlayer();
    player.ClearTeamUps();
    const auto token = std::make_shared<TeamUpToken>("Kessa", 0, 20, 2, "", "", false);
    player.AddTeamUp(token);
    player.SetBoostCount("DawnDraught", 2);
    player.SetBoostCount("TideWhetstone", 0);
    context.RefreshTeamUps();
    context.RefreshBoosts(nullptr);
    ASSERT_EQ(context.GetTeamUpsCount(), 1);

    // The stack is cut to the stock: 5 asked for, 2 owned, 2 equipped.
    context.SetEquippedBoost(0, Deref(GameBoostManager::GetBoost("DawnDraught")), 5, false);
    EXPECT_EQ(context.GetEquippedBoosts()[0].stackSize, 2) << "no more than the player owns";
    context.SetEquippedBoost(1, Deref(GameBoostManager::GetBoost("TideWhetstone")), 1, false);
    // Slot 0 keeps the draught, the whetstone leaves slot 1, and the team-up lands there. With a
    // single token to give out, slot 2 stays empty.
    context.FillEmptySlots();
    EXPECT_TRUE(context.GetEquippedBoosts()[1].identifier.IsEmpty()) << "none owned: dropped";
    EXPECT_EQ(context.GetEquippedTeamUps()[1], token) << "the one usable team-up fills one slot";
    EXPECT_FALSE(context.GetEquippedTeamUps()[2]);

    FightStarter screen;
    // Starting copies the slots into the game state, takes the boosts from the player's stock,
    // calls the screen once and empties the context, so the choice has to be read from the state
    // afterwards.
    context.StartBattle(screen);
    const GameStateData& state = Deref(GameStateData::GetInstance());
    EXPECT_EQ(screen.started, 1);
    EXPECT_EQ(state.gameBoardPlayerBoost0, "DawnDraught");
    EXPECT_EQ(state.gameBoardPlayerBoost0StackSize, 2);
    EXPECT_EQ(state.gameBoardPlayerTeamUp1, token);
    EXPECT_TRUE(state.gameBoardPlayerBoost1.empty());
    EXPECT_EQ(player.GetBoostCount("DawnDraught"), 0) << "spent";
    EXPECT_FALSE(context.GetEquippedTeamUps()[1]) << "the choice is reset for the next battle";
}

// Herald's Favour acts only on a versus battle's rating change: the team selection offers it there, and a battle of
// any other mission is never offered it, so that its start does not spend it.
TEST(EventPointsBoost, IsOfferedAndSpentOnlyInAVersusBattle) {
    TestGame game{{.files = {{"missions/missions.json", kLockMissions}}}};
    TeamSelectItemContext& context = Deref(TeamSelectItemContext::GetInstance());
    PlayerData& player = CurrentPlayer();
    player.SetBoostCount("HeraldsFavour", 2);
    player.SetBoostCount("DawnDraught", 1);
    // Each call rebuilds the context's boost list for the named mission and returns the
    // identifiers. The context stays on the mission asked for last, which the later steps depend
    // on.
    const auto offered = [&context](const char* mission) {
        context.RefreshBoosts(&Deref(Deref(MissionManager::GetInstance()).GetMission(mission)));
        std::vector<std::string> boosts;
        for (int index = 0; index < context.GetBoostsCount(); ++index) {
            boosts.push_back(Deref(context.GetBoostDefinitionByIndex(index)).GetIdentifier());
        }
        return boosts;
    };
    const auto holds = [](const std::vector<std::string>& boosts, const char* boost) {
        return std::ranges::find(boosts, boost) != boosts.end();
    };
    const std::vector<std::string> versus = offered("Ring");
    EXPECT_TRUE(holds(versus, "HeraldsFavour"));
    EXPECT_TRUE(holds(versus, "DawnDraught"));
    const std::vector<std::string> fair = offered("Duel");
    EXPECT_FALSE(holds(fair, "HeraldsFavour"));
    // The draught is offered in both missions, which shows that the favour is missing because of
    // the mission and not because the list came back empty.
    EXPECT_TRUE(holds(fair, "DawnDraught"));

    // Chosen for the last battle, it does not come back into another mission's slots, and is not spent there.
    player.OnEquipBoost(0, {HString::Create("HeraldsFavour"), 1});
    // The last refresh was for "Duel", so slots are filled for a mission that is not versus. The
    // remembered favour stays out, and the stock of 2 is untouched after the start.
    context.FillEmptySlots();
    FightStarter screen;
    context.StartBattle(screen);
    EXPECT_EQ(screen.started, 1);
    EXPECT_TRUE(Deref(GameStateData::GetInstance()).gameBoardPlayerBoost0.empty());
    EXPECT_EQ(player.GetBoostCount("HeraldsFavour"), 2);
}

// A versus pin forecasts its win with the boosts that the team selection will bring back from the last battle's
// slots: those the player still holds, at the stack that they can pay for, and none in another mission's battle.
TEST(EventPointsBoost, TheForecastCountsTheBoostsThatTheSelectionBringsBack) {
    TestGame game{{.files = {{"missions/missions.json", kLockMissions}}}};
    MissionManager& missions = Deref(MissionManager::GetInstance());
    const Mission& ring = Deref(missions.GetMission("Ring"));
    PlayerData& player = CurrentPlayer();
    player.SetBoostCount("HeraldsFavour", 2);
    // Recorded as the last battle's choice with a stack of 3 while 2 are held, so the forecast has
    // to take the smaller number.
    player.OnEquipBoost(1, {HString::Create("HeraldsFavour"), 3});
    EXPECT_FLOAT_EQ(TeamSelectItemContext::GetComingEventPointsModifier(ring), 0.10f) << "two stacks held of three";
    EXPECT_FLOAT_EQ(TeamSelectItemContext::GetComingEventPointsModifier(Deref(missions.GetMission("Duel"))), 0);
    // Just the stock changes, not the remembered slot, and the forecast drops to 0: it is worked
    // out from what is held at the moment of the call.
    player.SetBoostCount("HeraldsFavour", 0);
    EXPECT_FLOAT_EQ(TeamSelectItemContext::GetComingEventPointsModifier(ring), 0) << "none left to bring";
}

}  // namespace
}  // namespace tsr
