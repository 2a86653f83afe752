/*
 * Checks the records behind the alliance war: the schedule of an operation, the opt-in and stamina
 * replies, the map of objectives, and the body that reports an attack. Replies are read from
 * literal JSON, and the tests then look at what is derived from them, such as a state worked out
 * from several flags. The map test goes all the way: the defenders it reads from a reply are put
 * into a battle, and the battle becomes the request body.
 */
#include <gtest/gtest.h>

#include "alliance/ava_battle.h"
#include "engine/json/serializer.h"
#include "engine/scene/clock.h"
#include "net/war/attack_bodies.h"
#include "net/war/operation_schedule.h"
#include "net/war/stamina_results.h"
#include "net/war/war_results.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

// Puts the phase in quotes but takes the rank as raw JSON, so a caller can pass an object or leave
// it null. The schedule is returned as a copy, since the parsed result is a temporary that ends
// with this statement.
OperationSchedule Schedule(const std::string& phase, const std::string& rank = "null") {
    return *FromJsonText<OperationResult>(R"({"body": {"current_phase": ")" + phase + R"(", "operation_rank": )" +
                                          rank + "}}")
                .data();
}

TEST(OperationSchedule, ReadsItsPhaseAndLetsOnlyAWinningAdminChooseTheBuff) {
    EXPECT_EQ(Schedule("OPT_IN").currentPhase, AVAOperationPhase::OptIn);
    EXPECT_EQ(Schedule("COMPLETE").currentPhase, AVAOperationPhase::Complete);
    // Phases must match their upper-case spelling exactly. "Complete" is logged and read as None
    // rather than failing the whole reply.
    const ExpectLog unknown(LogLevel::Info, "Couldn't parse AvA operation phase 'Complete'");
    EXPECT_EQ(Schedule("Complete").currentPhase, AVAOperationPhase::None);

    // Three things must hold at once: the reward phase, rank 1 and the right to choose. Each line
    // below breaks one of them.
    EXPECT_TRUE(Schedule("REWARD", R"({"rank": 1})").CanAllianceMemberSelectNewBuff(AllianceRole::Admin));
    EXPECT_FALSE(Schedule("REWARD", R"({"rank": 1})").CanAllianceMemberSelectNewBuff(AllianceRole::Member));
    EXPECT_FALSE(Schedule("REWARD", R"({"rank": 2})").CanAllianceMemberSelectNewBuff(true));
    EXPECT_FALSE(Schedule("COOLDOWN", R"({"rank": 1})").CanAllianceMemberSelectNewBuff(true));
    // Here the rank is null, which must read as not having won.
    EXPECT_FALSE(Schedule("REWARD").CanAllianceMemberSelectNewBuff(true));
}

TEST(OperationSchedule, WritesItsBuffIntoAText) {
    TestEngine engine;
    OperationSchedule schedule;
    const char* format = "${BuffName}for ${AffiliationName}";
    // Each "@" is replaced by the filled-in format. Buff and affiliation are both unset, so their
    // places stay blank and only "for " remains, twice.
    EXPECT_EQ(schedule.ReplaceTokenWithBuffDescription("@, @", "@", format), "for , for ");
    schedule.affiliation = "<b>X</b>";
    // The tags around the affiliation are dropped before it becomes part of the text key.
    EXPECT_EQ(schedule.ReplaceTokenWithBuffDescription("@!", "@", format), "for UI_CharacterVisibleCategory_X!");
}

TEST(WarResults, DeriveTheirStateFromTheReply) {
    const auto state = [](const char* json) { return FromJsonText<IsOptedInResult>(json).data(); };
    EXPECT_EQ(state(R"({"isOptedIn": true})"), OptInState::OptedIn);
    // A pending deactivation matters only while the alliance is opted in. Without isOptedIn, as in
    // the next line, the state is OptedOut, whatever the other two flags say.
    EXPECT_EQ(state(R"({"isOptedIn": true, "pendingDeactivation": true})"), OptInState::PendingOptOut);
    EXPECT_EQ(state(R"({"pendingDeactivation": true, "onMembershipList": true})"), OptInState::OptedOut);
    EXPECT_EQ(FromJsonText<ChangeOptInResult>(R"({"opt_in_state": "PendingOptIn"})").optInState,
              OptInState::PendingOptIn);

    const auto morale = FromJsonText<PlayerStaminaResult>(
        R"({"message": "AVA_PLAYER_NO_MORALE", "max_stamina_time": "2024-05-01T12:00:00Z"})");
    EXPECT_TRUE(morale.IsError(ObjectiveAttackResults::kMessagePlayerNoMorale));
    // The message is compared with its case, and a result that has no message does not match an
    // empty one.
    EXPECT_FALSE(morale.IsError("ava_player_no_morale") || AvARequestResult().IsError(""));
    // Only the time that the reply contains gives a local time; the missing one stays empty rather
    // than turning into some default date.
    EXPECT_TRUE(morale.maxStaminaTimeLocal() && !morale.nextRefreshTimeLocal());
}

