/*
 * Checks the running state that PlayerData keeps between battles, such as quests, counts, ratings,
 * shields and tiers, and the frame pacing of Options. Each Progress test starts from a blank
 * player that was not initialized, with the clock set to a known time. Expiries are given relative
 * to that clock, and a test moves the clock itself when something has to run out. The calls within
 * a test build on each other, so their order is part of the case.
 */
#include <gtest/gtest.h>

#include "content/records/mission_replies.h"
#include "content/records/options.h"
#include "engine/device/device.h"
#include "engine/scene/clock.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/engine/test_engine.h"
#include "triggers/tutorial_settings.h"

namespace tsr {
namespace {

class Progress : public testing::Test {
protected:
    Progress() {
        // GameStateData must exist before the boost test asks for its instance.
        engine.Spawn<GameStateData>();
        Clock::SetUtcNow(DateTime(2026, 12, 28, 10));
    }

    // Declared before the player, so it is built first and destroyed last.
    TestEngine engine;
    PlayerData player;
};

TEST_F(Progress, ADailyQuestCountsItsOffersAndClaimsAcrossResets) {
    // The returned progress is the stored one, not a copy: the 2 written through it is what the
    // next call finds.
    player.InitAndReturnQuestProgress(QuestType::Daily, "win3", true)->Progress = 2;
    EXPECT_EQ(player.InitAndReturnQuestProgress(QuestType::Daily, "win3", true)->Progress, 2);
    EXPECT_TRUE(player.MarkQuestClaimed(QuestType::Daily, "win3"));
    player.ResetDailyQuests(Clock::UtcNow().AddDays(1));
    EXPECT_EQ(player.InitAndReturnQuestProgress(QuestType::Daily, "win3", true)->Progress, 0);

    const auto record = player.GetQuestPermanentRecord(QuestType::Daily, "win3");
    ASSERT_TRUE(record);
    // The first call made the quest, the second found it, and the call after the reset made it
    // again, which gives 2. The permanent record outlives the reset, so the earlier claim still
    // counts.
    EXPECT_EQ(record->CreatedCount, 2);
    EXPECT_EQ(record->ClaimedCount, 1);
    // An id that was never offered is refused and gives false rather than making a quest.
    EXPECT_FALSE(player.MarkQuestClaimed(QuestType::Daily, "unknown"));
    EXPECT_FALSE(player.UpdateQuestProgress(QuestType::Event, "unknown", 1, true));

    const auto eventRecord = player.GetQuestPermanentRecord(QuestType::Event, "boss");
    // No progress was opened for this event quest, yet asking for its record gives one that
    // already counts one creation.
    EXPECT_EQ(eventRecord->CreatedCount, 1);
    EXPECT_EQ(eventRecord->ClaimedCount, 0);
}

TEST_F(Progress, APersistedCountKeepsItsFirstValue) {
    player.IncrementPersistedCount("wins", 3);
    // An initial value is taken only where no count exists yet: "wins" keeps its 3, while "losses"
    // starts at 10.
    player.SetInitialPersistedCount("wins", 10);
    player.SetInitialPersistedCount("losses", 10);
    EXPECT_EQ(player.GetPersistedCount("wins"), 3);
    EXPECT_EQ(player.GetPersistedCount("losses"), 10);
    player.IncrementPersistedCount("wins", -5);
    // Counts are not held at zero: 3 less 5 is stored as -2.
    EXPECT_EQ(player.GetPersistedCount("wins"), -2);
}

TEST_F(Progress, ARatingChangeFollowsTheEloOfTheEvent) {
    struct Case {
        int attacker, defender;
        bool attackerWon;
        int flip, expected;
    };
    // The last argument of the call acts as the Elo factor. Equal ratings expect half a win, so a
    // win is worth 32 * 0.5 = 16. At 2000 against 1000 the formula leaves about 0.1, yet a win
    // still brings 1. The third case differs from the fourth only in its flip of 1200, which cuts
    // the loss from 16 to 13.
    for (const Case& c : {Case{1000, 1000, true, 0, 16}, Case{2000, 1000, true, 0, 1},
                          Case{1000, 1000, false, 1200, -13}, Case{1000, 1000, false, 0, -16}}) {
        EXPECT_EQ(player.GetPVPRatingChange(true, c.attacker, c.defender, c.attackerWon, 0, false, c.flip, 32),
                  c.expected)
            << c.attacker << " against " << c.defender;
    }
}

// The battle's event-points boosts lift a win's gain, as the server counts them, and leave a loss as it is.
TEST_F(Progress, ABattlesPointsBoostsLiftOnlyAWinsRatingChange) {
    GameStateData& state = *GameStateData::Inst();
    state.gameBoardPlayerBoost1 = "HeraldsFavour";
    // The stack of three adds 15% in total: 16 * 1.15 is 18.4, which comes out as 18.
    state.gameBoardPlayerBoost1StackSize = 3;
    EXPECT_EQ(player.GetPVPRatingChange(true, 1000, 1000, true, 0, false, 0, 32), 18) << "16, and 15% more";
    EXPECT_EQ(player.GetPVPRatingChange(true, 1000, 1000, false, 3, false, 0, 32), -16);
}

TEST_F(Progress, TheResultsOfOneEventAreTakenTogetherLatestFirst) {
    player.QueuePVPBattleResult(
        {.battleID = "1", .leaderboardGuid = "A", .leaderboardName = "${PlayerName} vs ${PlayerName}"});
    player.QueuePVPBattleResult({.battleID = "2", .leaderboardGuid = "B"});
    player.QueuePVPBattleResult({.battleID = "3", .leaderboardGuid = "A"});
    player.UpdateQueuedPVPBattleResultLeaderboardNames();
    EXPECT_EQ(player.pvpRemoteBattleResults[0].leaderboardName, "${PlayerName} vs ${PlayerName}") << "no name yet";
    player.playerName = "Wren";
    // An empty player name leaves the placeholders in place, so this later call can still fill
    // them, and it replaces both of them in the one text.
    player.UpdateQueuedPVPBattleResultLeaderboardNames();
    EXPECT_EQ(player.pvpRemoteBattleResults[0].leaderboardName, "Wren vs Wren");

    // The latest result, 3, decides the event. Results 3 and 1 belong to A and leave the queue
    // together, while 2 stays for the next call.
    const auto taken = player.GetAndRemovePVPBattleResultsForOneEvent();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].battleID, "3");
    EXPECT_EQ(taken[1].battleID, "1");
    ASSERT_EQ(player.pvpRemoteBattleResults.size(), 1u);
    EXPECT_EQ(player.pvpRemoteBattleResults[0].leaderboardGuid, "B");
}

