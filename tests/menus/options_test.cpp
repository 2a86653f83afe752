#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "content/localization/localization_manager.h"
#include "core/controls/tsr_button.h"
#include "engine/device/device.h"
#include "engine/files/preferences.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/event_system.h"
#include "engine/ui/input/input.h"
#include "engine/ui/input/key_code.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/options/options.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/layouts_and_languages.h"
#include "support/readable_texts.h"
#include "support/test_game.h"

namespace tsr {
namespace {

OptionsView& Screen() {
    return CheckedCast<OptionsView>(TestUI::Find("UIOptions"));
}

// The options of a loaded player, on the game's own flows.
class OptionsScreen : public testing::Test {
protected:
    void Open() {
        game.Trigger("Options");
        ASSERT_TRUE(game.RunUntilShown("UIOptions/btnDismiss"));
    }

    void Close() {
        Screen().Dismiss();
        game.RunFor(1);
        ASSERT_EQ(game.State("Popups"), "Empty");
    }

    void Load() { ASSERT_TRUE(game.RunUntilLoaded()); }

    // A loaded player's options, scrolled to the links at their end.
    void OpenAtTheLinks() {
        Preferences::SetString("GDPRAccepted", "1");
        game.Launch();
        Load();
        Open();
        game.RunFor(1);
        Deref(Deref(SceneObject::Find("UIOptions/contentDataPortrait/scroll")).GetComponent<ScrollView>())
            .SetVerticalNormalizedPosition(0);
        game.RunFor(0.2f);
    }

    void ExpectClosedWithNothingOver() {
        game.RunFor(1);
        EXPECT_EQ(game.State("Popups"), "Empty");
        EXPECT_EQ(game.State("Dialogs"), "Empty");
    }

