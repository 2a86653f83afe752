/*
 * Plays the shipped events against the local server: when their missions appear, how the Tidefair
 * scores and rewards wins, and how the Iron Ring gets its opponents. SetUp waits until both events
 * are running, since they arrive with a server reply. From there the tests go through
 * MissionManager for the missions and EventsManager for the events and their prizes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "content/localization/localization_manager.h"
#include "content/records/kelm_feature.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "support/auto_battle.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The events that the local server runs with the shipped content, played through real battles.
class ShippedEvents : public testing::Test {
protected:
    void SetUp() override {
        // Checked before the wait, because Running goes through this pointer.
        ASSERT_TRUE(events);
        ASSERT_TRUE(game.RunUntil([this] { return Running("tidefair-1") && Running("ironring-1"); }))
            << "both events came with the loading reply";
    }

    bool Running(const char* guid) const {
        const std::shared_ptr<Leaderboard> event = events->GetLeaderboardInfo(guid, false);
        return event && event->IsValid();
    }

    static MissionManager& Missions() { return Deref(MissionManager::GetInstance()); }
    static Mission& Get(std::string_view id) { return Deref(Missions().GetMission(id)); }

    // Adds up the enemies' levels, so a rise in one shows even if the others stay: levels 2, 2 and
    // 3 give 7, and 2, 3 and 3 give 8.
    static int EnemyLevels(std::string_view id) {
        const std::vector<int>& levels = Get(id).GetEnemyEffectiveLevels();
        return std::accumulate(levels.begin(), levels.end(), 0);
    }

    TestGame game{{.story = true}};
    // Declared after game, so that the manager is looked up once the game has been built.
    EventsManager* events = EventsManager::GetInstance();
};

TEST_F(ShippedEvents, TheEventChaptersOpenWithTheirFeatures) {
    Missions()._Update();
    EXPECT_FALSE(Get("E1_Tidefair_Ringtoss").visible) << "a new player has not reached the events yet";
    EXPECT_FALSE(Get("V1_IronRing_Slot1").visible);
    CurrentPlayer().UnlockFeature(KelmFeature::PVEEventsParticipation);
    // Visibility is read only after another update, which takes the newly unlocked feature into
    // account.
    Missions()._Update();
    EXPECT_TRUE(Get("E1_Tidefair_Ringtoss").visible && Get("E1_Tidefair_Pier").visible &&
                Get("E1_Tidefair_Bell").visible);
    EXPECT_FALSE(Get("V1_IronRing_Slot1").visible) << "versus opens later";
}

TEST_F(ShippedEvents, TheTidefairScoresWinsScalesItsEnemiesAndPaysItsFirstPrize) {
    EXPECT_EQ(events->GetALeaderboardGuidForChapter("E1_Tidefair"), "tidefair-1");
    ASSERT_TRUE(game.RegisterName("Wren"));
    const int before = EnemyLevels("E1_Tidefair_Ringtoss");
    int wins = 0;
    // Up to three of the six battles may be lost. The loop stops at the third win, since two would
    // bring 80 points and three bring 120.
    for (int battle = 0; battle < 6 && wins < 3; ++battle) {
        wins += PlayHintedSwaps(game, "E1_Tidefair_Ringtoss").won;
        game.Settle();
    }
    ASSERT_EQ(wins, 3) << "the event's first mission is an easy one";
    EXPECT_GT(EnemyLevels("E1_Tidefair_Ringtoss"), before) << "each win makes the next battle harder";
    // The prize need not be there right after the last win, so the game runs on until it is
    // pending.
    ASSERT_TRUE(game.RunUntil([this] { return events->HasPendingPlayerRewards(); }));
    const std::shared_ptr<PlayerReward> prize = events->GetFirstPendingPlayerReward();
    EXPECT_EQ(LocalizationManager::Localize(prize->name), "Fairground Purse")
        << "three wins of 40 points pass the first threshold of 100";
    EXPECT_EQ(prize->rewardIDs, (std::vector<std::string>{"Orix250"}));
    EXPECT_EQ(prize->leaderboardGuid, "tidefair-1");
}

TEST_F(ShippedEvents, TheIronRingFillsItsSlotsWithTheServersRivals) {
    EXPECT_EQ(events->GetALeaderboardGuidForChapter("V1_IronRing"), "ironring-1");
    // The rivals come from the server while the game runs, and each try's update moves those that
    // have arrived into the slots.
    ASSERT_TRUE(game.RunUntil([] {
        Missions()._Update();
        return Get("V1_IronRing_Slot1").pvpData && Get("V1_IronRing_Slot2").pvpData && Get("V1_IronRing_Slot3").pvpData;
    }));
    std::vector<std::string> opponents;
    for (const char* slot : {"V1_IronRing_Slot1", "V1_IronRing_Slot2", "V1_IronRing_Slot3"}) {
        // Refers to the slot's own pointer, which holds because no update runs inside this loop.
        const std::shared_ptr<PVPBattle>& battle = Get(slot).pvpData;
        EXPECT_EQ(battle->leaderboardGuid, "ironring-1");
        EXPECT_FALSE(battle->GetEnemyData().empty()) << slot;
        opponents.push_back(battle->opponentName);
    }
    // unique drops only equal neighbours, so the names are sorted first. It returns the leftover
    // tail, which starts at the end when no name repeats.
    std::ranges::sort(opponents);
    EXPECT_EQ(std::ranges::unique(opponents).begin(), opponents.end()) << "three different rivals";
}

}  // namespace
}  // namespace tsr
