/*
 * Opens message windows by name through a test UI, presses their buttons and checks the texts, the
 * triggers fired and the window or state that follows. Data reaches a window through shared
 * objects spawned into that UI: a test fills in fields first, opens the window, then checks what
 * the window wrote back. The order matters, because the error windows use up their message when
 * shown.
 */
#include <gtest/gtest.h>

#include "app/ui/machines/ui_flows.h"
#include "engine/scene/clock.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// GoogleTest builds a new fixture for each test, so no window or state carries over between tests.
// The ui member must stay declared before state, whose initializer spawns into it.
class MessageDialogs : public testing::Test {
protected:
    TestUI ui;
    GameStateData& state = ui.Spawn<GameStateData>();
};

TEST_F(MessageDialogs, EachHasItsTextsAndItsWayOut) {
    const struct {
        const char *window, *title, *button, *triggers;
    } cases[] = {
        {"UIConfirmSkipTutorials", "Skip tutorials?", "button2", "Done"},
        {"UIGooglePlayLogOutWarning", "Sign out?", "button2", "Done"},
        {"UIAuthConnectSuccess", "Account linked", "okButton", "Done"},
        {"UIIAPNotification", "Thank you!", "okButton", "IAP_Done"},
        {"UIIAPPurchaseFailNotification", "Purchase failed", "doneButton", "IAP_Done"},
        // The currency store that it opens says on loading that it stands over any character screen.
        {"UICantAffordUnlockNotification", "Not enough Hero Points", "okButton",
         "CurrencyWidgetBuy Done UnloadComicCharacterInfo"},
        {"UILoadSaveError", "Saved game problem", "okButton", "LoadSaveDone"},
        {"UISystemMessage", "", "okButton", "SystemMessage_Done"},
        {"UIRemoteLogin", "Signed in elsewhere", "button1", "ImmediatelySoftReboot RemoteLoginRequired"},
    };
    // All rows share one UI, so each window must be gone before the next opens. The trigger list
    // is compared whole, so an extra trigger fails a row just as a missing one does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        ui.Open(c.window);
        EXPECT_EQ(ui.Text("title"), c.title);
        ui.Click(c.button);
        EXPECT_EQ(ui.TakeTriggers(), c.triggers);
        EXPECT_FALSE(ui.Find(c.window));
    }
    // This depends on the remote login row being last: its click also fires RemoteLoginRequired,
    // which leaves this second window standing.
    EXPECT_TRUE(ui.Find("UIRemoteLoginRequired"));
}

TEST_F(MessageDialogs, ErrorsShowTheirDetailsOnceOnly) {
    // Bytes are shown as whole kilobytes, rounded up: 1,048,576 / 1,024 is exactly 1,024, while
    // 1,025 bytes is just over 1 and gives 2. The larger number also covers the thousands
    // separator.
    for (const auto& [bytes, body] : {std::pair(1'048'576, "1,024 KB"), {1025, "2 KB"}}) {
        state.loadSaveErrorBodyLocKey = "${KBNEEDED} KB";
        state.loadSaveErrorBytesNeeded = bytes;
        ui.Open("UILoadSaveError");
        EXPECT_EQ(ui.Text("body"), body);
        ui.Click("okButton");
        // The key is emptied by the showing, which is why each pass sets it again.
        EXPECT_EQ(state.loadSaveErrorBodyLocKey, "");
    }
    // After a failed load the player reads what they have now below the reason.
    const struct {
        const char *reason, *outcome, *body;
    } loads[] = {
        {"save_file_corrupt_checksum_test", "save_file_load_error_kept_aside",
         "The save file is damaged.\n\nIt has been kept aside, and you play on as a new player."},
        {"errorFileOp", "save_file_load_error_not_saved",
         "The save file could neither be read nor copied, so nothing will be written over it.\n\nYou play on as a new "
         "player for now. Nothing of this game is saved, and the next start reads the file again."},
    };
    for (const auto& c : loads) {
        state.loadSaveErrorBodyLocKey = c.reason;
        state.loadSaveErrorOutcomeLocKey = c.outcome;
        ui.Open("UILoadSaveError");
        EXPECT_EQ(ui.Text("body"), c.body);
        ui.Click("okButton");
        // A leftover outcome would be added below the next error, even one that has none.
        EXPECT_EQ(state.loadSaveErrorOutcomeLocKey, "");
    }
    state.IAPErrorBodyKey = "UI_Retry";
    state.IAPErrorLastPurchaseResult = EPurchaseResult::ResultNetworkError;
    ui.Open("UIIAPPurchaseFailNotification");
    EXPECT_EQ(ui.Text("body"), "Retry") << "the result's code is no text for a player";

    // The body key is not set again here, so this relies on the first showing having cleared it.
    ui.Trigger("CannotPurchaseItems");
    EXPECT_EQ(ui.State("Dialogs"), "Empty") << "With no message it closes itself.";
}

TEST_F(MessageDialogs, ARequiredUpdateCannotBeLeft) {
    // With both conditions up the required dialog must win, and neither cancel, another error nor
    // its own button may remove it.
    ui.SetCondition("RecommendedDialogUp", true);
    ui.SetCondition("RequiredDialogUp", true);
    ui.RunFor(0.5f);
    ui.Find("UIRequiredUpdate")->OnBindingDown("UI.Cancel");
    {
        // The inner scope limits the expectation to this one trigger.
        const ExpectUntakenTrigger untaken("SaveError");
        ui.Trigger("SaveError");
    }
    ui.Click("button1");
    ui.RunFor(0.5f);
    EXPECT_TRUE(ui.Shows("UIRequiredUpdate/button1"));
    EXPECT_EQ(ui.TakeTriggers(), "");

    // The recommended condition is still up, so a dialog remains, but this one can be dismissed
    // with button2.
    ui.SetCondition("RequiredDialogUp", false);
    ui.RunFor(0.5f);
    ui.Click("button2");
    EXPECT_EQ(ui.State("SystemErrors"), "Empty");
}

TEST_F(MessageDialogs, ARatingThatIsPutOffComesBackThreeWeeksLater) {
    // The loader and the test share one PlayerData, so what the window writes is visible through
    // player.
    const auto player = ui.Spawn<PlayerDataLoader>().selectedPlayerData = std::make_shared<PlayerData>(true);
    ui.Open("UIRateMe");
    ui.Click("button2");
    EXPECT_TRUE(player->canShowRateMeAlert);
    // The clock is read again after the click, so the gap is slightly under 21 days; 0.001 day
    // allows about 86 seconds.
    EXPECT_NEAR((player->dontShowRateMeAlertBeforeTime - Clock::UtcNow()).TotalDays(), 21, 0.001);
}

}  // namespace
}  // namespace tsr