    TestGame game{{.load = false}};
};

TEST_F(OptionsScreen, OnADesktopTheShieldBoxShowsAndKeepsTheShieldsOwnSetting) {
    Device::Get().platform = PlatformKind::Desktop;
    Preferences::SetString("GDPRAccepted", "1");
    game.Launch();
    Load();
    CurrentPlayer().options.notificationPrefs.dailyRewards = false;
    CurrentPlayer().options.notificationPrefs.shieldExpiration = true;
    Open();
    const OptionsView::ContentData& content = Screen().SelectedContent();
    EXPECT_TRUE(content.Shields.IsOn());
    EXPECT_FALSE(content.DailyReward.IsOn());
    Close();
    EXPECT_TRUE(CurrentPlayer().options.notificationPrefs.shieldExpiration);
    EXPECT_FALSE(CurrentPlayer().options.notificationPrefs.dailyRewards);
}

TEST_F(OptionsScreen, DismissingTwiceSavesOnceAndAnUnsetTernaryIsSavedAsFalse) {
    Preferences::SetString("GDPRAccepted", "1");
    game.Launch();
    Load();
    CurrentPlayer().options.useTilePhysics = Ternary::Unset;
    Open();
    EXPECT_FALSE(Screen().SelectedContent().TilePhysics.IsOn());
    Screen().Dismiss();
    Screen().Dismiss();
    game.RunFor(1);
    EXPECT_EQ(game.State("Popups"), "Empty");
    EXPECT_EQ(CurrentPlayer().options.useTilePhysics, Ternary::TernaryFalse);
}

// A control pressed while the options slide away opens nothing: a dialog opened then would take the options' closing
// "Done" for its own, and leave the options open with nothing on them to press.
TEST_F(OptionsScreen, NothingOpensOverTheOptionsWhileTheyClose) {
    OpenAtTheLinks();
    Screen().Dismiss();
    game.RunFor(0.05f);
    game.Click("btnRedeemCode");
    ExpectClosedWithNothingOver();
}

// Nor does a key that presses the control holding the selection, as Return does: the touches pass to the scrim, but
// the keys still reach that control.
TEST_F(OptionsScreen, NoKeyPressesAControlWhileTheOptionsClose) {
    OpenAtTheLinks();
    const std::vector<SceneObject*> redeem = Script::VisibleNodes("UIOptions/btnRedeemCode");
    ASSERT_EQ(redeem.size(), 1u);
    EventSystem::Current().SetSelected(redeem[0]);
    Screen().Dismiss();
    game.RunFor(0.05f);
    Input::PostKeyDown(KeyCode::Return);
    game.RunFor(0.05f);
    Input::PostKeyUp(KeyCode::Return);
    ExpectClosedWithNothingOver();
}

// A dialog on its way over the options when they are dismissed: they stay, or the dialog would take their closing
// "Done" for its own and leave them open with nothing on them to press.
TEST_F(OptionsScreen, TheOptionsStayWhileADialogIsOnItsWayOverThem) {
    Preferences::SetString("GDPRAccepted", "1");
    game.Launch();
    Load();
    Open();
    game.RunFor(1);
    UIManager::TriggerTransition("RedeemCode");
    Screen().Dismiss();
    game.RunFor(1);
    ASSERT_EQ(game.State("Dialogs"), "RedeemCode");
    EXPECT_EQ(game.State("Popups"), "Options");
    EXPECT_FALSE(Screen().IsDismissing());
    game.Trigger("Done");
    game.RunFor(0.5f);
    ASSERT_EQ(game.State("Dialogs"), "Empty");
    Screen().Dismiss();
    game.RunFor(1);
    EXPECT_EQ(game.State("Popups"), "Empty");
}

// The back key with a dialog over the options closes the dialog alone, and the options answer as before.
TEST_F(OptionsScreen, TheBackKeyOverADialogOnTheOptionsClosesTheDialogAlone) {
    Preferences::SetString("GDPRAccepted", "1");
    game.Launch();
    Load();
    Open();
    game.RunFor(1);
    game.Trigger("RedeemCode");
    game.RunFor(1);
    ASSERT_EQ(game.State("Dialogs"), "RedeemCode");
    Input::PostKeyDown(KeyCode::Escape);
    game.RunFor(0.1f);
    Input::PostKeyUp(KeyCode::Escape);
    game.RunFor(1.5f);
    EXPECT_EQ(game.State("Dialogs"), "Empty");
    EXPECT_EQ(game.State("Popups"), "Options");
    EXPECT_FALSE(Screen().IsDismissing());
    Screen().Dismiss();
    game.RunFor(1);
    EXPECT_EQ(game.State("Popups"), "Empty");
}

TEST_F(OptionsScreen, AnEmailLinkStartedInAnEarlierShowingDoesNotDisableTheButton) {
    Preferences::SetString("GDPRAccepted", "1");
    game.Launch();
    Load();
    Open();
    Screen().ButtonBeginVerifyEmail();
    game.RunFor(0.5f);
    ASSERT_EQ(game.State("Dialogs"), "AuthConnectConfirmEmail");
    game.Trigger("Cancel");
    game.RunFor(0.5f);
    Close();
    Open();
    Screen().ButtonBeginVerifyEmail();
    game.RunFor(0.5f);
    EXPECT_EQ(game.State("Dialogs"), "AuthConnectConfirmEmail");
}

// The e-mail route's two dialogs fired "Cancel" and then "Done" on their dismiss button, and no state machine takes the
// second: each cancels the link, once.
TEST_F(OptionsScreen, DismissingAnEmailDialogCancelsTheLinkOnce) {
    Preferences::SetString("GDPRAccepted", "1");
    game.Launch();
    Load();
    Open();
    for (const char* dialog : {"AuthConnectConfirmEmail", "AuthConnectConfirmOTP"}) {
        SCOPED_TRACE(dialog);
        Screen().ButtonBeginVerifyEmail();
        game.RunFor(0.5f);
        game.GoTo("Dialogs", dialog);
        game.RunFor(0.5f);
        ASSERT_EQ(game.State("Dialogs"), dialog);
        game.TakeTriggers();
        game.Click(std::string("UI") + dialog + "/doneButton");
        game.RunFor(1);
        EXPECT_EQ(game.TakeTriggers(), "Cancel");
        EXPECT_EQ(game.State("Dialogs"), "Empty");
    }
}

// A linked e-mail address showed its unlink row and still offered to link an address, as though none were linked. It
// shows as linked, also after a restart, and the link row comes back once it is unlinked.
TEST_F(OptionsScreen, ALinkedEmailShowsLinkedAndOffersNoSecondLink) {
    Preferences::SetString("GDPRAccepted", "1");
    game.Launch();
    Load();
    CurrentPlayer().SetEmailLogin("ada@example.com");
    Open();
    const OptionsView::ContentData& content = Screen().SelectedContent();
    EXPECT_TRUE(Deref(content.btnEmailDisconnect).Object().ActiveInHierarchy());
    EXPECT_FALSE(Deref(content.btnEmailLogin).Object().ActiveInHierarchy());
    Screen().SetEmailButtonState(false, {});
    EXPECT_TRUE(Deref(content.btnEmailLogin).Object().ActiveInHierarchy());
    EXPECT_FALSE(Deref(content.btnEmailDisconnect).Object().ActiveInHierarchy());
    Close();
}

// An unlink of the e-mail address redrew its row as unlinked at once, and kept it so when the server failed the unlink,
// though the server and the stored address kept the link. The row waits for the server's answer, saying so and
// offering nothing, and then shows the link as the server holds it: a failure says that the address is still linked.
TEST_F(OptionsScreen, AnEmailUnlinkShowsTheLinkAsTheServerHoldsIt) {
    Preferences::SetString("GDPRAccepted", "1");
    game.Launch();
    Load();
    const struct {
        const char* why;
        std::optional<int> status;
        bool linked;
        const char* told;
    } cases[] = {
        {"failed", 503, true, "ShowGenericTextDialogue"},
        {"taken", std::nullopt, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CurrentPlayer().SetEmailLogin("ada@example.com");
        Open();
        game.TakeTriggers();
        const OptionsView::ContentData& content = Screen().SelectedContent();
        game.Server().ClearFaults();
        game.Server().AddFault(
            {.path = "/cognito/disable/", .delay = std::chrono::milliseconds(1500), .status = c.status});
        const size_t asked = game.Server().Requests("/cognito/disable/").size();
        Screen().DisconnectFromLinkedEmail();
        game.Step();
        EXPECT_EQ(Deref(content.disconnectEmailText).Text(), "Unlinking ad*@ex*****.com…");
        EXPECT_FALSE(Deref(content.btnEmailDisconnect).IsInteractable());
        EXPECT_FALSE(Deref(content.btnEmailLogin).Object().ActiveInHierarchy());
        Screen().DisconnectFromLinkedEmail();
        ASSERT_TRUE(game.RunUntil([] { return !GameClient::GetInstance()->IsUnlinking(AuthConnectType::Email); }));
        game.RunFor(0.5f);
        EXPECT_EQ(game.Server().Requests("/cognito/disable/").size(), asked + 1) << "one unlink while one waits";
        EXPECT_EQ(CurrentPlayer().HasEmailLogin(), c.linked);
        EXPECT_EQ(Deref(content.btnEmailDisconnect).Object().ActiveInHierarchy(), c.linked);
        EXPECT_EQ(Deref(content.btnEmailLogin).Object().ActiveInHierarchy(), !c.linked);
        if (c.linked) {
            EXPECT_EQ(Deref(content.disconnectEmailText).Text(), "Unlink ad*@ex*****.com");
            EXPECT_TRUE(Deref(content.btnEmailDisconnect).IsInteractable());
        }
        EXPECT_EQ(game.TakeTriggers(), c.told);
        if (c.linked) {
            EXPECT_EQ(game.Text("UIGenericTextDialogue/body"),
                      "ad*@ex*****.com could not be unlinked: it is still linked to this account. Try again later.");
            game.Click("UIGenericTextDialogue/button1");
            game.RunFor(1);
        }
        Close();
    }
}

// The settings were kept only when the screen closed: a notification box flipped and left by quitting the game with the
// options open was lost.
TEST(OptionsAtQuit, ASettingChangedAndLeftByQuittingIsKept) {
    TempFolder folder;
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path()});
        game.GoToMainMenu();
        ASSERT_TRUE(CurrentPlayer().options.notificationPrefs.teamRecovered);
        game.Trigger("Options");
        ASSERT_TRUE(game.RunUntilShown("UIOptions/btnDismiss"));
        game.Click("TeamRecovered");
        ASSERT_FALSE(Screen().SelectedContent().TeamRecovered.IsOn());
    });
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path()});
        EXPECT_FALSE(CurrentPlayer().options.notificationPrefs.teamRecovered);
    });
}

