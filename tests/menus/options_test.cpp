#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/files/preferences.h"
#include "menus/screens/options/options.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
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

}  // namespace
}  // namespace tsr
