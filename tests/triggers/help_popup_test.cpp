/*
 * Drives the help popup manager by hand: a test queues popups, asks for the front one to be shown,
 * and reads back the current popup, the tile restriction and the record's display flags. Queuing
 * and showing are separate calls, so a test decides when a popup leaves the queue. The loader
 * component and the test share one player record, through which a test presets or reads the flags.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/ui/ui_manager.h"
#include "content/records/tutorial_records.h"
#include "engine/scene/engine.h"
#include "platform/platform_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"
#include "triggers/help_popup_manager.h"

namespace tsr {

namespace {

// The manager in a scene with a loaded record, and no screen for its popups.
struct HelpPopups : testing::Test {
    HelpPopups() : content({}) {
        SceneObject::Create("platform").AddComponent<PlatformManager>();
        player->isLoaded = true;
        SceneObject::Create("record").AddComponent<PlayerDataLoader>().selectedPlayerData = player;
        SceneObject::Create("state").AddComponent<GameStateData>();
        help = &SceneObject::Create("help").AddComponent<HelpPopupManager>();
    }

    HelpPopupInfo Popup(HelpPopupType type, bool restrictTiles = false) {
        HelpPopupInfo popup(type);
        popup.restrictTiles = restrictTiles;
        return popup;
    }

    // Members are built in this order before the constructor body runs, so the engine exists when
    // scene objects are created and the record is ready to hand to the loader.
    TestContent content;
    TestEngine engine;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    HelpPopupManager* help = nullptr;
};

TEST_F(HelpPopups, APopupThatShowsNothingIsDoneAndTheQueueMovesOn) {
    // With this flag set the team-up help counts as displayed, so the second popup opens nothing,
    // just as the None popup does.
    player->GetHelpPopupTracking().displayedHelpTeamUpTiles = true;
    help->QueuePopup(Popup(HelpPopupType::None));
    help->QueuePopup(Popup(HelpPopupType::TeamUpTiles, true));
    help->QueuePopup(Popup(HelpPopupType::ComicInfo));
    // Two calls use up the two silent popups. The restriction asked for by the second must not
    // stay behind, or the board would be limited with no help on show.
    for (int shown = 0; shown < 2; ++shown) {
        help->ShowQueuedPopupHelp();
        EXPECT_EQ(help->GetCurrentPopupInfo(), nullptr);
        EXPECT_FALSE(help->HasTileSelectRestrictions());
    }
    help->ShowQueuedPopupHelp();
    ASSERT_TRUE(help->GetCurrentPopupInfo());
    EXPECT_EQ(help->GetCurrentPopupInfo()->helpPopupType, HelpPopupType::ComicInfo);
    EXPECT_TRUE(player->GetHelpPopupTracking().displayedHelpComicInfo);
}

TEST_F(HelpPopups, APopupOpenedOnTheHelpScreenEndsWhenTheScreenIsDoneAndFreesTheBoard) {
    help->QueuePopup(Popup(HelpPopupType::HeroStrikeTiles, true));
    help->QueuePopup(Popup(HelpPopupType::TIP));
    help->ShowQueuedPopupHelp();
    EXPECT_TRUE(help->HasTileSelectRestrictions());
    EXPECT_FALSE(help->CanQueueMorePopups());
    // Until then the next one waits.
    help->ShowQueuedPopupHelp();
    EXPECT_EQ(help->GetCurrentPopupInfo()->helpPopupType, HelpPopupType::HeroStrikeTiles);

    // The transition is sent by name because no screen is there to send it. It closes the current
    // popup without opening the next, which needs another show call.
    UIManager::TriggerTransition("HelpPopup.Done");
    EXPECT_EQ(help->GetCurrentPopupInfo(), nullptr);
    EXPECT_FALSE(help->HasTileSelectRestrictions());
    help->ShowQueuedPopupHelp();
    ASSERT_TRUE(help->GetCurrentPopupInfo());
    EXPECT_EQ(help->GetCurrentPopupInfo()->helpPopupType, HelpPopupType::TIP);
}

TEST_F(HelpPopups, RemovingATypeKeepsTheOthersInTheOrderOfItsSwaps) {
    for (const HelpPopupType type :
         {HelpPopupType::Healing, HelpPopupType::ComicInfo, HelpPopupType::Healing, HelpPopupType::TIP}) {
        help->QueuePopup(Popup(type));
    }
    help->CloseAndRemoveAllPopupsOfType(HelpPopupType::Healing);
    std::vector<HelpPopupType> left;
    // The type is read before the removal, since the pointer refers to the entry about to go.
    while (const HelpPopupInfo* next = help->GetNextPopup()) {
        left.push_back(next->helpPopupType);
        help->RemoveNextPopup();
    }
    // Removal fills the gap with the last entry: Healing, ComicInfo, Healing, TIP first becomes
    // TIP, ComicInfo, Healing, and then TIP, ComicInfo.
    EXPECT_EQ(left, (std::vector{HelpPopupType::TIP, HelpPopupType::ComicInfo}));
}

}  // namespace

}  // namespace tsr