TEST_F(Progress, AShieldKeepsItsLongestExpiryAndEndedEventsAreForgotten) {
    const DateTime now = Clock::UtcNow();
    // The times are the end of the event, the end of the shield and the end of the offer's
    // cooldown, in that order.
    player.OnPurchaseShield("A", now.AddDays(3), "long", now.AddHours(12), now.AddHours(20));
    player.OnPurchaseShield("A", now.AddDays(3), "short", now.AddHours(2), now.AddHours(4));
    // The shorter shield bought second does not cut the longer one: the expiry is kept for the
    // event, the cooldown for each offer in it.
    EXPECT_EQ(player.GetShieldExpirationTime("A"), now.AddHours(12));
    EXPECT_EQ(player.GetShieldOfferCooldownOverTime("A", "short"), now.AddHours(4));
    // A default DateTime means that there is no shield or no cooldown.
    EXPECT_EQ(player.GetShieldOfferCooldownOverTime("B", "short"), DateTime());

    player.CancelShield("A");
    EXPECT_EQ(player.GetShieldExpirationTime("A"), DateTime());
    // Cancelling ends the protection but leaves the offer's cooldown running.
    EXPECT_EQ(player.GetShieldOfferCooldownOverTime("A", "long"), now.AddHours(20));

    // Bought twelve minutes before its event ends, a day's shield and its cooldown end with the event.
    player.OnPurchaseShield("C", now.AddMinutes(12), "day", now.AddHours(24), now.AddHours(48));
    EXPECT_EQ(player.GetShieldExpirationTime("C"), now.AddMinutes(12));
    EXPECT_EQ(player.GetShieldOfferCooldownOverTime("C", "day"), now.AddMinutes(12));

    // Both shields ran out 30 hours ago, so only the end of the event sets the two apart: 25 hours
    // ago is forgotten, 23 hours ago is still kept.
    player.OnPurchaseShield("old", now.AddHours(-25), "x", now.AddHours(-30), now);
    player.OnPurchaseShield("recent", now.AddHours(-23), "x", now.AddHours(-30), now);
    player.CheckForExpiredShields();
    EXPECT_FALSE(player.activePVPShieldTable.ContainsKey("old"));
    EXPECT_TRUE(player.activePVPShieldTable.ContainsKey("recent"));
}