// The games service's sign-out shared a line with the achievements and was shrunk far below its style's size. Every
// text of the options reads whole, and no button's label is shrunk, in each layout and language.
class OptionsLayout : public testing::TestWithParam<LayoutAndLanguage> {};

// The options over the main menu, in that layout and language.
void OpenOptions(TestGame& game, const LayoutAndLanguage& param) {
    ASSERT_NO_FATAL_FAILURE(LaunchInLayoutAndLanguage(game, param));
    game.GoToMainMenu();
    game.Trigger("Options");
    ASSERT_TRUE(game.RunUntilShown("UIOptions/btnDismiss"));
}

// A button's label keeps the size of its style: the buttons are laid out with room for their words.
void ExpectButtonLabelsAtTheirSize(const std::string& window) {
    for (engine::Label* label : TestUI::Find(window)->GetComponentsInChildren<engine::Label>()) {
        if (label->Object().ActiveInHierarchy() && label->ShowsAnything() &&
            label->GetComponentInParent<engine::Button>()) {
            EXPECT_GE(label->Arranged().FontSize(), label->FontSize() - 0.01f)
                << label->Object().Path() << " \"" << label->Text() << "\" is shrunk";
        }
    }
}

TEST_P(OptionsLayout, EveryTextReadsWhole) {
    TestGame game{{.load = false}};
    ASSERT_NO_FATAL_FAILURE(OpenOptions(game, GetParam()));
    game.RunFor(1);
    // Signed in to the games service, as a phone's player is: its row offers to sign out.
    Screen().SetGooglePlayButtonVisibility(true);
    game.RunFor(0.1f);
    ExpectButtonLabelsAtTheirSize("UIOptions");
    ExpectEveryTextReadable("UIOptions");
}

