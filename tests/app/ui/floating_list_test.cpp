#include <gtest/gtest.h>

#include "app/ui/dialogs/ui_generic_text_dialogue.h"
#include "app/ui/window_manager.h"
#include "comics/comic_manager.h"
#include "content/records/earned_from_data.h"
#include "content/records/kelm_feature.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas_system.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/roster_screen.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The roster over the main menu, with its filter and sort, and rewards in the cache that its button opens.
class FloatingLists : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            OpenRosterWithThreeHeroesAndTwoRewards(game, {KelmFeature::Roster, KelmFeature::RosterSortAndFilter}));
    }

    TestGame game{{.layout = GetParam()}};
};

// A list that hangs open over its screen is lifted over every layer while it is open. A dialog that opens over the
// screen closes it, so that the dialog is drawn over all of the screen and every touch where the list was is the
// dialog's.
TEST_P(FloatingLists, ADialogThatOpensOverAnOpenListClosesItAndTakesItsTouches) {
    const struct {
        const char* why;
        const char* screenState;
        const char* control;
        const char* list;
    } cases[] = {
        {"the roster's filter menu", "ComicManagement", "filterMenu", "filterMenu/listArea"},
        {"the rewards cache's rarity list", "RewardsCache", "filterDropDown", "filterDropDown/optionContainer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (TestUI::State("GameScreens") != c.screenState) {
            game.Trigger(c.screenState);
            game.RunFor(1.5f);
            ASSERT_EQ(TestUI::State("GameScreens"), c.screenState);
        }
        game.Click(c.control);
        ASSERT_TRUE(TestUI::Shows(c.list)) << "the list does not open";
        const Rect listArea = TestUI::WorldRect(c.list);

        UIGenericTextDialogue::ShowMessage("A notice", "It came while the list was open.", "UI_OK");
        game.RunFor(1);
        ASSERT_EQ(TestUI::State("Dialogs"), "GenericTextDialogue");
        EXPECT_FALSE(TestUI::Shows(c.list)) << "the list is still open over the dialog";
        const SceneObject& dialog = Deref(TestUI::Find("UIGenericTextDialogue")).Object();
        for (const Vec2 point : {listArea.Center(), Vec2(listArea.x + 24, listArea.y + 24),
                                 Vec2(listArea.x + listArea.width - 24, listArea.y + listArea.height - 24)}) {
            const engine::Hit hit = CanvasSystem::TopHitAt(Camera::Main().WorldToScreenPoint(point));
            EXPECT_TRUE(hit.object && hit.object->GetTransform().IsChildOf(&dialog.GetTransform()))
                << "a touch where the list was reaches " << (hit.object ? hit.object->Path() : "nothing");
        }
        game.Click("UIGenericTextDialogue/button1");
        game.RunFor(1);
        ASSERT_EQ(TestUI::State("Dialogs"), "Empty");
        // The screen below takes touches again, and its list opens as before.
        game.Click(c.control);
        EXPECT_TRUE(TestUI::Shows(c.list));
        game.Click(c.control);
        EXPECT_FALSE(TestUI::Shows(c.list));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FloatingLists, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tsr