TEST_F(Progress, RetentionNotificationsMoveOnlyForward) {
    using enum PlayerRetentionNotificationState;
    // A fresh player cannot skip ahead; BeforeFireDate has to come first.
    EXPECT_FALSE(player.TransitionToNotificationState(AfterFireDate));
    EXPECT_TRUE(player.TransitionToNotificationState(BeforeFireDate));
    // Asking again for the current state succeeds and changes nothing that the next steps depend
    // on.
    EXPECT_TRUE(player.TransitionToNotificationState(BeforeFireDate));
    EXPECT_FALSE(player.TransitionToNotificationState(AfterLastMessage));
    EXPECT_TRUE(player.TransitionToNotificationState(AfterFireDate));
    // The one step back that is allowed, between the two states around the fire date.
    EXPECT_TRUE(player.TransitionToNotificationState(BeforeFireDate));
    EXPECT_TRUE(player.TransitionToNotificationState(AfterFireDate));
    EXPECT_TRUE(player.TransitionToNotificationState(AfterLastMessage));
    // AfterLastMessage is final: neither of the earlier states tried here can be entered from it.
    EXPECT_FALSE(player.TransitionToNotificationState(BeforeFireDate));
    EXPECT_FALSE(player.TransitionToNotificationState(BeforeRetentionMission));
}

TEST_F(Progress, APreferredTierIsKeptOnlyBelowATierThePlayerCouldEnter) {
    const std::vector<LeaderboardTier> tiers = {{.tier = 1, .levelRequirement = 1, .maxAllowedLevel = 99},
                                                {.tier = 2, .levelRequirement = 10, .maxAllowedLevel = 99},
                                                {.tier = 3, .levelRequirement = 20, .maxAllowedLevel = 99}};
    // Level 15 meets the requirements of the first two tiers but not the 20 of the third.
    player.playerXPState.playerLevel = 15;
    player.preferredTier = -1;
    EXPECT_EQ(player.GetPreferredTierSelection(tiers), 2);
    player.OnChoseEventTier(0, tiers);
    EXPECT_EQ(player.GetPreferredTierSelection(tiers), 0);
    player.OnChoseEventTier(1, tiers);
    // This choice is not stored: -1 means no preference, so the selection goes back to following
    // the player's level.
    EXPECT_EQ(player.preferredTier, -1);
    player.playerXPState.playerLevel = 100;
    // Level 100 is above the maximum of each tier, so none can be selected.
    EXPECT_EQ(player.GetPreferredTierSelection(tiers), -1);
}

