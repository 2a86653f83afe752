#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "missions/battle_type.h"
#include "missions/events_manager.h"
#include "missions/leaderboard.h"
#include "missions/mission_manager.h"
#include "missions/screens/battle_end/battle_end_sp.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"
#include "triggers/kelm_feature.h"

namespace tsr {
namespace {

constexpr char kRingtoss[] = "E1_Tidefair_Ringtoss";

// The results of a won Tidefair battle, opened before the server has answered for it: the tally waits on an empty
// page, and the score that the server then counts is the one that it shows.
TEST(BattleEndEventScore, TheTallyWaitsForALateScoreAndCountsIt) {
    TestGame game{{.story = true}};
    EventsManager& events = Deref(EventsManager::GetInstance());
    ASSERT_TRUE(game.RunUntil([&] {
        const std::shared_ptr<Leaderboard> tidefair = events.GetLeaderboardInfo("tidefair-1", false);
        return tidefair && tidefair->IsValid();
    }));
    PlayerData& player = CurrentPlayer();
    player.UnlockFeature(KelmFeature::PVEEventsParticipation);
    player.SetChapterName("E1_Tidefair");
    MissionManager& missions = Deref(MissionManager::GetInstance());
    missions.ResetMissionScoreTracking(kRingtoss);
    missions.ExpectTrackMission(kRingtoss);
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.battleEndSPCompletedMission = kRingtoss;
    state.gameBoardBattleResult = BattleResult::Win;

    game.GoTo("GameScreens", "BattleEndSP");
    game.RunFor(2);
    auto& view = CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
    ASSERT_EQ(view.CurrentPage(), "Empty") << "nothing else to show, and the score not in";
    EXPECT_TRUE(view.IsWaitingForScoreReceived());
    game.RunFor(5);
    EXPECT_EQ(view.CurrentPage(), "Empty") << "the settings wait for the score without end";
    EXPECT_FALSE(view.AdvancedToEventTally());

    Deref(GameClient::GetInstance()).CompletedPVEMission("tidefair-1", "E1_Tidefair", kRingtoss, 500, 8, 500, true);
    ASSERT_TRUE(game.RunUntil([&] { return view.AdvancedToEventTally(); }, 10));
    EXPECT_FALSE(view.IsWaitingForScoreReceived());
    ASSERT_FALSE(view.GetChapterTallyData().empty());
    const EventTallyInfo& entry = view.GetChapterTallyData().front();
    EXPECT_EQ(entry.guid, "tidefair-1");
    EXPECT_EQ(entry.oldScore, 0);
    EXPECT_EQ(entry.newScore, 40) << "the ring toss is worth 40 points";
    ASSERT_EQ(entry.rewards.size(), 1u);
    EXPECT_EQ(entry.rewards.front().threshold, 100) << "the Fairground Purse is the next prize";
    EXPECT_FALSE(entry.rewards.front().achievedReward);
    game.RunFor(4);
    EXPECT_EQ(view.GetTallyContents().front()->GetCurrentTotalProgress(), 40);
    EXPECT_EQ(TestUI::Text("eventTallyTopTallyContent1/topTallyHeadingTxtLabel"), "<b>The Tidefair</b>");
}

}  // namespace
}  // namespace tsr
