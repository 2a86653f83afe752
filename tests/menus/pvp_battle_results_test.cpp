#include <gtest/gtest.h>

#include <string>

#include "content/records/pvp_remote_battle_result.h"
#include "missions/events_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "screens/menus/popups/pvp_battle_results.h"
#include "support/layouts_and_languages.h"
#include "support/readable_texts.h"
#include "support/test_game.h"

namespace tsr {
namespace {

constexpr char kEvent[] = "ironring-1";

void Queue(std::string name, bool attackerWon, int change, bool shielded, std::string alliance = "") {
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

// Waits for the event whose results are shown, and forgets the triggers of the way.
[[nodiscard]] bool AwaitEvent(TestGame& game) {
    const bool loaded = game.RunUntil([] {
        const EventsManager* events = EventsManager::GetInstance();
        const auto leaderboard = events ? events->GetLeaderboardInfo(kEvent, false) : nullptr;
        return leaderboard && leaderboard->IsValid();
    });
    game.TakeTriggers();
    return loaded;
}

class PVPBattleResults : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        ASSERT_TRUE(AwaitEvent(game));
    }

    TestGame game{{.story = true}};
};

// A gain of a thousand or more is grouped as the language writes numbers, in the total as in its row.
TEST_F(PVPBattleResults, ALargeGainIsWrittenAsTheLanguageWritesNumbers) {
    Queue("Ash", false, 1500, false);
    game.Trigger("PVPBattleResults");
    game.RunFor(0.5f);
    ASSERT_TRUE(TestUI::Find("UIPVPBattleResults"));
    EXPECT_EQ(TestUI::Text("topRatingSummaryChangeRatingLabel"), "+1,500");
    EXPECT_EQ(TestUI::Text("notification0/changeRatingLabel"), "+1,500");
}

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
    EXPECT_EQ(TestUI::Text("notification0/attackRatingLabel"), "1,100") << "grouped as the language writes numbers";
    EXPECT_EQ(TestUI::Text("notification0/playerDetailsAllianceNameTxtLabel"), "Night <i>Owls</i>");
    EXPECT_EQ(TestUI::Text("notification1/changeRatingLabel"), "Shielded (-10)");
    EXPECT_EQ(TestUI::Text("notification2/changeRatingLabel"), "+5");
    EXPECT_TRUE(TestUI::Shows("btnBuyShield")) << "no shield up, and the event sells them";

    game.Click("btnBuyShield");
    game.RunFor(0.5f);
    EXPECT_EQ(GameStateData::GetInstance()->UIShieldPurchaseLeaderboardGuid, kEvent);
    EXPECT_EQ(TestUI::State("Popups"), "ShieldPurchase");
}

// The fullest popup, in both layouts and languages: five rows, each with its alliance on a second line, and the line
// that says there were more. The whole panel stands inside the screen, and every text reads whole, apart from the rest.
class PVPBattleResultsLooks : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShowInLanguage(game, GetParam()));
        ASSERT_TRUE(AwaitEvent(game));
    }

    TestGame game{{.story = true, .layout = std::get<WindowMode>(GetParam())}};
};

TEST_P(PVPBattleResultsLooks, TheFullestPanelStandsInsideTheScreenWithEveryTextWhole) {
    // A win, a shielded loss and plain losses: each kind of change, and the count of wins where the event keeps one.
    Queue("Dask", false, 6, false, "The Lanternwright Company");
    Queue("Tamsa", true, -11, true, "The Lanternwright Company");
    for (const char* name : {"Wrenna Saltmarsh-Vey", "Corvin", "Orlo", "Bree"}) {
        Queue(name, true, -12, false, "The Lanternwright Company");
    }
    game.Trigger("PVPBattleResults");
    game.RunFor(1.5f);
    ASSERT_TRUE(TestUI::Shows("UIPVPBattleResults/topRatingTrunc"));
    ASSERT_TRUE(TestUI::Shows("UIPVPBattleResults/notification4/playerDetailsAllianceNameTxtLabel"));
    const Rect screen = TestUI::WorldRect("UIPVPBattleResults");
    const Rect panel = TestUI::WorldRect("UIPVPBattleResults/panel");
    EXPECT_TRUE(screen.Intersection(panel) == panel)
        << "the panel, (" << panel.x << ", " << panel.y << ") to (" << panel.Max().x << ", " << panel.Max().y
        << "), runs out of the screen, (" << screen.x << ", " << screen.y << ") to (" << screen.Max().x << ", "
        << screen.Max().y << ")";
    ExpectEveryTextReadable("UIPVPBattleResults/panel");
    ExpectTextsInsideAndApart("UIPVPBattleResults", "panel");
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, PVPBattleResultsLooks, AllLayoutsAndLanguages(), LayoutAndLanguageName);

}  // namespace
}  // namespace tsr