TEST_F(Progress, MapPositionsAndCountsOfMissions) {
    player.SetChapterMapScrollPos("ch1", 0, 0);
    // A position of 0, 0 reads back as none stored.
    EXPECT_FALSE(player.GetChapterMapScrollPos("ch1"));
    player.SetChapterMapScrollPos("ch1", 3, 4);
    EXPECT_EQ(player.GetChapterMapScrollPos("ch1")->x, 3);
    player.arcScrollPositions = {Vec2(1, 2)};
    // Only index 0 exists, so index 1 gives a position of -1 instead of reading past the end.
    EXPECT_EQ(player.GetArcScrollPos(1).x, -1);

    player.IncrementMissionLosses("m1", Clock::UtcNow().AddHours(1));
    EXPECT_EQ(player.GetMissionWinLossCount("m1").losses, 1);
    player.SetMissionWins("m1", 4, Clock::UtcNow().AddHours(1));
    Clock::SetUtcNow(Clock::UtcNow().AddHours(2));
    EXPECT_EQ(player.GetMissionWins("m1"), 0) << "expired with its event";
    player.IncrementMissionLosses("m1", Clock::UtcNow().AddHours(1));
    // The wins read as 0 once their event is over, but the losses are carried on: the 1 from
    // before the expiry becomes 2.
    EXPECT_EQ(player.GetMissionWinLossCount("m1").losses, 2);
}

TEST_F(Progress, InstanceIdsStartAtOneAndReadBackFromTheirText) {
    EXPECT_EQ(player.MakeInstanceID(), 1);
    EXPECT_EQ(player.MakeInstanceID(), 2);
    player.SetNextInstanceID(0);
    EXPECT_EQ(player.MakeInstanceID(), 1) << "0 is never handed out";
    // The last id does not fit in 32 bits, so a narrower type anywhere on the way to text and back
    // would show. The 1 is made 64 bits wide before the shift for the same reason.
    for (const int64_t id : {int64_t{1}, int64_t{42}, int64_t{1} << 40}) {
        const std::string text = PlayerData::InstanceIDToHString(id);
        EXPECT_EQ(text, "id" + std::to_string(id));
        EXPECT_EQ(PlayerData::InstanceIDToHString(id), text) << "the cached text is the same";
        EXPECT_EQ(PlayerData::InstanceHStringToID(text), id);
    }
}

TEST(Options, TheFrameRateIsPacedByItsCapWithoutVerticalSync) {
    TestEngine engine;
    Device& device = Device::Get();
    // Set to 1 first, so that the 0 expected below can only come from ApplyFPS.
    device.vSyncCount = 1;
    device.refreshRate = 90;
    Options::SetBatterySaverMode(true);
    Options::ApplyFPS();
    EXPECT_EQ(device.vSyncCount, 0);
    // At 90 Hz the low rate shows one refresh in three, which is 30 frames, and the cap lies one
    // above it. Without the battery saver it is 90 and one.
    EXPECT_EQ(device.targetFrameRate, 31);
    Options::SetBatterySaverMode(false);
    Options::ApplyFPS();
    EXPECT_EQ(device.targetFrameRate, 91);
}

TEST(Options, ALowFrameRateSkipsRefreshesInProportionToTheScreen) {
    struct Case {
        int hertz, interval, withVSync;
    };
    // The interval follows the refresh rate divided by 30, rounded down but not below 2: 144 / 30
    // is 4.8 and gives 4, and 50 Hz still gives 2. With sync it stops at 4, so 240 Hz gives 8
    // without sync and 4 with it.
    for (const Case& c : {Case{50, 2, 2}, Case{60, 2, 2}, Case{90, 3, 3}, Case{120, 4, 4}, Case{144, 4, 4},
                          Case{165, 5, 4}, Case{180, 6, 4}, Case{240, 8, 4}, Case{300, 10, 4}}) {
        EXPECT_EQ(Options::GetLowFrameRateInterval(c.hertz, false), c.interval) << c.hertz << " Hz";
        EXPECT_EQ(Options::GetLowFrameRateInterval(c.hertz, true), c.withVSync) << c.hertz << " Hz with sync";
    }
}

}  // namespace
}  // namespace tsr
