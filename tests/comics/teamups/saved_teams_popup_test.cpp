/*
 * Drives the saved teams popup through its rows: generated names, name rules, renaming, free
 * slots, injury marks and the removal question. Each test stores teams in the current player's
 * data first and opens the popup afterwards, because opening is what names the unnamed teams and
 * fills the rows. Results are read from two sides, the stored team and the labels on screen, so a
 * name that changes in only one of them is caught.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comics/comic.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/roster/character_portrait_widget_item_info.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/typography/rich_text.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/views/saved_teams_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/comics/roster/character_portrait_widget.h"
#include "screens/comics/saved_teams/saved_teams_popup.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The saved teams popup over a loaded game whose player holds the teams that a test stores.
class SavedTeamsPopupTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        hero = Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false)->GetInstanceID();
    }
    // Each stored team has the fixture's current hero as its one member, so a test that wants
    // another hero must replace the field before calling this. The name may be empty, which is how
    // an unnamed team is made.
    void StoreTeam(std::string_view name) const {
        SavedTeamView team;
        team.AddMember(hero);
        team.team->name = name;
        ASSERT_NE(SavedTeamsManager::AddTeam(team), 0);
    }
    SavedTeamsPopup& Open() { return game.Open<SavedTeamsPopup>("UISavedTeamsPopup"); }
    // Reads the stored team, not its row. The bounds-checked at() throws for a missing index, so a
    // lost team fails the test.
    static std::string NameOf(int index) { return CurrentPlayer().savedTeams.GetTeams().at(index)->GetName(); }

    TestGame game{{.story = true}};
    int64_t hero = 0;
};

TEST_F(SavedTeamsPopupTest, UnnamedTeamsTakeTheFirstGeneratedNamesThatAreFree) {
    // In the second case "Team 1" is held by the first team, so the unnamed one gets "Team 2"
    // although it is the only team to be named.
    const struct {
        const char* why;
        std::vector<std::string> stored;
        std::vector<std::string> named;
    } cases[] = {
        {"two unnamed teams in list order", {"", ""}, {"Team 1", "Team 2"}},
        {"a name already taken is passed over", {"Team 1", ""}, {"Team 1", "Team 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The loop walks a copy of the list, since removing teams while iterating over the stored
        // list itself could invalidate the iteration. Every round must start with no teams, or the
        // names left by the last one would count as taken.
        for (const auto& team : std::vector(CurrentPlayer().savedTeams.GetTeams())) {
            SavedTeamsManager::RemoveTeam(team->ID());
        }
        for (const std::string& name : c.stored) {
            StoreTeam(name);
        }
        Open();
        for (size_t i = 0; i < c.named.size(); ++i) {
            EXPECT_EQ(NameOf(static_cast<int>(i)), c.named[i]);
        }
        EXPECT_EQ(
            game.Text("topContentSlotCountTxtSlotCount"),
            std::to_string(c.stored.size()) + " of " + std::to_string(SavedTeamsManager::MaxNumTeams()) + " saved");
        // The popup has to be fully closed before the next round, because the names are given on
        // opening.
        game.Click("btnClose");
        ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Popups") == "Empty"; }, 5));
    }
}

TEST_F(SavedTeamsPopupTest, ANameMustBeFreeOfTheRightLengthAndPassTheWordFilter) {
    StoreTeam("Night Watch");
    StoreTeam("Dawn Guard");
    SavedTeamsPopup& popup = Open();
    const int longest = SavedTeamsPopup::MaximumNameLength();
    // A minimum of at least one is what makes the empty name below invalid by length.
    ASSERT_GE(SavedTeamsPopup::MinimumNameLength(), 1);
    // The two long names sit on either side of the limit: exactly the longest length passes and
    // one more letter fails. "Dawn Guard" has a good length and fails because a stored team
    // already has it.
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"River Band", true},
        {"Dawn Guard", false},
        {"", false},
        {std::string(static_cast<size_t>(longest), 'a'), true},
        {std::string(static_cast<size_t>(longest) + 1, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(popup.ValidateTeamName(c.name), c.valid);
    }
}

TEST_F(SavedTeamsPopupTest, CancelClosesAnOpenRenameFirstAndKeepsTheName) {
    StoreTeam("Night Watch");
    SavedTeamsPopup& popup = Open();
    ASSERT_TRUE(SavedTeamsPopup::AllowCustomNames());
    game.Click("scrollingList/mcItem0/btnEditName");
    ASSERT_TRUE(game.Shows("scrollingList/mcItem0/txtTeamNameTextInput"));
    // The cancel binding goes straight to the popup's handler, which must spend it on the open
    // text field before it may close the popup.
    popup.OnBindingDown("UI.Cancel");
    game.Settle();
    EXPECT_FALSE(game.Shows("scrollingList/mcItem0/txtTeamNameTextInput"));
    EXPECT_EQ(TestUI::State("Popups"), "SavedTeams") << "only the rename closed";
    EXPECT_EQ(NameOf(0), "Night Watch");
}

// A rename takes the accented letters of French and says, as it is typed, which character a team's name cannot hold,
// until one that it can is typed; the next rename starts without the word.
TEST_F(SavedTeamsPopupTest, ARenameSaysWhichCharacterATeamsNameCannotHold) {
    StoreTeam("Ward");
    Open();
    game.Click("scrollingList/mcItem0/btnEditName");
    game.Settle();
    // The row component is needed for direct access to its text field, so it is looked up by the
    // team it holds. Rows without a team are passed over.
    SavedTeamRowWidget* renaming = nullptr;
    for (SavedTeamRowWidget* row :
         Deref(TestUI::Find("UISavedTeamsPopup")).Object().GetComponentsInChildren<SavedTeamRowWidget>()) {
        if (row->team && row->team->GetName() == "Ward") {
            renaming = row;
        }
    }
    ASSERT_TRUE(renaming);
    engine::TextInput& field = Deref(renaming->txtTeamNameTextInput.Get());
    EXPECT_FALSE(game.Shows("scrollingList/mcItem0/teamNameLabelTeamName")) << "the old name shows through the field";
    const auto refused = [&] { return game.Shows("scrollingList/mcItem0/txtTeamNameCharacterRefused"); };
    // The text goes in after the existing "Ward". The accented letter is kept and only the
    // exclamation mark is dropped, so one insertion can be partly accepted.
    field.Insert(" Fête!");
    game.RunFor(0.1f);
    EXPECT_EQ(field.Text(), "Ward Fête");
    ASSERT_TRUE(refused());
    // The refused character is wrapped in the directional isolates U+2068 and U+2069, so it cannot
    // reorder the sentence around it. The no-break spaces and the word joiner keep the listed
    // marks from being split across lines.
    EXPECT_EQ(Deref(Deref(renaming->GetTransform().FindDescendant("txtTeamNameCharacterRefused"))
                        .Object()
                        .GetComponent<Label>())
                  .Text(),
              "Characters refused: \u201C\u2068!\u2069\u201D. A team's name may hold letters of any language, digits, "
              "emoji, spaces and '\u00A0\u2019\u00A0-\u2060\u00A0_\u00A0.");
    field.Insert("s");
    game.RunFor(0.1f);
    EXPECT_EQ(field.Text(), "Ward Fêtes");
    EXPECT_TRUE(refused()) << "what was refused stays said while the field is open";
    field.SetText("");
    game.RunFor(0.1f);
    EXPECT_FALSE(refused()) << "an emptied field no longer says what it refused";
    // A family that does not fit after the space goes whole, and the saved name keeps no space at its end.
    field.Insert("Tidefair  crew \U0001F468\u200D\U0001F469\u200D\U0001F467");
    game.RunFor(0.1f);
    // The two spaces shrink to one. The family is five code points, three people and two joiners,
    // that show as one character; it is left out whole, not cut down to its first person.
    EXPECT_EQ(field.Text(), "Tidefair crew ");
    EXPECT_TRUE(refused()) << "the field says that it is full";

    // The question mark is refused, so the message is certainly showing when the name is saved.
    // That gives the check on the next rename something to clear.
    field.Insert("?");
    game.Click("scrollingList/mcItem0/btnSaveName");
    EXPECT_EQ(NameOf(0), "Tidefair crew");
    game.Click("scrollingList/mcItem0/btnEditName");
    game.Settle();
    EXPECT_FALSE(refused()) << "a new rename starts clean";
    game.Click("scrollingList/mcItem0/btnSaveName");
    game.Settle();
    EXPECT_TRUE(game.Shows("scrollingList/mcItem0/teamNameLabelTeamName"));
}

// A free slot says how it is filled, readably, beside its three empty seats; a saved team shows its buttons instead.
TEST_F(SavedTeamsPopupTest, AFreeSlotSaysHowItIsFilled) {
    StoreTeam("Wardens");
    Open();
    game.RunFor(0.5f);
    int free = 0;
    int saved = 0;
    for (SavedTeamRowWidget* row :
         Deref(TestUI::Find("UISavedTeamsPopup")).Object().GetComponentsInChildren<SavedTeamRowWidget>()) {
        // Inactive rows show nothing to the player, so they count neither as free nor as saved.
        if (!row->Object().ActiveInHierarchy()) {
            continue;
        }
        const Transform& node = row->GetTransform();
        const Transform& hint = Deref(node.FindDescendant("freeSlotHint"));
        const bool empty =
            Deref(Deref(node.FindDescendant("teamNameLabelTeamName")).Object().GetComponent<Label>()).Text() ==
            "Free slot";
        (empty ? free : saved) += 1;
        // The row's label decides which kind it is, and the hint and the select button must both
        // agree with it: the hint only on a free row, the button only on a saved one.
        EXPECT_EQ(hint.Object().ActiveInHierarchy(), empty);
        EXPECT_EQ(Deref(node.FindDescendant("btnSelect")).Object().ActiveInHierarchy(), !empty);
        if (empty) {
            Label& label = Deref(hint.Object().GetComponent<Label>());
            EXPECT_GE(label.Arranged().FontSize(), 24);
            EXPECT_FALSE(label.Arranged().Overflows()) << label.Text();
            // The overlap of row and hint equals the hint's own rectangle only if the hint lies
            // wholly inside the row.
            const Rect rect = hint.WorldRect();
            EXPECT_EQ(node.WorldRect().Intersection(rect), rect) << "the hint runs out of its row";
        }
    }
    // These counts prove that the loop met both kinds of row; with no active rows its checks would
    // pass without testing anything.
    EXPECT_EQ(saved, 1);
    EXPECT_GT(free, 0);
}

// A levelled Brannoch's maximum holds a fraction: at the full health of his record his portrait in a saved team shows
// him whole, and a point below its maximum hurt.
TEST_F(SavedTeamsPopupTest, AHeroAtTheFullHealthOfHisRecordIsNotHurtWhereHisMaximumIsRounded) {
    const std::shared_ptr<ComicCharacter> brannoch = TestGame::NewHeroWithARoundedMaximum();
    // StoreTeam reads this field, so the levelled hero has to replace the fixture's own before the
    // team is stored.
    hero = brannoch->GetInstanceID();
    StoreTeam("Wardens");
    // Each call opens the popup anew, so the portraits are built from the record as it is at that
    // moment, and goes back afterwards so that the next call can open it again.
    const auto injured = [&] {
        Open();
        game.RunFor(0.5f);
        std::vector<bool> marks;
        for (CharacterPortraitWidget* portrait :
             Deref(TestUI::Find("UISavedTeamsPopup")).Object().GetComponentsInChildren<CharacterPortraitWidget>()) {
            // Portraits that are hidden or have no information are skipped. A team of one hero
            // therefore gives exactly one mark, and comparing whole vectors checks that number
            // too.
            if (portrait->Object().ActiveInHierarchy() && portrait->displayedInfo()) {
                marks.push_back(portrait->displayedInfo()->IsInjured);
            }
        }
        game.Trigger("Back");
        game.RunFor(0.5f);
        return marks;
    };
    EXPECT_EQ(injured(), std::vector<bool>{false});
    CharacterProgressData& record = Deref(brannoch->GetCharacterProgressData());
    record.SetHealth(record.GetMaxHealth() - 1);
    EXPECT_EQ(injured(), std::vector<bool>{true});
}

// A team's name is the player's own text: its row and the removal's question show every letter of it, and a tag in
// it is never read as markup.
TEST_F(SavedTeamsPopupTest, ATeamsNameShowsAsWrittenNeverAsMarkup) {
    constexpr std::string_view kName = "<b>Ward</b>";
    StoreTeam(kName);
    Open();
    game.RunFor(0.5f);
    Label* shown = nullptr;
    for (SavedTeamRowWidget* row :
         Deref(TestUI::Find("UISavedTeamsPopup")).Object().GetComponentsInChildren<SavedTeamRowWidget>()) {
        Label& label =
            Deref(Deref(row->GetTransform().FindDescendant("teamNameLabelTeamName")).Object().GetComponent<Label>());
        if (label.Text() == kName) {
            shown = &label;
        }
    }
    ASSERT_TRUE(shown) << "no row shows the name as it was written";
    // The name has 11 characters as written. Read as markup it would lose its tags and leave the 4
    // of "Ward".
    EXPECT_EQ(shown->CharacterCount(), static_cast<int>(kName.size())) << "the tags were taken as markup";
    SavedTeamRemovalConfirmation::ConfirmTeamRemoval(CurrentPlayer().savedTeams.GetTeams().at(0)->ID(), kName);
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Find("SavedTeamRemovalConfirmation"));
    const Label& body =
        Deref(Deref(Deref(TestUI::Find("SavedTeamRemovalConfirmation")).GetTransform().FindDescendant("body"))
                  .Object()
                  .GetComponent<Label>());
    // The question's text is itself markup, so the name must stand in it in escaped form, unlike
    // the row's label, which holds the raw name.
    EXPECT_NE(body.Text().find(RichText::Escape(kName)), std::string::npos) << body.Text();
    // The question was never answered, so the removal it holds is dropped before the test ends.
    SavedTeamRemovalConfirmation::ResetPending();
}

}  // namespace
}  // namespace tsr
