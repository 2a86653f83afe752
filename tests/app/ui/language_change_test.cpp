#include <gtest/gtest.h>

#include "app/ui/window_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "screens/menus/main_menu/main_menu.h"
#include "screens/menus/main_menu/main_menu_chapter_select_container.h"
#include "screens/menus/options/ui_options.h"
#include "support/english_left.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// A change of language reaches what is on screen at once, and what waits in the pool when it comes back: the texts
// that templates name and those that code puts together.
TEST(LanguageChange, LeavesNoEnglishOnTheMainMenuOrOnAPooledWindow) {
    TestGame game;
    game.GoToMainMenu();
    game.Trigger("Options");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "Options");
    game.Click("btnDismiss");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "Empty");
    ASSERT_FALSE(TestUI::Shows("UIOptions"));

    game.UseLanguage(SystemLanguage::French);
    game.RunFor(0.5f);
    ExpectNoEnglishLeft("UIMainMenu");

    game.Trigger("Options");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "Options");
    ExpectNoEnglishLeft("UIOptions");
}

// Windows kept in the pool set some texts once, when they were first made: shown again after a change of language, they
// still spoke English. Each is opened once in English, and again after the change.
TEST(LanguageChange, LeavesNoEnglishOnAWindowMadeBeforeIt) {
    TestGame game;
    game.GoToMainMenu();
    const struct {
        const char* window;
        const char* machine;
        const char* state;
    } windows[] = {
        {"PickOneOfThreePopup", "Popups", "PickOneOfThree"},
        {"UIComicManagement", "GameScreens", "ComicManagement"},
        {"UIRewardsCache", "GameScreens", "RewardsCache"},
        {"UIMessagePopup", "Dialogs", "MessagePopup"},
        {"UIGenericTextDialogue", "Dialogs", "GenericTextDialogue"},
    };
    for (const auto& w : windows) {
        game.GoTo(w.machine, w.state);
        game.RunFor(1);
        ASSERT_TRUE(TestUI::Shows(w.window)) << w.window;
        game.GoTo(w.machine, w.machine == std::string_view("GameScreens") ? "MainMenu" : "Empty");
        game.RunFor(1);
    }
    game.UseLanguage(SystemLanguage::French);
    game.RunFor(0.5f);
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        game.GoTo(w.machine, w.state);
        game.RunFor(1);
        ExpectNoEnglishLeft(w.window);
        game.GoTo(w.machine, w.machine == std::string_view("GameScreens") ? "MainMenu" : "Empty");
        game.RunFor(1);
    }
}

// The language is changed where the player changes it, in the options: the options themselves, and the main menu
// under them, turn French at once, before the options close, in each layout.
class LanguageChangeInTheOptions : public testing::TestWithParam<WindowMode> {};

TEST_P(LanguageChangeInTheOptions, ReachesTheOptionsAndTheMenuUnderThemWhileTheyAreOpen) {
    TestGame game{{.layout = GetParam()}};
    ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
    game.GoToMainMenu();
    game.Trigger("Options");
    ASSERT_TRUE(game.RunUntilShown("UIOptions/btnDismiss"));
    game.RunFor(1);
    Deref(TestUI::Find("UIOptions")->GetComponent<UIOptions>()).ChangeLanguage(LocalizationManager::kLanguageFrench);
    game.RunFor(0.5f);
    ASSERT_EQ(TestUI::State("Popups"), "Options");
    ExpectNoEnglishLeft("UIOptions");
    ExpectNoEnglishLeft("UIMainMenu");
}

// The chapter select's tabs, shown while the language changes, are named in the new one at once: the one shown and
// those beside it.
TEST_P(LanguageChangeInTheOptions, NamesTheChapterSelectsTabsAnew) {
    TestGame game{{.layout = GetParam()}};
    game.GoToMainMenu();
    MainMenuChapterSelectContainer& select =
        Deref(Deref(TestUI::Find("UIMainMenu")->GetComponent<MainMenu>()).ChapterSelect());
    select.Show();
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("chapterSelectContainer"));
    ASSERT_EQ(TestUI::Text("mcPrologueTabButton/button/label"), "Story");
    ASSERT_EQ(TestUI::Text("versusTabButton/button/label"), "Versus");
    // The events' tab, locked for a new player, says what opens it in the list's place.
    select.TryChangeArc(1);
    game.RunFor(0.5f);
    ASSERT_EQ(TestUI::Text("arcLockedTxtLockedMessage"), "Reach player level 5 to open this.");

    game.UseLanguage(SystemLanguage::French);
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::Text("mcPrologueTabButton/button/label"), "Histoire");
    EXPECT_EQ(TestUI::Text("storyTabButton/button/label"), "Événements");
    EXPECT_EQ(TestUI::Text("versusTabButton/button/label"), "Duels");
    EXPECT_EQ(TestUI::Text("arcLockedTxtLockedMessage"), "Atteignez le niveau de joueur 5 pour ouvrir ceci.");
    ExpectNoEnglishLeft("chapterSelectContainer");
}

// An event's cover on the chapter select tells the time left to it, which follows a change of language at once, and
// not only at the next refresh of the time, a second later.
TEST_P(LanguageChangeInTheOptions, SaysAnEventsTimeLeftAnew) {
    TestGame game{{.story = true, .layout = GetParam()}};
    // The story's first battle waits for a new player: the player is taken past the tutorial, which opens the events.
    ASSERT_TRUE(game.GoToMainMenuPastTheTutorial());
    MainMenuChapterSelectContainer& select =
        Deref(Deref(TestUI::Find("UIMainMenu")->GetComponent<MainMenu>()).ChapterSelect());
    select.Show();
    game.RunFor(1);
    select.TryChangeArc(1);
    game.RunFor(1);
    ASSERT_EQ(TestUI::Text("chapterCover/text"), "The Tidefair");
    ASSERT_TRUE(TestUI::Text("timeLeft/text").starts_with("Ends in ")) << TestUI::Text("timeLeft/text");

    game.UseLanguage(SystemLanguage::French);
    EXPECT_TRUE(TestUI::Text("timeLeft/text").starts_with("Se termine dans ")) << TestUI::Text("timeLeft/text");
    ExpectNoEnglishLeft("chapterSelectContainer");
}

// The chapter map, open while the language changes from its options, reads the new language at once.
TEST_P(LanguageChangeInTheOptions, ReachesTheChapterMap) {
    TestGame game{{.story = true, .layout = GetParam()}};
    ASSERT_TRUE(game.GoToMainMenuPastTheTutorial());
    Deref(TestUI::Find("UIMainMenu")->GetComponent<MainMenu>()).SelectActiveChapter("C1");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "MetagameMap"; }, 10));
    game.RunFor(2);
    game.GoTo("Popups", "Empty");
    game.GoTo("Dialogs", "Empty");
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("UIMetagameMap"));
    game.UseLanguage(SystemLanguage::French);
    ExpectNoEnglishLeft("UIMetagameMap");
}

INSTANTIATE_TEST_SUITE_P(Layouts, LanguageChangeInTheOptions,
                         testing::Values(WindowMode::Portrait, WindowMode::Landscape));

}  // namespace
}  // namespace tsr
