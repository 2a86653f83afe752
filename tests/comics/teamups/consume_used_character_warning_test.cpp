/*
 * Opens the warning about using up a hero's comic over a loaded game and checks its wording and
 * its two buttons. The fixture makes one comic and points the shared GameStateData at it. The
 * popup takes its subject from there, and a click comes back through the pending answer in the
 * same state and through one trigger. Both must therefore be emptied before a click is judged.
 */
#include <gtest/gtest.h>

#include <memory>

#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "heroes/progress/views/saved_teams_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/teamups/consume_used_character_warning.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The warning over a loaded game, about a hero that the comic information shows.
class ConsumeUsedCharacterWarningTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        const std::shared_ptr<Comic> comic = Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false);
        ASSERT_TRUE(comic);
        State().comicInfoComicInstanceID = comic->GetInstanceID();
        State().comicFinishPendingConsumption.reset();
        heroId = comic->GetInstanceID();
    }
    static GameStateData& State() { return Deref(GameStateData::GetInstance()); }
    // The team holds this hero alone. AddTeam must return a nonzero ID, or the wording checked
    // afterwards would say nothing about saved teams.
    void PutHeroOnASavedTeam() const {
        SavedTeamView team;
        team.AddMember(heroId);
        ASSERT_NE(SavedTeamsManager::AddTeam(team), 0);
    }

    TestGame game{{.story = true}};
    int64_t heroId = 0;
};

TEST_F(ConsumeUsedCharacterWarningTest, NamesTheSavedTeamOnlyForAHeroOnOne) {
    game.Open("UIConsumeUsedCharacterWarning");
    EXPECT_EQ(game.Text("body"), "This hero is in use. Using up its comic turns it into shards. Go on?");
    game.Click("button2");
    game.TakeTriggers();

    PutHeroOnASavedTeam();
    game.Open("UIConsumeUsedCharacterWarning");
    EXPECT_EQ(game.Text("body"),
              "This hero is on one of your saved teams. Using up its comic takes it off that team. Go on?");
}

TEST_F(ConsumeUsedCharacterWarningTest, TheFirstButtonConfirmsAndTheSecondCancels) {
    const struct {
        const char* button;
        PendingComicConsumption answer;
    } cases[] = {{"button1", PendingComicConsumption::Confirm}, {"button2", PendingComicConsumption::Cancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Without this reset the first round's Confirm would still be there, so the wait in the
        // button2 round would end at once and read the wrong answer.
        State().comicFinishPendingConsumption.reset();
        game.Open("UIConsumeUsedCharacterWarning");
        EXPECT_EQ(game.Text("button1"), "Go on");
        EXPECT_EQ(game.Text("button2"), "Cancel");
        EXPECT_FALSE(game.Shows("doneButton")) << "two buttons and no way round them";
        // Triggers fired while opening are dropped here, so the last check sees what the click
        // alone fired.
        game.TakeTriggers();
        game.Click(c.button);
        ASSERT_TRUE(game.RunUntil([] { return State().comicFinishPendingConsumption.has_value(); }, 5));
        EXPECT_EQ(*State().comicFinishPendingConsumption, c.answer);
        EXPECT_EQ(game.TakeTriggers(), "ConsumeUsedCharWarningDone");
    }
}

}  // namespace
}  // namespace tsr
