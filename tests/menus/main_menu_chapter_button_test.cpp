/*
 * Checks the texts and marks that a chapter button shows for a chapter in progress, a running
 * event, an ended event and a shield. Each test builds the button from its template, feeds it
 * through its setters and reads the labels back by name. One button often takes several sets of
 * data in turn, so a setter must also hide what an earlier call had shown.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "missions/main_menu_list_chapter_data.h"
#include "screens/menus/main_menu/main_menu_chapter_button.h"
#include "support/server_clock.h"
#include "support/test_game.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class ChapterButtons : public testing::Test {
protected:
    // Declared before the button, whose template is instantiated under this root.
    TestUI ui;
    MainMenuChapterButton& button =
        Deref(Templates::Instantiate("menus/chapter_button", &ui.Root()).GetComponent<MainMenuChapterButton>());
};

// For an event, the numeric target picks the line: above 0 it gives the score out of the target,
// at 0 the rank. The last case has an empty target text and still shows the rank.
TEST_F(ChapterButtons, ShowsProgressOrTheEventsStanding) {
    const struct {
        const char* why;
        const char* type;
        int64_t target;
        const char* targetText;
        int standing;
        const char* line;
    } cases[] = {
        {"an event with a target shows the group score", "PVE", 500, "500", 3, "Score 120/500"},
        {"an event without a target shows the rank", "PVE", 0, "0", 3, "Rank 3"},
        {"no standing yet reads as a dash", "PVE", 0, "0", 0, "Rank -"},
        {"a rank of four digits reads grouped", "PVE", 0, "0", 1234, "Rank 1,234"},
        {"the target decides, not its text", "PVE", 0, "", 3, "Rank 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        button.SetChapterProgress(0, 0, 0, 0, c.type, c.standing, 0, c.target, c.targetText, "120");
        EXPECT_TRUE(ui.Shows("chapterSelectLeaderboard"));
        EXPECT_EQ(ui.Text("chapterSelectLeaderboardLabel"), c.line);
        EXPECT_FALSE(ui.Shows("chapterSelectMissionComplete"));
    }
    // An empty type stands for no event, so the leaderboard line left by the cases above must go.
    button.SetChapterProgress(2, 5, 3, 4, "", 0, 0, 0, "0", "0");
    EXPECT_FALSE(ui.Shows("chapterSelectLeaderboard"));
    EXPECT_EQ(ui.Text("chapterSelectRewardsEarnedLabel"), "Rewards 3/5");
    EXPECT_EQ(ui.Text("chapterSelectMissionCompleateLabel"), "Battles won 3/4");
    button.SetChapterProgress2("PVE", true, 2500);
    // Only the grouped number is looked for, so the wording around it is free to change.
    EXPECT_NE(ui.Text("chapterSelectAllianceRankLabel").find("2,500"), std::string::npos)
        << ui.Text("chapterSelectAllianceRankLabel");
    button.SetChapterNumPlayers(12000);
    EXPECT_EQ(ui.Text("frameNumPlayersTxtNumPlayers"), "12,000");
}

TEST_F(ChapterButtons, AnEndedEventShowsWhatWasRanked) {
    MainMenuChapterData chapter;
    chapter.chapterId = "E1_Tidefair";
    // One object serves all three steps, and fields not set again carry over: the alliance's place
    // of 4 is still there in the second.
    MainMenuExpiredChapterData ended;
    ended.leaderboardGuid = "tidefair-1";
    ended.allianceStanding = 4;
    ended.allianceScore = 900;
    ended.totalAlliances = 20;
    button.SetExpiredData(chapter, ended);
    EXPECT_EQ(ui.Text("resultsTxt"), "Your alliance placed 4 of 20");
    EXPECT_EQ(ui.Text("chapterSelectLeaderboardLabel"), "Alliance score 900");
    EXPECT_TRUE(ui.Shows("prizesPendingTxt"));

    // Standings and scores of four digits and more read grouped.
    ended.playerStanding = 1234;
    ended.totalPlayers = 56789;
    ended.playerScore = 12500;
    ended.allianceScore = 4200;
    ended.totalAlliances = 1500;
    button.SetExpiredData(chapter, ended);
    EXPECT_EQ(ui.Text("resultsPlayerTxt"), "You placed 1,234 of 56,789");
    EXPECT_EQ(ui.Text("resultsAllianceTxt"), "Your alliance placed 4 of 1,500");
    EXPECT_EQ(ui.Text("chapterSelectLeaderboardLabel"), "Score 12,500");
    EXPECT_EQ(ui.Text("chapterSelectAllianceScoreTxtLabel"), "Alliance score 4,200");

    // A standing of 0 means not ranked. With neither ranked the results are hidden, and a reward
    // already received hides the note on pending prizes.
    ended.playerStanding = 0;
    ended.allianceStanding = 0;
    ended.receivedPlacementReward = true;
    button.SetExpiredData(chapter, ended);
    EXPECT_FALSE(ui.Shows("mcResults"));
    EXPECT_FALSE(ui.Shows("prizesPendingTxt"));
}

// The shield's mark follows the server's time, which gives the shield's end, on a device whose calendar is months
// behind the server's or ahead of it.
TEST(ChapterButtonShield, ShowsWhileTheShieldHoldsByTheServersTime) {
    TestGame game;
    MainMenuChapterButton& button =
        Deref(Templates::Instantiate("menus/chapter_button", &game.Root()).GetComponent<MainMenuChapterButton>());
    for (const ServerClockCase& c : kServerClockCases) {
        SCOPED_TRACE(c.why);
        const DateTime server = AnswerWithTheServersTime(c.serverAheadDays);
        MainMenuChapterData chapter;
        chapter.chapterId = "E1_Tidefair";
        MainMenuActiveChapterData active;
        // The end is counted from the server's time, not the device's. A button that compared it
        // with the device's clock would be out by the days between the two and show the wrong
        // mark.
        active.shieldExpirationTime = server.AddHours(c.endsInHours);
        button.SetActiveData(chapter, active);
        EXPECT_EQ(game.Shows("shieldIcon"), c.holds);
    }
}

}  // namespace
}  // namespace tsr
