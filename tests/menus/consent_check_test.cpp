/*
 * Checks the consent popup from its delayed appearance to the stored consent. Accepting with the
 * box ticked writes the GDPRAccepted preference and sets the GDPRCheckAccepted condition, which
 * the Popups machine follows to open or leave the popup. The preference, the device and the games
 * service are reached through static calls, so a test sets them up before the step that reads
 * them.
 */
#include <gtest/gtest.h>

#include "app/ui/ui_manager.h"
#include "engine/device/device.h"
#include "engine/files/preferences.h"
#include "net/application_controller.h"
#include "platform/local/local_games_service.h"
#include "platform/platform_manager.h"
#include "screens/menus/dialogs/consent_check.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// Reads the condition and not the stored preference; the tests check the two separately, since
// earlier consent starts with the preference alone.
bool Accepted() {
    return UIManager::GetCondition("GDPRCheckAccepted");
}

class ConsentCheck : public testing::Test {
protected:
    TestUI ui;
    PlatformManager& platform = ui.Spawn<PlatformManager>();
};

TEST_F(ConsentCheck, AsksAfterASecondAndAcceptsOnlyWithTheBoxTicked) {
    AppGameGDPRCheck& popup = ui.Open<AppGameGDPRCheck>("AppGameGDPRCheck");
    EXPECT_FALSE(Accepted());
    EXPECT_FALSE(ui.Shows("AppGameGDPRCheck/txtHead"));
    // Just over the one second for which the popup keeps its contents hidden.
    ui.RunFor(1.1f);
    ASSERT_TRUE(ui.Shows("AppGameGDPRCheck/txtHead"));
    EXPECT_EQ(ui.Text("txtHead"), "Your data, your say");
    EXPECT_EQ(ui.Text("txtClaim"), "Accept and play");
    EXPECT_FALSE(ui.Text("txtBody").empty());
    EXPECT_FALSE(ui.Text("txtCheckBox").empty());

    // Accept is tried twice, once before the box was ever ticked and once after ticking and
    // clearing it, so a tick that has been taken back must not count.
    ui.Click("acceptButton");
    ui.Click("checkBox");
    ui.Click("checkBox");
    ui.Click("acceptButton");
    EXPECT_FALSE(popup.IsCheckBoxChecked());
    EXPECT_FALSE(ui.Shows("checkBoxAnim/tick"));
    EXPECT_FALSE(Accepted()) << "the accept button does nothing while the box is clear";
    EXPECT_FALSE(Preferences::HasKey("GDPRAccepted"));

    // The sign-in that follows may fail: the consent stands all the same.
    sdk::LocalGamesService::Get().promptOutcome = sdk::SignInStatus::Canceled;
    ui.Click("checkBox");
    EXPECT_TRUE(ui.Shows("checkBoxAnim/tick"));
    ui.Click("acceptButton");
    ui.RunFor(1);
    EXPECT_EQ(Preferences::GetString("GDPRAccepted"), "1");
    EXPECT_FALSE(platform.IsSignedIn());
    EXPECT_TRUE(Accepted());
}

TEST_F(ConsentCheck, ItsPrivacyButtonOpensTheTermsOnTheGamesServerInThePlayersLanguage) {
    ApplicationController::UseServer("http://127.0.0.1:8470/");
    ui.Open<AppGameGDPRCheck>("AppGameGDPRCheck");
    ui.RunFor(1.1f);
    ui.Click("btnPrivacy");
    // The address is the chosen server's, with the page and the player's language added.
    EXPECT_EQ(Device::Get().LastOpenedUrl(), "http://127.0.0.1:8470/privacy?lang=en");
    EXPECT_FALSE(ui.Shows("checkBoxAnim/tick")) << "the terms are read without ticking the box";
}

TEST_F(ConsentCheck, ConsentAlreadyGivenOnlySetsTheConditionAndThePopupLeaves) {
    // Must be stored before the popup's state is entered, since that is when earlier consent has
    // to be found.
    Preferences::SetString("GDPRAccepted", "1");
    ui.GoTo("Popups", "GDPRCheck");
    ui.RunFor(2);
    EXPECT_TRUE(Accepted());
    EXPECT_EQ(ui.State("Popups"), "Empty");
    EXPECT_FALSE(ui.Shows("AppGameGDPRCheck/txtHead"));
}

TEST_F(ConsentCheck, ThePopupLeavesOnceConsentIsGivenAndStaysAwayInBattle) {
    ui.SetCondition("GameLoaded", true);
    ui.RunFor(1.5f);
    ASSERT_EQ(ui.State("Popups"), "GDPRCheck");
    // The state is checked with no time run in between, so the machine has to react to the
    // condition at once.
    ui.SetCondition("AtGameBoard", true);
    EXPECT_EQ(ui.State("Popups"), "Empty");
    ui.SetCondition("AtGameBoard", false);
    // Long enough for the popup to return and get past its opening delay, so that the box can be
    // clicked.
    ui.RunFor(1.5f);
    ui.Click("checkBox");
    ui.Click("acceptButton");
    ui.RunFor(0.5f);
    EXPECT_EQ(ui.State("Popups"), "Empty");
    EXPECT_FALSE(ui.Find("AppGameGDPRCheck"));
}

// A desktop has no platform sign-in: accepting asks for none, so nothing is refused and no error is logged.
TEST(ConsentCheckOnADesktop, AcceptsWithoutAskingASignIn) {
    // Set before the platform manager is spawned, so that it starts out on a desktop.
    Device::Get().platform = PlatformKind::Desktop;
    TestUI ui;
    PlatformManager& platform = ui.Spawn<PlatformManager>();
    ASSERT_FALSE(platform.IsSignInSupported());
    ui.Open("AppGameGDPRCheck");
    ui.RunFor(1.1f);
    ui.Click("checkBox");
    ui.Click("acceptButton");
    ui.RunFor(1);
    EXPECT_EQ(Preferences::GetString("GDPRAccepted"), "1");
    EXPECT_TRUE(Accepted());
    EXPECT_FALSE(platform.IsSignedIn());
    // The device outlives this test, so the phone is put back for whichever test runs next.
    Device::Get().platform = PlatformKind::Phone;
}

}  // namespace
}  // namespace tsr
