#include <gtest/gtest.h>

#include "app/ui/window_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphics/label.h"
#include "menus/screens/main_menu/main_menu_nav_bar.h"
#include "menus/screens/main_menu/main_menu_quest_tile.h"
#include "missions/mission_manager.h"
#include "missions/screens/main_menu_feature_unlock_button.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/kelm_feature.h"

namespace tsr {
namespace {

class MainMenuNavBarTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.SetCondition("GDPRCheckAccepted", true);
        Deref(MissionManager::GetInstance()).ForceCompleteMission("C1_FirstLight", true, false);
        FTUESettingsManager::ForceExitCurrentFTUESequence(false);
        game.RunFor(0.5f);
        game.TakeTriggers();
    }
    void TearDown() override { WindowManager::Mode().SetValue(WindowMode::Portrait); }

    MainMenuNavBar& Make() {
        return Deref(Templates::Instantiate("shared/nav_bar", &game.Root()).GetComponent<MainMenuNavBar>());
    }
    // The count on the badge, or "hidden".
    static std::string Badge(InstanceSpawned& slot) {
        const MainMenuFeatureUnlockButton& button = *slot.As<MainMenuFeatureUnlockButton>();
        return button.tokenCount->ActiveSelf() ? button.rewarCount->Text() : "hidden";
    }

    TestGame game{{.story = true}};
    GameStateData& state = Deref(GameStateData::GetInstance());
};

TEST_F(MainMenuNavBarTest, TheStoreBadgeCountsTokensUpToItsCapAndTheOthersFollowTheirOwnCounts) {
    MainMenuNavBar& bar = Make();
    const struct {
        int tokens;
        const char* badge;
    } cases[] = {{150, "99+"}, {99, "99"}, {1, "1"}, {0, "hidden"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tokens);
        CurrentPlayer().comicPackTokens.Overwrite("Standard", c.tokens);
        ASSERT_EQ(CurrentPlayer().GetTotalComicPackTokenCount(), c.tokens) << "The content has a Standard pack.";
        bar.RefreshVolatileData();
        EXPECT_EQ(Badge(bar.storeButton()), c.badge);
    }
    EXPECT_EQ(Badge(bar.rosterButton()), "hidden") << "Nothing waits in the rewards cache.";
    EXPECT_EQ(Badge(bar.allianceButton()), "hidden");
    state.metagameMapPendingChatMessage = true;
    bar.RefreshVolatileData();
    EXPECT_EQ(Badge(bar.allianceButton()), "");

    bar.disabled = true;
    state.metagameMapPendingChatMessage = false;
    bar.RefreshVolatileData();
    EXPECT_EQ(Badge(bar.allianceButton()), "") << "A disabled bar changes nothing.";
}

TEST_F(MainMenuNavBarTest, TurningToLandscapeSetsUpTheLandscapeButtonsAndKeepsThePortraitOnes) {
    MainMenuNavBar& bar = Make();
    ASSERT_EQ(bar.Buttons().size(), 5u);
    EXPECT_FALSE(bar.Slot(MainMenuNavBar::ButtonId::QuestsLandscape).Get()) << "Made only when its mode shows.";

    WindowManager::Mode().SetValue(WindowMode::Landscape);
    EXPECT_EQ(bar.Buttons().size(), 10u);
    SceneObject* landscapeQuests = bar.Slot(MainMenuNavBar::ButtonId::QuestsLandscape).Get();
    ASSERT_TRUE(landscapeQuests);
    EXPECT_TRUE(landscapeQuests->GetTransform().Parent()->Object().ActiveSelf());

    // A feature unlocked now reaches the portrait buttons too.
    CurrentPlayer().UnlockFeature(KelmFeature::Alliance);
    bar.RefreshFeatureUnlocks();
    EXPECT_TRUE(bar.Slot(MainMenuNavBar::ButtonId::AlliancePortrait).As<MainMenuFeatureUnlockButton>()->IsUnlocked());
    EXPECT_TRUE(bar.Slot(MainMenuNavBar::ButtonId::AllianceLandscape).As<MainMenuFeatureUnlockButton>()->IsUnlocked());
}

TEST_F(MainMenuNavBarTest, AButtonFiresItsTriggerOnlyWhenUnlockedAndTheBarIsEnabled) {
    MainMenuNavBar& bar = Make();
    CurrentPlayer().LockFeature(KelmFeature::Roster);
    CurrentPlayer().UnlockFeature(KelmFeature::Shop);
    CurrentPlayer().UnlockFeature(KelmFeature::DailyQuests);
    bar.RefreshFeatureUnlocks();
    game.TakeTriggers();

    bar.rosterButton().As<MainMenuFeatureUnlockButton>()->OnClick();
    EXPECT_EQ(game.TakeTriggers(), "ShowGenericTextDialogue") << "A locked button tells what opens it.";
    bar.questsButton().As<MainMenuFeatureUnlockButton>()->OnClick();
    EXPECT_EQ(game.TakeTriggers(), "Quests") << "Any one of its features unlocks the quests button.";
    bar.storeButton().As<MainMenuFeatureUnlockButton>()->OnClick();
    EXPECT_EQ(game.TakeTriggers(), "CombinedStore");

    int overridden = 0;
    bar.OverrideStoreButtonCallback([&] { ++overridden; });
    bar.storeButton().As<MainMenuFeatureUnlockButton>()->OnClick();
    EXPECT_EQ(overridden, 1);
    EXPECT_EQ(game.TakeTriggers(), "");

    bar.disabled = true;
    bar.questsButton().As<MainMenuFeatureUnlockButton>()->OnClick();
    bar.storeButton().As<MainMenuFeatureUnlockButton>()->OnClick();
    EXPECT_EQ(game.TakeTriggers(), "");
    EXPECT_EQ(overridden, 1);
}

TEST_F(MainMenuNavBarTest, TheQuestTileAsksForARefreshOnlyWhenTheLastClaimAnimationEnds) {
    MainMenuQuestTile& tile =
        Deref(Templates::Instantiate("menus/quest_tile", &game.Root()).GetComponent<MainMenuQuestTile>());
    state.metagameMapForceRefresh = false;
    state.UIUnlockNotificationIds = {"kessa"};
    tile.AddPendingWidgetClaimAnimation();
    tile.AddPendingWidgetClaimAnimation();
    tile.OnWidgetClaimAnimationComplete(true);
    EXPECT_FALSE(state.metagameMapForceRefresh);
    EXPECT_EQ(game.TakeTriggers(), "");
    tile.OnWidgetClaimAnimationComplete(true);
    EXPECT_TRUE(state.metagameMapForceRefresh);
    EXPECT_EQ(game.TakeTriggers(), "QuestClaimCharacterUnlock");
}

}  // namespace
}  // namespace tsr
