#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "save/game_state_data.h"
#include "screens/menus/popups/champion_reward_list.h"
#include "support/character_screen.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// A window that a screen shows must not be taken from under it by a state of another machine: closing that state
// would close the screen too, and leave the player on a state with nothing to show.
class ScreenTakeover : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        game.GoToMainMenu();
        game.RunFor(1);
    }

    void OpenCharacterScreen() {
        tsr::OpenCharacterScreen(game, *hero, 1.5f);
        ASSERT_EQ(TestUI::Text("topBar/title"), "BRANNOCH");
    }

    TestGame game{{.layout = GetParam()}};
    std::shared_ptr<ComicCharacter> hero;
};

// A hero previewed over the character screen shows on its comic's information, a window of its own: the screen stays
// under it as it was, and the preview's Back leaves it there.
TEST_P(ScreenTakeover, AHeroPreviewedFromTheCharacterScreenOpensOverItAndLeavesTheScreenAsItWas) {
    OpenCharacterScreen();
    Window* screen = TestUI::Find("UICharacterInfo");
    ASSERT_TRUE(screen);

    // As a hero reward of the champion list, or a team-up's hero, asks for it.
    UIMovieHelpers::TryShowPreviewForPurchasableComic("Ilyra");
    game.RunFor(1.5f);
    ASSERT_EQ(TestUI::State("Dialogs"), "CharacterInfoComicPreview");
    EXPECT_TRUE(TestUI::Shows("UIComicInfo/txtTitle"));
    EXPECT_EQ(TestUI::Text("UIComicInfo/txtTitle"), "Ilyra");
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenuCharacterInfo");
    EXPECT_EQ(TestUI::Find("UICharacterInfo"), screen);

    game.Click("UIComicInfo/btnBack");
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
    EXPECT_FALSE(TestUI::Find("UIComicInfo"));
    EXPECT_EQ(TestUI::Find("UICharacterInfo"), screen);
    EXPECT_TRUE(TestUI::Shows("UICharacterInfo/topBar/btnBack"));
    EXPECT_EQ(TestUI::Text("UICharacterInfo/topBar/title"), "BRANNOCH");

    game.Trigger("Back");
    game.RunFor(1.5f);
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenu");
    EXPECT_FALSE(TestUI::Find("UICharacterInfo"));
    EXPECT_TRUE(TestUI::Find("UIMainMenu"));
}

// The champion reward list stands over the screen in Popups; a hero reward's preview opens over both and leaves them
// standing, and the list's Back returns to the screen as it was.
TEST_P(ScreenTakeover, AHeroRewardOfTheChampionListOpensOverTheListAndLeavesItAndTheScreenStanding) {
    OpenCharacterScreen();
    Window* screen = TestUI::Find("UICharacterInfo");
    GameStateData::GetInstance()->championRewardListComicInstanceID = hero->GetInstanceID();
    game.Trigger("ChampionRewardList");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "ChampionRewardList");

    CheckedCast<UIChampionRewardList>(TestUI::Find("UIChampionRewardList")).OnInfo("Ilyra");
    game.RunFor(1.5f);
    ASSERT_EQ(TestUI::State("Dialogs"), "CharacterInfoComicPreview");
    EXPECT_EQ(TestUI::Text("UIComicInfo/txtTitle"), "Ilyra");
    EXPECT_EQ(TestUI::State("Popups"), "ChampionRewardList");
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenuCharacterInfo");
    game.Click("UIComicInfo/btnBack");
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
    EXPECT_EQ(TestUI::State("Popups"), "ChampionRewardList");

    CheckedCast<UIChampionRewardList>(TestUI::Find("UIChampionRewardList")).GoBack();
    game.RunFor(1.5f);
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenuCharacterInfo");
    EXPECT_EQ(TestUI::Find("UICharacterInfo"), screen);
    EXPECT_TRUE(TestUI::Shows("topBar/btnBack"));
    EXPECT_EQ(TestUI::Text("topBar/title"), "BRANNOCH");
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenTakeover, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tsr