// The e-mail dialog's button "Link an e-mail address" was shrunk to fit a button as wide as its siblings' "Verify":
// the e-mail route's dialogs show their buttons' labels at their size.
TEST_P(OptionsLayout, TheEmailDialogsButtonsReadAtTheirSize) {
    TestGame game{{.load = false}};
    ASSERT_NO_FATAL_FAILURE(OpenOptions(game, GetParam()));
    for (const char* dialog : {"AuthConnectConfirmEmail", "AuthConnectConfirmOTP"}) {
        SCOPED_TRACE(dialog);
        Screen().ButtonBeginVerifyEmail();
        game.RunFor(0.5f);
        game.GoTo("Dialogs", dialog);
        ASSERT_TRUE(game.RunUntilShown(std::string("UI") + dialog + "/button1"));
        game.RunFor(1);
        ExpectButtonLabelsAtTheirSize(std::string("UI") + dialog);
        ExpectEveryTextReadable(std::string("UI") + dialog);
        game.Trigger("Cancel");
        game.RunFor(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, OptionsLayout, AllLayoutsAndLanguages(), LayoutAndLanguageName);

// The texts say "e-mail", in both languages, and never "email".
TEST(OptionsTexts, SpellEMailOneWay) {
    TestGame game;
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        game.UseLanguage(language);
        for (const auto& [token, text] : LocalizationManager::LocaleInUse().entries) {
            std::string words = text;
            // Placeholders such as ${email} are not read.
            for (size_t open = words.find("${"); open != std::string::npos; open = words.find("${")) {
                words.erase(open, words.find('}', open) - open + 1);
            }
            std::string lower;
            for (const char c : words) {
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            EXPECT_EQ(lower.find("email"), std::string::npos) << token.ToString() << ": " << text;
        }
    }
}

// The games service is named so on every button, so no text names the company behind one.
TEST(OptionsTexts, NameTheGamesServiceAndNoCompany) {
    TestGame game;
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        game.UseLanguage(language);
        for (const auto& [token, text] : LocalizationManager::LocaleInUse().entries) {
            std::string lower;
            for (const char c : text) {
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            EXPECT_EQ(lower.find("google"), std::string::npos) << token.ToString() << ": " << text;
        }
    }
}

}  // namespace
}  // namespace tsr
