#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "engine/scene/clock.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

const DateTime kFirstShown = DateTime(2026, 12, 28, 9);

// Starts the game that many hours after the Harvest Hamper was first put before the player and checks the main menu's
// offer tile: its title, and its timer when one is given. Then the phone kills the game, once the saves it has queued
// are written: nothing is saved on the way out.
void ExpectTileAtStart(const TempFolder& folder, int hoursOn, const std::string& title, const char* timer) {
    InKilledProcess([&] {
        TestGame game({.dataFolder = folder.Path(), .load = false});
        Clock::SetUtcNow(kFirstShown.AddHours(hoursOn));
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
        game.GoToMainMenu();
        ASSERT_TRUE(game.RunUntilShown("bundleOfferButton/txtTitleOrName"));
        ASSERT_EQ(game.Text("bundleOfferButton/txtTitleOrName"), title);
        if (timer) {
            ASSERT_EQ(game.Text("bundleOfferButton/txtTimer"), timer);
        }
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
        raise(SIGKILL);
    });
}

// The Hamper is on sale two days of every seven. The menu's tile starts its window when it first shows it, and the
// countdown runs on from there across kills: the window neither starts again at a start nor stays open past its end.
TEST(OfferCountdown, TheHampersTwoDaysRunOnAcrossStartsAndComeBackAWeekAfterTheyBegan) {
    TempFolder folder;
    const struct {
        int hoursOn;
        const char* title;
        const char* timer;  // Null: whatever the other offer shows.
    } starts[] = {
        {0, "Harvest Hamper", "Ends in 1d 23h"},           {10, "Harvest Hamper", "Ends in 1d 13h"},
        {46, "Harvest Hamper", "Ends in 1h 59m"},          {65, "Wayfarer's Satchel", nullptr},
        {24 * 7 - 1, "Wayfarer's Satchel", nullptr},       {24 * 7 + 1, "Harvest Hamper", "Ends in 1d 23h"},
        {24 * 7 + 11, "Harvest Hamper", "Ends in 1d 13h"},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.hoursOn);
        ExpectTileAtStart(folder, start.hoursOn, start.title, start.timer);
    }
}

}  // namespace
}  // namespace tsr