TEST(WarMap, OrdersDefendersAndKeepsOnlyThePlayersOwnComics) {
    TestEngine engine;
    const auto player = engine.Spawn<PlayerDataLoader>().selectedPlayerData = std::make_shared<PlayerData>();
    // Defenders are matched with this id through assigned_by, so "c" belongs to the player while
    // "a" and "b" do not.
    player->publicGUID = "me";
    const auto result = FromJsonText<AllObjectivesResult>(
        R"({"objectives": {"0": {"locked": true}, "3": {"id": 3, "assigned_characters": [
        {"id": "c", "slot_id": 2, "assigned_by": "me", "instance_id": 7, "abil_lvls": [5, 4], "eff_lvl": 90, "is_champion": true},
        {"id": "a", "slot_id": 0, "assigned_by": "other", "instance_id": 8}, null, {"id": "b", "slot_id": 0}]}}})");
    const auto& all = result.data()->all();
    // The reply names only objectives 0 and 3, yet the map holds five, so the gaps are filled.
    ASSERT_EQ(all.Count(), 5);
    EXPECT_EQ(all.At(0).ToString(), "{ id: 0, captured: False, Locked, assigned: none }");
    const Defenders& defenders = all.At(3).assignedCharacters;
    // Four entries were sent; the null one is dropped.
    ASSERT_EQ(defenders.size(), 3u);
    // Defenders are ordered by slot: "c" is sent first but has slot 2 and comes last. "a" and "b"
    // share slot 0 and keep the order of the reply.
    EXPECT_EQ(defenders[0]->characterID + defenders[1]->characterID, "ab");
    // The reply gave 8 for "a", but someone else assigned it, so its instance id is cleared. "c"
    // keeps its 7, as the form below shows.
    EXPECT_EQ(defenders[0]->instanceID, 0);
    // Only two ability levels were sent, 5 and 4, and the text has a 0 after them before the 90.
    EXPECT_EQ(defenders[2]->GetAnalyticsCharacterString("m"), "c_5_4_0_90_c;");
    // Compared as text, so the order of the keys counts too. Fields that the reply left out are
    // written as -1, an empty text or an empty list, not skipped.
    EXPECT_EQ(
        defenders[2]->debugAssignFormData().Dump(),
        R"({"id":"c","instance_id":7,"slot_id":2,"maximum_health":-1,"eff_lvl":90,"abil_lvls":[5,4],"abil_sets":[],)"
        R"("is_champion":true,"sup_id":"","sup_level":-1,"sup_rank":-1,"costume":"","debug":true,"purchase":false,)"
        R"("purchase_count":0})");

    AVABattle battle;
    battle.BattleId = "b1";
    battle.FrontId = 2;
    battle.ObjectiveId = 3;
    battle.AssignedCharacters = defenders;
    // The body carries the current time, so the clock is fixed before it is built and written.
    Clock::SetUtcNow(DateTime(2024, 5, 1, 12, 30, 0, DateTimeKind::Utc));
    ResolveAttackRequestBody body(battle, true);
    // The body starts with every defender of the battle at health 0, and this call replaces the
    // value for "b". Attackers have no such start: only those added appear.
    body.AddDefenderCharacterHealth("b", 40);
    body.AddAttackerCharacterHealth("x", 9);
    EXPECT_EQ(ToJsonText(body),
              R"({"id":"b1","front_index":2,"objective_id":3,"resolution_time":"2024-05-01T12:30:00Z",)"
              R"("defender_health":{"a":0,"b":40,"c":0},"attacker_health":{"x":9},"action_taken":true})");
}

}  // namespace
}  // namespace tsr
