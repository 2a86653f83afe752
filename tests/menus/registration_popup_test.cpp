#include <gtest/gtest.h>

#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/dialogs/registration_popup.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class NameRegistration : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        GameStateData::Inst()->nameRegistrationDone = false;
        game.Trigger("RegisterName");
        ASSERT_TRUE(game.RunUntilShown("UIRegistrationPopup/btnRegister"));
    }

    void Register(std::string_view name) {
        Deref(TestUI::Find("UIRegistrationPopup")->Object().GetComponentInChildren<engine::TextInput>()).SetText(name);
        game.Click("btnRegister");
        game.RunFor(2);
    }

    TestGame game;
};

TEST_F(NameRegistration, ARefusedNameShowsTheServersReasonAsWrittenAndTheEntryAgain) {
    Register("<b>Vex</b>");
    EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtRegisterBody"),
              "That name cannot be used: A name is 1 to 32 letters of any language, digits, emoji, spaces and ' - _ .");
    EXPECT_TRUE(TestUI::Shows("UIRegistrationPopup/btnRegister"));
    EXPECT_TRUE(CurrentPlayer().GetName().empty());

    Register("Vex Arrowind");
    EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtNameChosenBody"), "From now on you are \u2068Vex Arrowind\u2069.");
    EXPECT_EQ(CurrentPlayer().GetName(), "Vex Arrowind");
    EXPECT_FALSE(GameStateData::Inst()->nameRegistrationDone);
    game.Click("btnPlay");
    game.RunFor(1);
    EXPECT_EQ(game.State("Dialogs"), "Empty");
    EXPECT_TRUE(GameStateData::Inst()->nameRegistrationDone);
}

// Letters of every script, accents typed whole or as marks, and emoji may be typed; a character that names may not
// hold is left out, and the body names every one refused and says what a name may hold until the popup closes.
TEST_F(NameRegistration, TypingSaysWhichCharactersANameMayNotHoldAndWhatItMay) {
    auto& field = Deref(TestUI::Find("UIRegistrationPopup")->Object().GetComponentInChildren<engine::TextInput>());
    field.Activate();
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    field.Insert("Lanterns & Co");
    game.RunFor(0.1);
    EXPECT_EQ(field.Text(), "Lanterns  Co");
    const std::string rule =
        "A name may hold letters of any language, digits, emoji, spaces and '\u00A0-\u2060\u00A0_\u00A0.";
    EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtRegisterBody"), "Not in a name: \u201C\u2068&\u2069\u201D. " + rule);
    EXPECT_FALSE(Deref(field.placeholder).IsEnabled()) << "the placeholder gives way to a name";
    // Each is taken whole, within the fourteen units that a name may take.
    const std::pair<std::string, std::string> names[] = {
        {"Zoe\u0301", "Zo\u00E9"},        {"\u05E9\u05DC\u05D5\u05DD", ""}, {"\u0633\u0644\u0627\u0645", ""},
        {"\u6F6E\u306E\uD55C\uAE00", ""}, {family + " L'Ana", ""},
    };
    for (const auto& [typed, kept] : names) {
        SCOPED_TRACE(typed);
        field.SetText("");
        field.Insert(typed);
        EXPECT_EQ(field.Text(), kept.empty() ? typed : kept);
    }
    field.SetText("");
    field.Insert("L<i>K</i>%41+1");
    game.RunFor(0.1);
    EXPECT_EQ(field.Text(), "LiKi411");
    EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtRegisterBody"),
              "Not in a name: \u201C\u2068&\u2069\u201D, \u201C\u2068<\u2069\u201D, \u201C\u2068>\u2069\u201D, "
              "\u201C\u2068/\u2069\u201D, \u201C\u2068%\u2069\u201D, \u201C\u2068+\u2069\u201D. " +
                  rule);
}

TEST_F(NameRegistration, AnEmptyFieldSendsNothingAndDismissingEndsTheWaitToo) {
    game.Click("btnRegister");
    game.RunFor(1);
    EXPECT_EQ(game.State("Dialogs"), "RegistrationPopup");
    game.Click("btnDismiss");
    game.RunFor(1);
    EXPECT_EQ(game.State("Dialogs"), "Empty");
    EXPECT_TRUE(GameStateData::Inst()->nameRegistrationDone);
}

}  // namespace
}  // namespace tsr
