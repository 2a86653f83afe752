#include <gtest/gtest.h>

#include <string>

#include "alliance/war/ava_maps.h"
#include "alliance/war/ava_segment_map_ui.h"
#include "core/values/window_mode.h"
#include "engine/base/math.h"
#include "support/test_ui.h"
#include "support/war_game.h"

namespace tsr {
namespace {

// The war's screens in each layout, from the view that they open on during the first mobilisation: what they show
// stands inside the screen and clear of the panels over it.
class WarLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(war.Join());
        ASSERT_NO_FATAL_FAILURE(war.AdvanceTo("OFFENSIVE/INITIAL_MOBILIZATION"));
        ASSERT_NO_FATAL_FAILURE(war.OpenWindow());
        game.RunFor(1);
    }

    bool Landscape() const { return GetParam() == WindowMode::Landscape; }
    std::string Overlay() const { return Landscape() ? "landscapeUI" : "portraitUI"; }
    std::string Panel() const { return Overlay() + "/segmentMapUI/"; }

    // Each pair of the parts that show stands apart, and inside the screen.
    void ExpectApartAndOnScreen(const std::vector<std::string>& parts) const {
        const Rect screen = TestUI::WorldRect(Overlay());
        for (size_t i = 0; i < parts.size(); ++i) {
            ASSERT_TRUE(TestUI::Shows(parts[i])) << parts[i];
            const Rect rect = TestUI::WorldRect(parts[i]);
            EXPECT_EQ(screen.Intersection(rect), rect) << parts[i] << " runs off the screen";
            for (size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(rect.Overlaps(TestUI::WorldRect(parts[j]))) << parts[i] << " and " << parts[j];
            }
        }
    }

    WarGame war{GetParam()};
    TestGame& game = war.game;
};

TEST_P(WarLayout, TheDomainOpensWithEveryFrontOnScreenAndClearOfTheOverlay) {
    const std::string ui = Overlay() + "/";
    const Rect screen = TestUI::WorldRect(Overlay());
    for (int i = 0; i < 6; ++i) {
        const std::string front = "domainMapView/front" + std::to_string(i);
        const Rect tile = TestUI::WorldRect(front);
        EXPECT_EQ(screen.Intersection(tile), tile) << front << " starts off the screen";
        for (const char* part : {"domainLabel", "countdownClock", "topInfo", "bottomButtons", "zoomButtons"}) {
            EXPECT_FALSE(tile.Overlaps(TestUI::WorldRect(ui + part))) << front << " starts under " << part;
        }
    }
    ExpectApartAndOnScreen({ui + "countdownClock", ui + "topInfo", ui + "bottomButtons", ui + "zoomButtons"});
}

TEST_P(WarLayout, TheFrontPanelsStandApartAndInLandscapeLeaveTheMapTheRightOfTheScreen) {
    ASSERT_NO_FATAL_FAILURE(war.EnterFront(true));
    game.RunFor(1);
    const std::string panel = Panel();
    ExpectApartAndOnScreen({panel + "segmentDescriptionUI", panel + "header", panel + "sideColumn"});

    war.SelectObjective(0);
    game.RunFor(1);
    ExpectApartAndOnScreen({panel + "gridSlidingPanel", panel + "header", panel + "sideColumn"});
    if (Landscape()) {
        const float mapLeft = TestUI::WorldRect("segmentMapView").Min().x;
        for (const char* part : {"gridSlidingPanel", "header", "sideColumn"}) {
            EXPECT_LE(TestUI::WorldRect(panel + part).Max().x, mapLeft) << part << " lies over the front's map";
        }
    }
}

TEST_P(WarLayout, TheRosterGivesItsSearchBoxAtLeastTheRoomOfAMenu) {
    ASSERT_NO_FATAL_FAILURE(war.EnterFront(true));
    war.SelectObjective(0);
    WarGame::Panel().OnHeroSlotPressed(WarGame::Panel().heroSlots.at(0).Get());
    ASSERT_TRUE(game.RunUntil([] { return TestUI::Shows("defenderSelectionUI/roster"); }, 10));
    game.RunFor(1);
    const Rect search = TestUI::WorldRect("defenderSelectionUI/search/inputField");
    EXPECT_GE(search.Size().x, TestUI::WorldRect("defenderSelectionUI/filterMenu").Size().x);
    const Rect roster = TestUI::WorldRect("defenderSelectionUI/roster");
    for (const char* part : {"search", "filterMenu", "sortMenu"}) {
        const Rect rect = TestUI::WorldRect(std::string("defenderSelectionUI/") + part);
        EXPECT_EQ(roster.Intersection(rect), rect) << part << " runs past the roster";
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, WarLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const auto& info) {
                             return std::string(info.param == WindowMode::Landscape ? "Landscape" : "Portrait");
                         });

}  // namespace
}  // namespace tsr
