/*
 * Measures where the parts of the war window land in portrait and in landscape, by comparing the
 * world rectangles of named scene nodes. Each test takes a simulated game to a step of the war,
 * opens the window or its landing, lets the game run on for a moment so that the layout can
 * settle, and then measures. The fixture's helpers build the node paths for the layout under test,
 * and its checks turn those paths into rectangles that must lie inside the screen and not overlap.
 * Steps that later measurements depend on are fatal assertions; the measurements themselves mostly
 * are not, so one run can report several misplaced parts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/localization/localization_manager.h"
#include "core/values/window_mode.h"
#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/shape.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_segment_map_ui.h"
#include "support/test_ui.h"
#include "support/war_game.h"

namespace tsr {
namespace {

// The war's screens in each layout, from the view that they open on at a step of the war (the first mobilisation unless
// a test says otherwise): what they show stands inside the screen and clear of the panels over it.
class WarLayout : public testing::TestWithParam<WindowMode> {
protected:
    // The order matters: the player joins the war, the war moves to the step, and only then does
    // the window open on it. A fatal assertion returns only from the function it stands in, so
    // each call is wrapped to stop here as well, and callers wrap Open in the same way.
    void Open(std::string_view step = "OFFENSIVE/INITIAL_MOBILIZATION") {
        ASSERT_NO_FATAL_FAILURE(war.Join());
        ASSERT_NO_FATAL_FAILURE(war.AdvanceTo(step));
        ASSERT_NO_FATAL_FAILURE(war.OpenWindow());
        game.RunFor(1);
    }

    // The window while it shows the landing, from the main menu; its introduction is closed the first time.
    void OpenLanding() {
        game.Trigger("AvADomainMap");
        // Waiting for the landing state alone is not enough, because the window can still be
        // blocking input then. The instance is tested first, as the condition is polled from the
        // moment of the trigger, when there may be none yet.
        ASSERT_TRUE(game.RunUntil(
            [] {
                return AVAMaps::Instance && AVAMaps::Instance->state() == AVAMaps::State::Landing &&
                       !AVAMaps::Instance->blockInput();
            },
            30));
        // This wait is a branch and not an assertion: when the introduction does not come up
        // within the time given, the method simply goes on. That lets a test open the landing more
        // than once.
        if (game.RunUntil([] { return TestUI::State("GameScreens") == "AvAMapsIntroMessage"; }, 2)) {
            game.Trigger("Done");
            ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "AvAMaps"; }, 5));
        }
        game.RunFor(1);
    }

    bool Landscape() const { return GetParam() == WindowMode::Landscape; }
    // The root node of the layout's overlay, without a slash at its end, so callers add one. Panel
    // ends in a slash, so a node's name can be appended to it directly.
    std::string Overlay() const { return Landscape() ? "landscapeUI" : "portraitUI"; }
    std::string Panel() const { return Overlay() + "/segmentMapUI/"; }

    // Each pair of the parts that show stands apart, and inside the screen.
    void ExpectApartAndOnScreen(const std::vector<std::string>& parts) const {
        // The overlay's own rectangle stands for the screen in these checks.
        const Rect screen = TestUI::WorldRect(Overlay());
        for (size_t i = 0; i < parts.size(); ++i) {
            // A hidden part ends the check at once, since its rectangle would say nothing about
            // what the player sees.
            ASSERT_TRUE(TestUI::Shows(parts[i])) << parts[i];
            const Rect rect = TestUI::WorldRect(parts[i]);
            // The intersection equals the part only when the part lies wholly inside. On a screen
            // from 0 to 1000, a part from 900 to 1100 is cut to 900 to 1000, which differs from it
            // and fails.
            EXPECT_EQ(screen.Intersection(rect), rect) << parts[i] << " runs off the screen";
            // Starting after i compares each pair once and never a part with itself: four parts
            // make six comparisons.
            for (size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(rect.Overlaps(TestUI::WorldRect(parts[j]))) << parts[i] << " and " << parts[j];
            }
        }
    }

    // Every front of the domain's map stands inside the screen and clear of the overlay's panels, which stand apart.
    void ExpectFrontsClear() const {
        const std::string ui = Overlay() + "/";
        const Rect screen = TestUI::WorldRect(Overlay());
        for (int i = 0; i < 6; ++i) {
            const std::string front = "domainMapView/front" + std::to_string(i);
            const Rect tile = TestUI::WorldRect(front);
            EXPECT_EQ(screen.Intersection(tile), tile) << front << " starts off the screen";
            // The domain's label is held clear of the fronts here, but it is not in the list below
            // of parts that must show and stand apart.
            for (const char* part : {"domainLabel", "countdownClock", "topInfo", "bottomButtons", "zoomButtons"}) {
                EXPECT_FALSE(tile.Overlaps(TestUI::WorldRect(ui + part))) << front << " starts under " << part;
            }
        }
        ExpectApartAndOnScreen({ui + "countdownClock", ui + "topInfo", ui + "bottomButtons", ui + "zoomButtons"});
    }

    // A front's objective with its name under it.
    static Rect Objective(int i) {
        const std::string node = "segmentMapView/objective" + std::to_string(i);
        const Rect marker = TestUI::WorldRect(node);
        const Rect label = TestUI::WorldRect(node + "/labelBackingCanvasGroup");
        // The smallest rectangle around both marker and label: the lower of the two minimums and
        // the higher of the two maximums on each axis. A marker from 10 to 30 with a label from 0
        // to 40 gives 0 to 40, so a long name widens what has to stay clear.
        return Rect::FromCorners({std::min(marker.Min().x, label.Min().x), std::min(marker.Min().y, label.Min().y)},
                                 {std::max(marker.Max().x, label.Max().x), std::max(marker.Max().y, label.Max().y)});
    }

    // Every objective of the open front, with its name, stands on the front's map, inside the screen, apart from the
    // others and clear of whatever of the overlay shows.
    void ExpectObjectivesClear() const {
        const std::string ui = Overlay() + "/";
        const std::string panel = Panel();
        const Rect screen = TestUI::WorldRect(Overlay());
        const Rect map = TestUI::WorldRect("segmentMapView");
        // Which of these show depends on the front, the phase and whether an objective is chosen,
        // so the list names the candidates and the loop below keeps the visible ones. The back
        // button is looked up by its bare name, not under the overlay.
        const std::vector<std::string> candidates = {
            panel + "header",      panel + "segmentDescriptionUI",  panel + "heroSlotsUI",
            panel + "zoomButtons", panel + "fightButton",           ui + "domainLabel",
            ui + "countdownClock", ui + "segmentActivityLogButton", "backButton"};
        std::vector<std::string> parts;
        for (const std::string& part : candidates) {
            if (TestUI::Shows(part)) {
                parts.push_back(part);
            }
        }
        for (int i = 0; i < 5; ++i) {
            // The messages below do not say which objective failed; the trace adds its index to
            // each of them.
            SCOPED_TRACE("objective" + std::to_string(i));
            ASSERT_TRUE(TestUI::Shows("segmentMapView/objective" + std::to_string(i)));
            const Rect objective = Objective(i);
            EXPECT_EQ(screen.Intersection(objective), objective) << "off the screen";
            EXPECT_EQ(map.Intersection(objective), objective) << "off the front's map";
            for (const std::string& part : parts) {
                EXPECT_FALSE(objective.Overlaps(TestUI::WorldRect(part))) << "under " << part;
            }
            // Names count here too, as Objective includes the label: two markers may be well apart
            // and still fail when one's name runs over the other.
            for (int j = i + 1; j < 5; ++j) {
                EXPECT_FALSE(objective.Overlaps(Objective(j))) << "over objective" << j;
            }
        }
    }

    // Must stay declared before the reference below, which is bound to its member: members are
    // initialised in the order of their declaration.
    WarGame war{GetParam()};
    TestGame& game = war.game;
};

TEST_P(WarLayout, TheDomainOpensWithEveryFrontOnScreenAndClearOfTheOverlay) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ExpectFrontsClear();
}

// In a battle the morale counts down beside the score, and French texts run longer.
TEST_P(WarLayout, TheDomainInBattleAndInFrenchKeepsEveryFrontClear) {
    // Open is not used here, because the language has to change between joining and opening, so
    // that the window opens with French already in place.
    ASSERT_NO_FATAL_FAILURE(war.Join());
    Deref(LocalizationManager::GetInstance()).SetLanguage(SystemLanguage::French);
    // The change of language is not taken as immediate: the test waits until the manager reports
    // it before going on.
    ASSERT_TRUE(game.RunUntil([] { return LocalizationManager::GetCurrentLanguage() == "French"; }, 10));
    ASSERT_NO_FATAL_FAILURE(war.AdvanceTo("OFFENSIVE/ENGAGEMENT"));
    ASSERT_NO_FATAL_FAILURE(war.OpenWindow());
    game.RunFor(1);
    // Without the morale on screen the test would pass without covering the crowded layout that it
    // is about.
    ASSERT_TRUE(TestUI::Shows(Overlay() + "/moraleUI"));
    ExpectFrontsClear();
}

TEST_P(WarLayout, TheFrontPanelsStandApartAndInLandscapeLeaveTheMapTheRightOfTheScreen) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The argument picks the side: true enters the alliance's own front, false the opponent's.
    ASSERT_NO_FATAL_FAILURE(war.EnterFront(true));
    game.RunFor(1);
    const std::string panel = Panel();
    ExpectApartAndOnScreen({panel + "segmentDescriptionUI", panel + "header", panel + "zoomButtons"});

    // With an objective chosen, the grid panel is measured in place of the description, against
    // the same header and zoom buttons.
    war.SelectObjective(0);
    game.RunFor(1);
    ExpectApartAndOnScreen({panel + "gridSlidingPanel", panel + "header", panel + "zoomButtons"});
    if (Landscape()) {
        // Only landscape puts the panels and the map side by side, so there each panel's right
        // edge may touch the map's left edge but not pass it.
        const float mapLeft = TestUI::WorldRect("segmentMapView").Min().x;
        for (const char* part : {"gridSlidingPanel", "header"}) {
            EXPECT_LE(TestUI::WorldRect(panel + part).Max().x, mapLeft) << part << " lies over the front's map";
        }
    }
}

// A front entered with nothing chosen asks for an objective beside Enter the front: in French, whose words run
// longer, the hint reads whole, at its size, clear of the button.
TEST_P(WarLayout, TheFrontsHintReadsWholeBesideEnterTheFrontInFrench) {
    ASSERT_NO_FATAL_FAILURE(war.Join());
    Deref(LocalizationManager::GetInstance()).SetLanguage(SystemLanguage::French);
    ASSERT_TRUE(game.RunUntil([] { return LocalizationManager::GetCurrentLanguage() == "French"; }, 10));
    ASSERT_NO_FATAL_FAILURE(war.AdvanceTo("OFFENSIVE/INITIAL_MOBILIZATION"));
    ASSERT_NO_FATAL_FAILURE(war.OpenWindow());
    ASSERT_NO_FATAL_FAILURE(war.EnterFront(true));
    game.RunFor(1);
    const std::string hint = Panel() + "noNodeSelectedText";
    TestUI::ExpectTextAtItsSizeInside(hint, "segmentDescriptionUI");
    // A label's rectangle does not tell whether its text spills out of it, so the arranged text
    // itself is asked.
    EXPECT_FALSE(Deref(Deref(Script::VisibleNodes(hint).back()).GetComponent<engine::Label>()).Arranged().Overflows());
    EXPECT_FALSE(TestUI::WorldRect(hint).Overlaps(TestUI::WorldRect(Panel() + "btnEnterFront")));
}

TEST_P(WarLayout, TheRosterGivesItsSearchBoxAtLeastTheRoomOfAMenu) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(war.EnterFront(true));
    war.SelectObjective(0);
    // Calls the handler of the first hero slot directly, in place of a tap, which brings up the
    // roster for the objective chosen above.
    WarGame::Panel().OnHeroSlotPressed(WarGame::Panel().heroSlots.at(0).Get());
    ASSERT_TRUE(game.RunUntil([] { return TestUI::Shows("defenderSelectionUI/roster"); }, 10));
    game.RunFor(1);
    const Rect search = TestUI::WorldRect("defenderSelectionUI/search/inputField");
    // The filter menu's width is the measure, so the check holds in both layouts without a fixed
    // number.
    EXPECT_GE(search.Size().x, TestUI::WorldRect("defenderSelectionUI/filterMenu").Size().x);
    const Rect roster = TestUI::WorldRect("defenderSelectionUI/roster");
    for (const char* part : {"search", "filterMenu", "sortMenu"}) {
        const Rect rect = TestUI::WorldRect(std::string("defenderSelectionUI/") + part);
        EXPECT_EQ(roster.Intersection(rect), rect) << part << " runs past the roster";
    }
    if (!Landscape()) {
        // The slots stand on the roster's panel, with no strip of the map, and of an objective's name, between.
        EXPECT_LE(TestUI::WorldRect(Panel() + "gridSlidingPanel").Min().y,
                  TestUI::WorldRect(Panel() + "defenderSelectSlidingPanel").Max().y);
    }
}

TEST_P(WarLayout, TheLandingShowsNoDomainUntilTheServerNamesOne) {
    ASSERT_NO_FATAL_FAILURE(war.Join());
    ASSERT_NO_FATAL_FAILURE(OpenLanding());
    const std::string ui = Overlay() + "/";
    EXPECT_FALSE(TestUI::Shows(ui + "domainLabel")) << "the placeholder shows before the matching";
    const Rect screen = TestUI::WorldRect(Overlay());
    const Rect clock = TestUI::WorldRect(ui + "countdownClock");
    EXPECT_EQ(screen.Intersection(clock), clock);
    // The clock's left edge, not just its middle, must be right of the centre, even with no label
    // shown beside it.
    EXPECT_GT(clock.Min().x, screen.Center().x) << "the clock keeps to the right";

    // OpenLanding starts from the main menu, so the window is left before the war moves on, and
    // the landing is then opened afresh with the domain known.
    game.Trigger("MainMenu");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "MainMenu"; }, 10));
    ASSERT_NO_FATAL_FAILURE(war.AdvanceTo("OFFENSIVE/MATCHMAKING"));
    ASSERT_NO_FATAL_FAILURE(OpenLanding());
    ASSERT_TRUE(TestUI::Shows(ui + "domainLabel"));
    EXPECT_EQ(TestUI::Text(ui + "domainLabel"), "The Ashen March");
    ExpectApartAndOnScreen({ui + "domainLabel", ui + "countdownClock", ui + "enemyAllianceUI"});
}

TEST_P(WarLayout, TheOpponentStandsOnAnOpaquePanelOverTheRewardPhasesLanding) {
    ASSERT_NO_FATAL_FAILURE(war.Join());
    ASSERT_NO_FATAL_FAILURE(war.AdvanceTo("REWARD/"));
    ASSERT_NO_FATAL_FAILURE(OpenLanding());
    const std::string ui = Overlay() + "/";
    ExpectApartAndOnScreen({ui + "enemyAllianceUI", ui + "rewardPhaseUI", ui + "countdownClock", ui + "bottomButtons"});
    // The path can match several visible nodes; the last is the one examined, so the list must not
    // be empty.
    const std::vector<SceneObject*> panel = Script::VisibleNodes(ui + "enemyAllianceUI");
    ASSERT_FALSE(panel.empty());
    const auto* box = panel.back()->GetComponent<engine::Shape>();
    ASSERT_NE(box, nullptr);
    const engine::Paint& paint = box->GetPaint();
    const Color corners[] = {paint.bottomLeft, paint.bottomRight, paint.topRight, paint.topLeft};
    // The opacity drawn is the corner's alpha times the shape's own. With 1.0 for the corner and
    // 0.9 for the shape the product is 0.9 and fails. All four corners are tested, since a
    // gradient could be solid at one and see-through at another.
    for (const Color& corner : corners) {
        EXPECT_EQ(corner.a * box->GetColor().a, 1.0f) << "the banners show through";
    }
}

TEST_P(WarLayout, AFrontOpensWithEveryObjectiveOnScreenAndClearOfTheOverlay) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Both fronts are visited in one window, so each round has to end back on the domain's map
    // before the next front can be entered.
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "the alliance's own front" : "the opponent's");
        ASSERT_NO_FATAL_FAILURE(war.EnterFront(own));
        game.RunFor(2);
        ASSERT_NO_FATAL_FAILURE(ExpectObjectivesClear());
        WarGame::Maps().OnBackPressed();
        ASSERT_TRUE(game.RunUntil([] { return WarGame::Maps().state() == AVAMaps::State::DomainMap; }, 10));
    }
}

TEST_P(WarLayout, TheAttackStandsClearOfTheObjectivesAndInLandscapeOffTheMap) {
    ASSERT_NO_FATAL_FAILURE(Open("OFFENSIVE/ENGAGEMENT"));
    ASSERT_NO_FATAL_FAILURE(war.EnterFront(false));
    war.SelectObjective(0);
    game.RunFor(2);
    // The button must show before the objectives are checked: ExpectObjectivesClear skips hidden
    // parts, so otherwise it would say nothing about the attack.
    ASSERT_TRUE(TestUI::Shows(Panel() + "fightButton"));
    ASSERT_NO_FATAL_FAILURE(ExpectObjectivesClear());
    ExpectApartAndOnScreen({Panel() + "fightButton", Panel() + "heroSlotsUI", Panel() + "header"});
    if (Landscape()) {
        EXPECT_LE(TestUI::WorldRect(Panel() + "fightButton").Max().x, TestUI::WorldRect("segmentMapView").Min().x);
    }
}

// Runs each test above once for each layout. The function supplies the last part of the test's
// name, so a failure reads as Portrait or Landscape and not as an index.
INSTANTIATE_TEST_SUITE_P(Layouts, WarLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const auto& info) {
                             return std::string(info.param == WindowMode::Landscape ? "Landscape" : "Portrait");
                         });

}  // namespace
}  // namespace tsr
