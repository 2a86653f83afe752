/*
 * Opens and closes one window twice per test case and compares the number of live objects between
 * the two rounds, once while the window shows and once after it has closed. The parameter picks a
 * row of a table that is built inside the test, because the rows' closures need the hero and the
 * saved team made there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/characters/progress/character_progress_data.h"
#include "battle/characters/progress/views/saved_teams_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/screens/saved_teams/saved_teams_popup.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Each window of the team-ups and saved teams, opened and closed twice through its own button: what it leaves behind
// is the same after each round, and so is what it holds while it shows.
struct WindowCase {
    const char* window;
    // The state machine that the window runs in; its return to "Empty" is how the test knows that
    // the window has closed.
    const char* machine;
    const char* closeButton;
    // Writes what the window reads as it opens.
    std::function<void()> prepare;
};

class TeamUpWindowsOpenAndClose : public testing::TestWithParam<int> {
protected:
    static GameStateData& State() { return Deref(GameStateData::GetInstance()); }

    TestGame game{{.story = true}};
};

TEST_P(TeamUpWindowsOpenAndClose, LeaveTheSameCountOfLiveObjects) {
    ASSERT_TRUE(game.RunUntilLoaded());
    const auto hero =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
    ASSERT_TRUE(hero);
    SavedTeamView team;
    team.AddMember(hero->GetInstanceID());
    const int teamId = SavedTeamsManager::AddTeam(team);
    const WindowCase cases[] = {
        {"UISavedTeamsPopup", "Popups", "btnClose", [] {}},
        {"UITeamUpDonatePopup", "Popups", "btnClose", [] { State().teamUpDonatePlayerName = "Ann"; }},
        {"UITeamUpRecallPopup", "PlayerXPUI", "btnClose",
         [&] {
             hero->GetCharacterProgressData()->MarkRosterPatrolled(true);
             State().teamUpRecallComicInstanceID = hero->GetInstanceID();
         }},
        {"UIConsumeUsedCharacterWarning", "Dialogs", "button2",
         [&] { State().comicInfoComicInstanceID = hero->GetInstanceID(); }},
        {"SavedTeamRemovalConfirmation", "Dialogs", "button2",
         [&] { SavedTeamRemovalConfirmation::ConfirmTeamRemoval(teamId, "Night Watch"); }},
    };
    const WindowCase& c = cases[GetParam()];
    SCOPED_TRACE(c.window);
    int shown[2] = {};
    int closed[2] = {};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Runs before each opening, so both rounds start from the same written state.
        c.prepare();
        game.Open(c.window);
        game.Settle();
        ASSERT_TRUE(TestUI::Find(c.window)) << "the window stays open";
        // Counted only after settling, so that objects still coming or going do not blur the
        // number.
        shown[round] = TestUI::LiveObjects();
        game.Click(c.closeButton);
        const std::string machine = c.machine;
        ASSERT_TRUE(game.RunUntil([&] { return TestUI::State(machine) == "Empty"; }, 5));
        game.Settle();
        closed[round] = TestUI::LiveObjects();
    }
    // The rounds are compared with each other, not with the count before the first opening, so
    // what is loaded once and kept does no harm. A window leaving 3 objects behind each time would
    // give, say, 503 and then 506, and fail.
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(closed[0], closed[1]);
    // The pending removal is static and would otherwise outlast this test's game.
    SavedTeamRemovalConfirmation::ResetPending();
}

// The range excludes its end, giving 0 to 4, one index for each row of cases; a sixth row needs
// Range(0, 6).
INSTANTIATE_TEST_SUITE_P(Windows, TeamUpWindowsOpenAndClose, testing::Range(0, 5));

}  // namespace
}  // namespace tsr
