#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/json/json.h"
#include "engine/net/http.h"
#include "engine/text/encoding.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "localserver/local_server.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/dialogs/registration_popup.h"
#include "support/engine/expect_log.h"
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

    // Without a connection the game's notice of the lost connection tries again itself before the popup hears.
    void Register(std::string_view name, float seconds = 2) {
        Deref(TestUI::Find("UIRegistrationPopup")->Object().GetComponentInChildren<engine::TextInput>()).SetText(name);
        game.Click("btnRegister");
        game.RunFor(seconds);
    }

    TestGame game;
};

// The server gives its reason as a token of the game's texts, so that each language says it, and the rule it names is
// the field's own: fourteen units, and spaces alone are no name.
TEST_F(NameRegistration, ARefusedNameSaysTheServersReasonInThePlayersLanguageAndShowsTheEntryAgain) {
    // Another device's player holds the name first.
    HttpExchange other("POST", game.Server().Origin() + "/v3/register/");
    other.requestHeaders.Set("X-Halvix-Device-Id", "device-ada");
    other.SetBody(AsBytes("name=Ada Arrowind"), "application/x-www-form-urlencoded");
    other.Send();
    other.Wait();
    ASSERT_EQ(Json::Parse(other.Text())["msg"], "");
    const struct {
        const char* typed;
        SystemLanguage language;
        const char* body;
    } cases[] = {
        {"   ", SystemLanguage::English, "That name cannot be used: it holds only spaces."},
        {"   ", SystemLanguage::French, "Ce nom ne peut pas être utilisé : il ne contient que des espaces."},
        {"Vexa Arrowind the Bold", SystemLanguage::English,
         "That name cannot be used: it is longer than 14 characters."},
        {"Vexa Arrowind the Bold", SystemLanguage::French,
         "Ce nom ne peut pas être utilisé : il dépasse 14 caractères."},
        {"<b>Vex</b>", SystemLanguage::English,
         "That name cannot be used: a name may hold only letters of any language, digits, emoji, spaces and "
         "'\u00A0\u2019\u00A0-\u2060\u00A0_\u00A0."},
        {"<b>Vex</b>", SystemLanguage::French,
         "Ce nom ne peut pas être utilisé : un nom ne peut contenir que des lettres de toutes les langues, des "
         "chiffres, "
         "des émojis, des espaces et '\u00A0\u2019\u00A0-\u2060\u00A0_\u00A0."},
        {"ada arrowind", SystemLanguage::English, "That name cannot be used: another player has it."},
        {"ada arrowind", SystemLanguage::French, "Ce nom ne peut pas être utilisé : un autre joueur le porte déjà."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        game.UseLanguage(c.language);
        Register(c.typed);
        EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtRegisterBody"), c.body);
        EXPECT_TRUE(TestUI::Shows("UIRegistrationPopup/btnRegister"));
        EXPECT_TRUE(CurrentPlayer().GetName().empty());
    }
    game.UseLanguage(SystemLanguage::English);

    Register("Vex Arrowind");
    EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtNameChosenBody"), "From now on you are \u2068Vex Arrowind\u2069.");
    EXPECT_EQ(CurrentPlayer().GetName(), "Vex Arrowind");
    EXPECT_FALSE(GameStateData::Inst()->nameRegistrationDone);
    game.Click("btnPlay");
    game.RunFor(1);
    EXPECT_EQ(game.State("Dialogs"), "Empty");
    EXPECT_TRUE(GameStateData::Inst()->nameRegistrationDone);
}

// A name that did not reach the server, or whose answer could not be read, is told as such in the player's language,
// and the reason that the server gave for the name before does not stay for it.
TEST_F(NameRegistration, ANameThatCouldNotBeSentSaysSoAndNotTheLastRefusal) {
    HttpExchange other("POST", game.Server().Origin() + "/v3/register/");
    other.requestHeaders.Set("X-Halvix-Device-Id", "device-maru");
    other.SetBody(AsBytes("name=Maru"), "application/x-www-form-urlencoded");
    other.Send();
    other.Wait();
    ASSERT_EQ(Json::Parse(other.Text())["msg"], "");
    const std::string notSent[] = {"The name could not be sent. Try again.",
                                   "Le nom n'a pas pu être envoyé. Réessayez."};
    const std::string taken[] = {"That name cannot be used: another player has it.",
                                 "Ce nom ne peut pas être utilisé : un autre joueur le porte déjà."};
    const struct {
        const char* why;
        SystemLanguage language;
        std::optional<server::Fault> fault;
        const char* logged;
    } cases[] = {
        {"a failing server", SystemLanguage::English, server::Fault{.path = "/register/", .status = 503}, "code: 503"},
        {"a failing server", SystemLanguage::French, server::Fault{.path = "/register/", .status = 503}, "code: 503"},
        {"a refusal with no reason", SystemLanguage::English,
         server::Fault{.path = "/register/", .status = 400, .body = R"({"name": "", "msg": ""})"}, "code: 400"},
        {"an unreadable reply", SystemLanguage::French,
         server::Fault{.path = "/register/", .status = 200, .body = "<html>"}, nullptr},
        {"no connection", SystemLanguage::English, std::nullopt, "Cannot connect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const int language = c.language == SystemLanguage::French ? 1 : 0;
        game.UseLanguage(c.language);
        Register("maru");
        EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtRegisterBody"), taken[language]);
        {
            std::optional<ExpectError> logged;
            if (c.logged) {
                logged.emplace(c.logged);
            }
            if (c.fault) {
                game.Server().AddFault(*c.fault);
            } else {
                Device::Get().reachability = Reachability::NotReachable;
            }
            Register("Zed", c.fault ? 2 : 8);
            Device::Get().reachability = Reachability::LocalNetwork;
        }
        EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtRegisterBody"), notSent[language]);
        EXPECT_TRUE(TestUI::Shows("UIRegistrationPopup/btnRegister")) << "the entry is back, to send it again";
        EXPECT_TRUE(CurrentPlayer().GetName().empty());
    }
    game.UseLanguage(SystemLanguage::English);
    Register("Zed");
    EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtNameChosenBody"), "From now on you are \u2068Zed\u2069.");
}

// Letters of every script, accents typed whole or as marks, and emoji may be typed; a character that names may not
// hold is left out, and the body names every one refused and says what a name may hold until the popup closes or the
// field is emptied.
TEST_F(NameRegistration, TypingSaysWhichCharactersANameMayNotHoldAndWhatItMay) {
    auto& field = Deref(TestUI::Find("UIRegistrationPopup")->Object().GetComponentInChildren<engine::TextInput>());
    field.Activate();
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    field.Insert("Lanterns & Co");
    game.RunFor(0.1);
    EXPECT_EQ(field.Text(), "Lanterns Co") << "the refused character leaves no double space";
    const std::string rule =
        "A name may hold letters of any language, digits, emoji, spaces and "
        "'\u00A0\u2019\u00A0-\u2060\u00A0_\u00A0.";
    EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtRegisterBody"),
              "Characters refused: \u201C\u2068&\u2069\u201D. " + rule);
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
              "Characters refused: \u201C\u2068<\u2069\u201D, \u201C\u2068>\u2069\u201D, "
              "\u201C\u2068/\u2069\u201D, \u201C\u2068%\u2069\u201D, \u201C\u2068+\u2069\u201D. " +
                  rule);
}

