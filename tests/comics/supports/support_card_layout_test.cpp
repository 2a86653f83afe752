/*
 * Opens the perk window of a carried support in the running game and checks that the status strip
 * under its card fits its text. SetUp makes the hero, gives the player the support and equips it
 * before the window opens, so the first label comes from real data. The test then forces the
 * strip's animator through its labels and measures the text after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/ui/window_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/typography/text_layout.h"
#include "engine/ui/graphics/label.h"
#include "heroes/progress/support_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The Mason's Hammer's card on its perk window, carried by Brannoch, in both layouts and in English and French.
class SupportCardLayout : public testing::TestWithParam<std::tuple<WindowMode, SystemLanguage>> {
protected:
    void SetUp() override {
        // The layout is chosen when the game is constructed, so this confirms that it took effect
        // before anything is measured.
        ASSERT_EQ(WindowManager::Mode().Value(), std::get<0>(GetParam()));
        game.UseLanguage(std::get<1>(GetParam()));
        const auto hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
        ASSERT_TRUE(CurrentPlayer().GetSupportProgressData("MasonsHammer")->EquipSupport(hero->GetInstanceID()));
        game.GoToMainMenu();
        GameStateData::GetInstance()->supportInfoSupportId = "MasonsHammer";
        game.Trigger("SupportDetailsSelected");
        game.RunFor(1);
        ASSERT_EQ(TestUI::State("Popups"), "SupportPerkInfo");
    }

    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can be used in
    // this initializer.
    TestGame game{{.layout = std::get<0>(GetParam())}};
};

// The card's strip said "Carried by a he…": each of its states now reads whole, on a line or two, inside the strip.
TEST_P(SupportCardLayout, TheStripUnderTheCardReadsWholeInEachOfItsStates) {
    const std::string strip = "SupportPerkInfo/equipWidget";
    const std::vector<SceneObject*> found = Script::VisibleNodes(strip);
    ASSERT_EQ(found.size(), 1u);
    SimpleAnimator& states = Deref(Deref(found.front()).GetComponent<SimpleAnimator>());
    EXPECT_EQ(states.GetCurrentLabel(), "EquippedToAnyCharacter") << "carried by Brannoch";
    for (const char* state : {"NotEquipped", "EquippedToAnyCharacter", "EquippedToThisCharacter", "TimerLocked",
                              "CategoryLocked", "CategoryLockedNotEarned", "NotEarned"}) {
        SCOPED_TRACE(state);
        // Jumping to the label sets the look directly, without the locks or ownership that would
        // normally lead to it. The short run afterwards lets the text and layout settle before
        // they are measured.
        states.GotoAndPlayByLabel(state);
        game.RunFor(0.2f);
        const std::string status = strip + "/status";
        engine::Label& label =
            Deref(Deref(found.front()->GetTransform().FindDescendant("status")).Object().GetComponent<engine::Label>());
        // Two separate failures are covered: text that does not fit its own label, and, on the
        // next line, text that is shrunk or leaves the strip.
        EXPECT_FALSE(label.Arranged().Overflows()) << "\"" << label.Text() << "\" is cut off";
        TestUI::ExpectTextAtItsSizeInside(status, "equipWidget");
    }
}

// Two layouts by two languages give four runs of each test.
INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, SupportCardLayout,
                         testing::Combine(testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                                          testing::Values(SystemLanguage::English, SystemLanguage::French)),
                         [](const testing::TestParamInfo<std::tuple<WindowMode, SystemLanguage>>& info) {
                             // Joins layout and language without a separator, as in
                             // "LandscapeFrench": GoogleTest wants unique names and does not
                             // accept spaces or dashes in them.
                             return std::string(std::get<0>(info.param) == WindowMode::Landscape ? "Landscape"
                                                                                                 : "Portrait") +
                                    (std::get<1>(info.param) == SystemLanguage::French ? "French" : "English");
                         });

}  // namespace
}  // namespace tsr
