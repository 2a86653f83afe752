#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ui/window_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/screens/character/character_info.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"
#include "triggers/kelm_feature.h"

namespace tsr {
namespace {

// The character screen over the main menu in both layouts, on Brannoch, a Warden, who may carry the Mason's Hammer
// that the player owns.
class CharacterScreenLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        game.LaunchInLayout(GetParam());
        ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
        CurrentPlayer().UnlockFeature(KelmFeature::Supports);
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
        game.GoToMainMenu();
    }

    CharacterInfo& Open() {
        GameStateData::GetInstance()->comicInfoComicInstanceID = hero->GetInstanceID();
        game.Trigger("CharacterInfo");
        game.RunFor(1);
        EXPECT_EQ(TestUI::State("GameScreens"), "MainMenuCharacterInfo");
        return CheckedCast<CharacterInfo>(TestUI::Find("UICharacterInfo"));
    }

    static Label& LabelOf(std::string_view path) { return Deref(Deref(SceneObject::Find(path)).GetComponent<Label>()); }

    TestGame game{{.load = false}};
    std::shared_ptr<ComicCharacter> hero;
};

// In the equip flow the support list's heading names the hero in full at a readable size, between the back button
// and the balances, which keep the top bar's right-hand end.
TEST_P(CharacterScreenLayout, TheEquipListsHeadingNamesTheHeroBesideTheBalances) {
    Open();
    game.Click("btnHubSupportUnequippedCover");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("GameScreens"), "CharacterInfoSupportManagement");
    ASSERT_TRUE(TestUI::Shows("swapSupportsHeaderText"));
    Label& heading = LabelOf("swapSupportsHeaderText");
    EXPECT_NE(heading.Text().find("Brannoch"), std::string::npos) << heading.Text();
    EXPECT_GE(heading.Arranged().FontSize(), 26) << "too small to read";
    EXPECT_FALSE(heading.Arranged().Overflows()) << "cut short";
    const Rect bar = TestUI::WorldRect("topBar");
    const Rect rect = TestUI::WorldRect("swapSupportsHeaderText");
    const Rect currency = TestUI::WorldRect("topBar/currency");
    EXPECT_FALSE(rect.Overlaps(currency));
    EXPECT_FALSE(rect.Overlaps(TestUI::WorldRect("topBar/btnBack")));
    EXPECT_EQ(bar.Intersection(rect), rect);
    EXPECT_NEAR(currency.Max().x, bar.Max().x - 32, 2) << "the balances leave the bar's end";
}

INSTANTIATE_TEST_SUITE_P(Layouts, CharacterScreenLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tsr
