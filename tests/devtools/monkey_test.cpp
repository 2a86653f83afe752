#include <gtest/gtest.h>

#include <string>

#include "content/records/kelm_feature.h"
#include "devtools/monkey.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/input/input.h"
#include "engine/ui/input/key_code.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

#if TSR_DEVELOPER

struct Root {
    const char* screen;
    bool campaign;
    bool leaves;
};

// The random play's judgement of the back key against what the game does with it: where it says that back leaves the
// game, back quits it; elsewhere back keeps it running.
class MonkeyBackKey : public testing::TestWithParam<Root> {};

TEST_P(MonkeyBackKey, LeavesTheGameExactlyWhereTheRandomPlaySaysItDoes) {
    const Root& root = GetParam();
    // The shipped story gives the map its chapter; on the menu it would lead a new player on to the next battle.
    const bool onTheMap = std::string_view(root.screen) == "MetagameMap";
    TestGame game{{.story = onTheMap}};
    ASSERT_TRUE(game.RunUntilLoaded());
    if (onTheMap) {
        Deref(MissionManager::GetInstance()).ForceCompleteMission("C1_FirstLight", true, false);
        FTUESettingsManager::ForceExitCurrentFTUESequence(false);
    }
    root.campaign ? CurrentPlayer().UnlockFeature(KelmFeature::Campaign)
                  : CurrentPlayer().LockFeature(KelmFeature::Campaign);
    // The menu opens the map on the player's chapter, and the map leaves for the menu without one.
    CurrentPlayer().SetChapterName(
        onTheMap ? Deref(Deref(MissionManager::GetInstance()).GetMission("C1_FirstLight")).chapter.ToString()
                 : std::string());
    onTheMap ? game.GoTo("GameScreens", root.screen) : game.GoToMainMenu();
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == root.screen; }, 10));
    game.RunFor(1);
    ASSERT_EQ(game.State("GameScreens"), root.screen);

    EXPECT_EQ(BackKeyLeavesTheGame(), root.leaves)
        << game.State("Dialogs") << " " << game.State("Popups") << " " << game.State("PlayerXPFlag") << " "
        << game.State("HelpAndTutorial") << " " << game.State("InterstitialIAP") << " " << game.State("PlayerXPUI")
        << " " << game.State("SystemErrors");
    Input::PostKeyDown(KeyCode::Escape);
    game.RunFor(0.1f);
    Input::PostKeyUp(KeyCode::Escape);
    game.RunFor(0.5f);
    EXPECT_EQ(Engine::QuitRequested(), root.leaves);
}

INSTANTIATE_TEST_SUITE_P(Roots, MonkeyBackKey,
                         testing::Values(Root{"MainMenu", true, true}, Root{"MetagameMap", false, true},
                                         Root{"MetagameMap", true, false}),
                         [](const auto& info) {
                             return std::string(info.param.screen) + (info.param.campaign ? "WithTheCampaign" : "");
                         });

// A popup over the menu, once it is on its way out, may close before a back key lands and leave the key to the menu,
// which quits: the random play, which judges the key a frame before it lands, takes it as gone. The options slide
// away; the VIP upsell, as most popups, plays its way out.
TEST(MonkeyControls, APopupOnItsWayOutLeavesTheBackKeyToTheMenu) {
    const struct {
        const char* trigger;
        const char* close;
    } popups[] = {{"Options", "UIOptions/btnDismiss"}, {"VipUpsell", "UIVipUpsell/btnClose"}};
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    game.GoToMainMenu();
    for (const auto& popup : popups) {
        SCOPED_TRACE(popup.trigger);
        game.Trigger(popup.trigger);
        ASSERT_TRUE(game.RunUntilShown(popup.close, 5)) << game.State("Popups");
        game.RunFor(1);
        EXPECT_FALSE(BackKeyLeavesTheGame());
        // The first back key sends it on its way out.
        Input::PostKeyDown(KeyCode::Escape);
        game.RunFor(0.05f);
        Input::PostKeyUp(KeyCode::Escape);
        EXPECT_EQ(game.State("Popups"), popup.trigger) << "still open, on its way out";
        EXPECT_TRUE(BackKeyLeavesTheGame());
        ASSERT_TRUE(game.RunUntil([&] { return game.State("Popups") == "Empty"; }, 5));
    }
}

// A screen that plays its way back to the menu may be gone before a back key lands, and the menu then quits: the random
// play takes the key as the menu's while the season pass eases out.
TEST(MonkeyControls, AScreenOnItsWayBackToTheMenuLeavesTheBackKeyToTheMenu) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    game.GoToMainMenu();
    game.GoTo("GameScreens", "SeasonPass");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "SeasonPass"; }, 10));
    game.RunFor(1);
    EXPECT_FALSE(BackKeyLeavesTheGame());
    Input::PostKeyDown(KeyCode::Escape);
    game.RunFor(0.05f);
    Input::PostKeyUp(KeyCode::Escape);
    EXPECT_EQ(game.State("GameScreens"), "SeasonPass") << "still shown, on its way out";
    EXPECT_TRUE(BackKeyLeavesTheGame());
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "MainMenu"; }, 5));
    EXPECT_FALSE(Engine::QuitRequested());
}

// The options' Exit quits the game as soon as it is pressed, and is the one control of the options that the random play
// leaves alone.
TEST(MonkeyControls, LeavesAloneTheOptionsExitWhichQuitsTheGame) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    game.GoToMainMenu();
    game.Trigger("Options");
    const std::string links = "UIOptions/contentDataPortrait/scroll/viewport/content/scrollContent/linksSection/";
    ASSERT_TRUE(game.RunUntil([&] { return SceneObject::Find(links + "btnExit"); }, 5)) << game.State("Popups");
    EXPECT_FALSE(PressLeavesTheGame(Deref(SceneObject::Find(links + "btnCredits"))));
    EXPECT_TRUE(PressLeavesTheGame(Deref(SceneObject::Find(links + "btnExit"))));
    EXPECT_FALSE(Engine::QuitRequested());
    // Held off, as the random play holds it before each input, a tap on it, wherever the options' list has scrolled
    // it, quits nothing; the other controls still answer.
    HoldOffWhatLeavesTheGame();
    Button& exit = Deref(Deref(SceneObject::Find(links + "btnExit")).GetComponent<Button>());
    EXPECT_FALSE(exit.IsInteractable());
    EXPECT_TRUE(Deref(Deref(SceneObject::Find(links + "btnCredits")).GetComponent<Button>()).IsInteractable());
    exit.OnSubmit();
    game.RunFor(0.5f);
    EXPECT_FALSE(Engine::QuitRequested());
    exit.SetInteractable(true);
    exit.OnSubmit();
    game.RunFor(0.5f);
    EXPECT_TRUE(Engine::QuitRequested());
}

#endif

}  // namespace
}  // namespace tsr
