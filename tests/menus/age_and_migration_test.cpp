/*
 * Checks two popups that can finish without a choice from the player: the age check and the
 * sign-in migration notice. The age rules are tested as a table on the function that decides them,
 * with no popup involved. In developer builds one refusal is also followed through the running
 * game, from a preset answer to the text on the screen. The migration test opens its notice and
 * looks at what that leaves in the save.
 */
#include <gtest/gtest.h>

#include "engine/base/build.h"
#include "engine/device/device.h"
#include "net/game_client.h"
#include "platform/age/age_signals_receiver.h"
#include "platform/age/age_verification_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/dialogs/age_verification_check.h"
#include "support/test_game.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// The status of 0 given here is the number that the refusals are expected to show at their end, as
// "Status: 0".
AgeVerificationResult Result(AgeCategory category, bool regulated, bool success = true) {
    return {.success = success, .category = category, .isInRegulatedRegion = regulated, .androidStatus = 0};
}

TEST(AgeCheck, PassesWhomTheRegionsAgeAndTheCategoryAllow) {
    TestUI ui;
    const struct {
        const char* why;
        AgeVerificationResult result;
        int minimumAge;
        // Separate from the region flag inside the result, and the two may disagree. In the last
        // row the result says regulated but this is false, and the failed check passes.
        bool ourRegion;
        bool passes;
        const char* startOfMessage;
    } cases[] = {
        {"a teen of 16 in a regulated region whose age is 18", Result(AgeCategory::Teen16to17, true), 18, false, false,
         "Tessoran is for players of 18 and over"},
        {"an adult where the age is 18", Result(AgeCategory::Adult18Plus, true), 18, true, true, ""},
        {"no category outside a regulated region", Result(AgeCategory::Unknown, false), 18, false, true, ""},
        {"no category in a regulated region", Result(AgeCategory::Unknown, true), 18, false, false,
         "Your age could not be confirmed."},
        {"a guardian's refusal outside a regulated region", Result(AgeCategory::SupervisedDenied, false), 16, false,
         false, "Your guardian has not allowed this game."},
        {"a failed check outside the settings' regions", Result(AgeCategory::Unknown, true, false), 18, false, true,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const AgeVerificationCheck::Outcome outcome = AgeVerificationCheck::Decide(c.result, c.minimumAge, c.ourRegion);
        EXPECT_EQ(outcome.passes, c.passes);
        // Every string starts with an empty one, so the rows that pass say nothing about their
        // message.
        EXPECT_TRUE(outcome.message.starts_with(c.startOfMessage)) << outcome.message;
        if (!c.passes) {
            EXPECT_TRUE(outcome.message.ends_with("\n\nStatus: 0")) << outcome.message;
        }
    }
}

#if TSR_DEVELOPER
// A desktop has no store to give an age; the developer step gives its fixed answer the category of an age, so that the
// refusal can be seen in landscape: a child of 10 to 12 is refused in the dialog, with the reason.
TEST(AgeCheck, ADesktopAnswersWithTheCategoryThatItIsGivenAndRefusesAChild) {
    // The upper end of the range decides: 16 to 17 stays below 18 and is a teen, while 16 to 20
    // can include an adult and counts as one.
    EXPECT_EQ(CategoryOfAgeRange(10, 12), AgeCategory::Under13);
    EXPECT_EQ(CategoryOfAgeRange(16, 17), AgeCategory::Teen16to17);
    EXPECT_EQ(CategoryOfAgeRange(16, 20), AgeCategory::Adult18Plus) << "a range that reaches 18";
    TestGame game({.load = false});
    game.LaunchInLayout(WindowMode::Landscape);
    ASSERT_FALSE(Device::Get().IsPhone());
    // Set before the popup opens, so that the check it starts finds this answer. The category is
    // under 13, which is why the message speaks of 13 and over.
    AgeVerificationManager::Instance().SetDesktopAnswer(CategoryOfAgeRange(10, 12));
    game.GoTo("Popups", "AgeVerification");
    game.RunFor(1);
    ASSERT_TRUE(game.Shows("errorTextBody"));
    EXPECT_TRUE(TestUI::Text("errorTextBody").starts_with("Tessoran is for players of 13 and over"))
        << TestUI::Text("errorTextBody");
}
#endif

TEST(SigninMigration, OpeningItRecordsTheDismissalAndItClosesByItself) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    // Taken before the popup opens, so it is a lower bound for the time of the dismissal. Adding
    // the setting's days as hours would fail the later check for any setting below 24.
    const DateTime before = GameClient::GetCurrentServerTime();
    game.Trigger("SigninMigrationPopup");
    game.RunFor(2);
    // Nothing was clicked in these two seconds, so the popup must have left this state by itself.
    EXPECT_NE(game.State("Popups"), "SigninMigration");
    EXPECT_GT(CurrentPlayer().authMigrationDontShowTime, before.AddHours(24)) << "the setting counts days";
    EXPECT_FALSE(GameStateData::Inst()->pendingShowOptions);
}

}  // namespace
}  // namespace tsr
