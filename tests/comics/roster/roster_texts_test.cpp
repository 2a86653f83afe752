/*
 * Opens five roster-related windows one after another and checks the texts of each, once per
 * layout and language. Each case sets any state its window needs, fires a trigger, waits until the
 * named state machine reports the window open, and then returns both machines to rest for the next
 * case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "comics/comic_manager.h"
#include "content/records/kelm_feature.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/layouts_and_languages.h"
#include "support/readable_texts.h"
#include "support/roster_screen.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The roster windows over the main menu, in both layouts and in English and French, for a player with Brannoch, Ilyra
// and Maelis: every text that shows reads whole.
class RosterWindowsRead : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    void SetUp() override {
        // A fatal failure inside a helper leaves only that helper; the macro makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(ShowInLanguage(game, GetParam()));
        for (const char* name : {"Brannoch", "Ilyra", "Maelis"}) {
            ASSERT_TRUE(Deref(ComicManager::GetInstance()).MakeNewComic(name, false));
        }
        CurrentPlayer().UnlockFeature(KelmFeature::Roster);
        CurrentPlayer().UnlockFeature(KelmFeature::RosterSortAndFilter);
        game.GoToMainMenu();
    }

    static GameStateData& State() { return Deref(GameStateData::GetInstance()); }

    // The layout is fixed as the game is built, while the language follows in SetUp.
    TestGame game{{.layout = std::get<WindowMode>(GetParam())}};
};

TEST_P(RosterWindowsRead, EachWindow) {
    const struct {
        const char* window;
        const char* machine;
        const char* openState;
        std::function<void(TestGame&)> open;
    } cases[] = {
        {"UIComicManagement", "GameScreens", "ComicManagement",
         [](TestGame& game) { game.Trigger("ComicManagement"); }},
        {"UIComicSlotPurchase", "Popups", "ComicSlotPurchase", [](TestGame& game) { game.Trigger("BuySlot"); }},
        {"UICoverSwap", "Popups", "CoverSwap",
         [](TestGame& game) {
             // The source comic is stored before the trigger, so that it is there when the popup
             // opens.
             State().coverSwapSourceComic = "Brannoch";
             game.Trigger("Swap");
         }},
        {"UIUpgradeManagement", "GameScreens", "UpgradeManagement", OpenUpgradeManagementFromTheFirstChapter},
        {"UIRemotePlayerData", "GameScreens", "RemoteComicManagement",
         [](TestGame& game) {
             State().UIRemotePlayerDataPlayerGUID = "madeup-player-bryn";
             State().UIRemotePlayerDataPlayerName = "Bryn of the Hollow";
             game.Trigger("RemotePlayerData");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        c.open(game);
        // Waits for the state, with a limit of 10, and ends the whole test if it never comes,
        // since the texts of a closed window would prove nothing.
        ASSERT_TRUE(game.RunUntil([&] { return TestUI::State(c.machine) == c.openState; }, 10));
        game.RunFor(2);
        ExpectEveryTextReadable(c.window);
        // Both machines are reset whichever one the case used, so popups and screens need no
        // separate clean-up.
        game.GoTo("Popups", "Empty");
        game.GoTo("GameScreens", "MainMenu");
        game.RunFor(1);
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, RosterWindowsRead, AllLayoutsAndLanguages(), LayoutAndLanguageName);

}  // namespace
}  // namespace tsr
