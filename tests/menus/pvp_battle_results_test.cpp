#include <gtest/gtest.h>

#include <string>

#include "content/records/pvp_remote_battle_result.h"
#include "missions/events_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "screens/menus/popups/pvp_battle_results.h"
#include "support/test_game.h"

namespace tsr {
namespace {

constexpr char kEvent[] = "ironring-1";

class PVPBattleResults : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        ASSERT_TRUE(game.RunUntil([] {
            const EventsManager* events = EventsManager::GetInstance();
            const auto leaderboard = events ? events->GetLeaderboardInfo(kEvent, false) : nullptr;
            return leaderboard && leaderboard->IsValid();
        }));
        game.TakeTriggers();
    }

    static void Queue(std::string name, bool attackerWon, int change, bool shielded, std::string alliance = "") {
        PVPRemoteBattleResult result;
        result.opponentName = std::move(name);
        result.opponentGuid = "guid-" + result.opponentName;
        result.leaderboardGuid = kEvent;
        result.leaderboardName = "<b>The Iron Ring</b>";
        result.opponentRating = 1100;
        result.opponentWon = attackerWon;
        result.playerRatingChange = change;
        result.shielded = shielded;
        result.opponentAllianceName = std::move(alliance);
        CurrentPlayer().QueuePVPBattleResult(std::move(result));
    }

    TestGame game{{.story = true}};
};

TEST_F(PVPBattleResults, FiveRowsShowAndEveryResultCountsTowardTheTotal) {
    // A shielded loss costs nothing; wins add their gain. The latest comes first.
    for (const char* name : {"Cal", "Dun", "Eir", "Fen", "Gil"}) {
        Queue(name, false, 5, false);
    }
    Queue("Bree", true, -10, true);
    Queue("Ash", true, -12, false, "Night <i>Owls</i>");
    game.Trigger("PVPBattleResults");
    game.RunFor(0.5f);
    ASSERT_TRUE(TestUI::Find("UIPVPBattleResults"));
    EXPECT_EQ(TestUI::Text("topRatingSummaryChangeRatingLabel"), "+13") << "-12 + 5 x 5";
    EXPECT_TRUE(TestUI::Shows("topRatingTrunc"));
    EXPECT_TRUE(TestUI::Shows("notification4"));
    EXPECT_EQ(TestUI::Text("topSubheadSubHeadingTitle"), "<b>The Iron Ring</b>") << "the server's text, literally";
    EXPECT_EQ(TestUI::Text("notification0/changeRatingLabel"), "-12");
    EXPECT_EQ(TestUI::Text("notification0/playerDetailsAllianceNameTxtLabel"), "Night <i>Owls</i>");
    EXPECT_EQ(TestUI::Text("notification1/changeRatingLabel"), "Shielded (-10)");
    EXPECT_EQ(TestUI::Text("notification2/changeRatingLabel"), "+5");
    EXPECT_TRUE(TestUI::Shows("btnBuyShield")) << "no shield up, and the event sells them";

    game.Click("btnBuyShield");
    game.RunFor(0.5f);
    EXPECT_EQ(GameStateData::GetInstance()->UIShieldPurchaseLeaderboardGuid, kEvent);
    EXPECT_EQ(TestUI::State("Popups"), "ShieldPurchase");
}

}  // namespace
}  // namespace tsr
