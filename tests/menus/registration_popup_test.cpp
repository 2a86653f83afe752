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
              "That name cannot be used: A name is 1 to 32 letters, digits and spaces.");
    EXPECT_TRUE(TestUI::Shows("UIRegistrationPopup/btnRegister"));
    EXPECT_TRUE(CurrentPlayer().GetName().empty());

    Register("Vex Arrowind");
    EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtNameChosenBody"), "From now on you are Vex Arrowind.");
    EXPECT_EQ(CurrentPlayer().GetName(), "Vex Arrowind");
    EXPECT_FALSE(GameStateData::Inst()->nameRegistrationDone);
    game.Click("btnPlay");
    game.RunFor(1);
    EXPECT_EQ(game.State("Dialogs"), "Empty");
    EXPECT_TRUE(GameStateData::Inst()->nameRegistrationDone);
}

// An accented letter of a language that the game offers may be typed; a character that names may not hold is left
// out, and the body says which it was until a character that may is typed.
TEST_F(NameRegistration, TypingSaysWhichCharacterANameMayNotHold) {
    auto& field = Deref(TestUI::Find("UIRegistrationPopup")->Object().GetComponentInChildren<engine::TextInput>());
    field.Activate();
    field.Insert("Zoé🌊");
    game.RunFor(0.1);
    EXPECT_EQ(field.Text(), "Zoé");
    EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtRegisterBody"), "“🌊” cannot be part of a name.");
    EXPECT_FALSE(Deref(field.placeholder).IsEnabled()) << "the placeholder gives way to a name";
    field.Insert("Œ");
    game.RunFor(0.1);
    EXPECT_EQ(field.Text(), "ZoéŒ");
    EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtRegisterBody"),
              "Other players will see this name in versus battles and alliances.");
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