// Within its fourteen units a name takes a letter or a picture whole or not at all, and the body says so until the
// next change; a space beside another is dropped, and an emptied field says nothing more of what it refused.
TEST_F(NameRegistration, ANameThatDoesNotFitIsCutBetweenPicturesAndTheBodySaysSo) {
    auto& field = Deref(TestUI::Find("UIRegistrationPopup")->Object().GetComponentInChildren<engine::TextInput>());
    field.Activate();
    const std::string start = "Other players will see this name in versus battles and alliances.";
    const std::string full = "The name is full: what did not fit was left out.";
    const struct {
        const char* typed;
        const char* kept;
        std::string body;
    } cases[] = {
        {"Zo\u00E9 \u2019Lyon\u2019 \U0001F1EB\U0001F1F7", "Zo\u00E9 \u2019Lyon\u2019 ", full},
        {"Famille\U0001F468\u200D\U0001F469\u200D\U0001F467", "Famille", full},
        {"Lanterns  Co", "Lanterns Co", start},
        {" a & b", " a b",
         "Characters refused: \u201C\u2068&\u2069\u201D. A name may hold letters of any language, digits, emoji, "
         "spaces and '\u00A0\u2019\u00A0-\u2060\u00A0_\u00A0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field.SetText("");
        game.RunFor(0.1);
        EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtRegisterBody"), start);
        field.Insert(c.typed);
        game.RunFor(0.1);
        EXPECT_EQ(field.Text(), c.kept);
        EXPECT_EQ(TestUI::Text("UIRegistrationPopup/txtRegisterBody"), c.body);
    }
    field.SetText("Zo\u00E9 \u2019Lyon\u2019 ");
    game.Click("btnRegister");
    game.RunFor(2);
    EXPECT_EQ(CurrentPlayer().GetName(), "Zo\u00E9 \u2019Lyon\u2019") << "a name keeps no space at its end";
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
