/*
 * Prepares the current player for a roster screen and then drives the game to it, for tests of
 * that screen. Both functions change the player first and navigate afterwards, so the screen opens
 * on the changed player. The helpers act on the running game's shared player and managers, so the
 * game must be launched before they are called.
 */
#include "support/roster_screen.h"

#include <gtest/gtest.h>

#include "comics/comic_manager.h"
#include "content/records/earned_from_data.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {

void OpenRosterWithThreeHeroesAndTwoRewards(TestGame& game, std::initializer_list<KelmFeature> features) {
    for (const KelmFeature feature : features) {
        CurrentPlayer().UnlockFeature(feature);
    }
    // An ASSERT returns from this function only, so after a failed one the calling test goes on
    // unless it checks for fatal failures itself.
    for (const char* hero : {"Brannoch", "Ilyra", "Maelis"}) {
        ASSERT_TRUE(Deref(ComicManager::GetInstance()).MakeNewComic(hero, false)) << hero;
    }
    // The date given with both rewards is a hundred hours after the server's time, whatever the
    // device's clock says.
    const DateTime now = GameClient::GetCurrentServerTime();
    for (const char* hero : {"Pim", "Ilyra"}) {
        CurrentPlayer().AddPendingReward(hero, EarnedFromData(EarnedFrom::MissionReward), now.AddHours(100), false);
    }
    game.GoToMainMenu();
    game.Trigger("ComicManagement");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("GameScreens"), "ComicManagement");
    // The favourites are introduced over the roster the first time.
    if (TestUI::State("Popups") == "PersonalHeroesTutorial") {
        game.Click("UIPersonalHeroesTutorial/btnContinue");
        game.RunFor(1.5f);
    }
    ASSERT_EQ(TestUI::State("Popups"), "Empty");
}

void OpenUpgradeManagementFromTheFirstChapter(TestGame& game) {
    CurrentPlayer().UnlockFeature(KelmFeature::Campaign);
    CurrentPlayer().SetOldFTUEFinished(true);
    CurrentPlayer().SetChapterName("C1");
    game.Open("UIUpgradeManagement");
}

}  // namespace tsr
