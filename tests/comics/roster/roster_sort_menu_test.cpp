#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/ui/window_manager.h"
#include "content/records/kelm_feature.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "screens/comics/roster/character_portrait_filter.h"
#include "screens/comics/roster/character_portrait_search.h"
#include "screens/comics/roster/character_portrait_sorter.h"
#include "screens/comics/roster/comic_management.h"
#include "support/roster_screen.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The player's roster with Brannoch, Ilyra and Maelis, all at level 1, sorted through its menu by touch. The shared
// sort menu, started again as the roster filled it, took back the roster's listener: the menu's title followed the
// choice and the list did not, so that "Name, Z to A" still showed Brannoch first.
class RosterSortMenu : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        ResetSavedState();
        game.LaunchInLayout(GetParam());
        ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
        ASSERT_NO_FATAL_FAILURE(OpenRosterWithThreeHeroesAndTwoRewards(
            game, {KelmFeature::Roster, KelmFeature::RosterSortAndFilter, KelmFeature::FavoriteHeroes}));
    }
    void TearDown() override { ResetSavedState(); }

    static void ResetSavedState() {
        ComicManagement::ResetPersistentSearchParameters();
        CharacterPortraitSearch::ResetSavedState();
        CharacterPortraitFilterSaveState::ResetSavedState();
        CharacterPortraitSorterSaveState::ResetSavedState();
    }

    std::string Order() {
        std::string order;
        for (const char* item : {"mcItem1/comicName", "mcItem2/comicName", "mcItem3/comicName"}) {
            order += (order.empty() ? "" : ", ") + TestUI::Text(item);
        }
        return order;
    }

    void ExpectSorted(const char* title, const char* order) {
        EXPECT_EQ(TestUI::Text("sortMenu/mainText"), title);
        EXPECT_EQ(Order(), order);
    }

    TestGame game{{.load = false}};
};

TEST_P(RosterSortMenu, EachChoiceOrdersTheListAndTheTitleSaysWhich) {
    EXPECT_EQ(Order(), "<b>Brannoch</b>, <b>Ilyra</b>, <b>Maelis</b>") << "by level, then by name";
    const struct {
        const char* option;
        const char* title;
        const char* order;
    } cases[] = {
        {"mcSelectableOption0_2", "Name, Z to A", "<b>Maelis</b>, <b>Ilyra</b>, <b>Brannoch</b>"},
        {"mcSelectableOption0_1", "Name, A to Z", "<b>Brannoch</b>, <b>Ilyra</b>, <b>Maelis</b>"},
        {"mcSelectableOption0_2", "Name, Z to A", "<b>Maelis</b>, <b>Ilyra</b>, <b>Brannoch</b>"},
        {"mcSelectableOption0_0", "Highest level", "<b>Brannoch</b>, <b>Ilyra</b>, <b>Maelis</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        game.Click("sortMenu");
        game.RunFor(0.5f);
        game.Click(c.option);
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::Text("sortMenu/mainText"), c.title);
        EXPECT_EQ(Order(), c.order);
    }
}

// The roster window is made once and shown again: the sort chosen stays while the player visits a hero and comes back,
// and only the roster's own back, which forgets its filters and sort, starts it again from the highest level.
TEST_P(RosterSortMenu, TheSortOutlivesAVisitToAHeroAndBackForgetsIt) {
    game.Click("sortMenu");
    game.RunFor(0.5f);
    game.Click("mcSelectableOption0_2");
    game.RunFor(0.5f);
    ASSERT_EQ(Order(), "<b>Maelis</b>, <b>Ilyra</b>, <b>Brannoch</b>");

    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        game.Click("mcItem1");
        game.RunFor(1.5f);
        ASSERT_EQ(TestUI::State("GameScreens"), "ComicManagementCharacterInfo");
        game.Click("UICharacterInfo/btnBack");
        game.RunFor(1.5f);
        ASSERT_EQ(TestUI::State("GameScreens"), "ComicManagement");
        ExpectSorted("Name, Z to A", "<b>Maelis</b>, <b>Ilyra</b>, <b>Brannoch</b>");
    }

    game.Click("UIComicManagement/btnBack");
    game.RunFor(1.5f);
    ASSERT_EQ(TestUI::State("GameScreens"), "MainMenu");
    game.Trigger("ComicManagement");
    game.RunFor(1.5f);
    ASSERT_EQ(TestUI::State("GameScreens"), "ComicManagement");
    ExpectSorted("Highest level", "<b>Brannoch</b>, <b>Ilyra</b>, <b>Maelis</b>");
}

INSTANTIATE_TEST_SUITE_P(Layouts, RosterSortMenu, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

// The sort menu's title and each of its options read whole at their style's size, in each layout and language: the
// French titles are the longest. Each option differs from the one before, since a tap on the ticked one keeps the menu
// open.
class RosterSortMenuText : public testing::TestWithParam<std::tuple<WindowMode, SystemLanguage>> {
protected:
    void SetUp() override {
        ASSERT_EQ(WindowManager::Mode().Value(), std::get<0>(GetParam()));
        game.UseLanguage(std::get<1>(GetParam()));
        ASSERT_NO_FATAL_FAILURE(OpenRosterWithThreeHeroesAndTwoRewards(
            game, {KelmFeature::Roster, KelmFeature::RosterSortAndFilter, KelmFeature::FavoriteHeroes}));
    }
    void TearDown() override { ComicManagement::ResetPersistentSearchParameters(); }

    TestGame game{{.layout = std::get<0>(GetParam())}};
};

TEST_P(RosterSortMenuText, TheTitleAndTheOptionsReadWholeAtTheirSize) {
    for (const char* option : {"mcSelectableOption0_2", "mcSelectableOption0_1", "mcSelectableOption0_0"}) {
        SCOPED_TRACE(option);
        game.Click("sortMenu");
        game.RunFor(0.5f);
        TestUI::ExpectTextAtItsSizeInside(std::string(option) + "/label", option);
        game.Click(option);
        game.RunFor(0.5f);
        TestUI::ExpectTextAtItsSizeInside("sortMenu/mainText", "sortMenu");
        Label& title = Deref(Deref(SceneObject::Find("sortMenu")).GetComponentInChildren<Label>());
        EXPECT_FALSE(title.Arranged().Overflows()) << title.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, RosterSortMenuText,
                         testing::Combine(testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                                          testing::Values(SystemLanguage::English, SystemLanguage::French)),
                         [](const testing::TestParamInfo<RosterSortMenuText::ParamType>& info) {
                             return std::string(std::get<0>(info.param) == WindowMode::Landscape ? "Landscape"
                                                                                                 : "Portrait") +
                                    (std::get<1>(info.param) == SystemLanguage::French ? "French" : "English");
                         });

}  // namespace
}  // namespace tsr
