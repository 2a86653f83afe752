/*
 * Checks what the war window's overlay shows and hides as the view, the phase and the data behind
 * it change, and what its labels and countdowns say. The fixture opens the window on a simulated
 * game before each test body, and the tests then set states and fields on the live window and read
 * its widgets back. Changes made through fields need an explicit refresh of the overlay, while
 * others are given a short run of the game to take effect. The last test stands outside the
 * fixture, because it has to delay a server reply before the window opens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

#include "app/widgets/pan_zoom_view.h"
#include "core/values/window_mode.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/label.h"
#include "localserver/local_server.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/alliance/war/ava_buff_selection.h"
#include "screens/alliance/war/ava_countdown_clock.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_maps_ui.h"
#include "screens/alliance/war/ava_segment_map_ui.h"
#include "screens/alliance/war/ava_status_widgets.h"
#include "screens/missions/map/pin_information_popup.h"
#include "support/war_game.h"

namespace tsr {
namespace {

using State = AVAMaps::State;

// The war's window open on the player's domain during the first mobilisation, in one layout or the other; each
// layout has its own overlay.
class WarOverlayTest : public testing::TestWithParam<WindowMode> {
protected:
    // Passed to the WarGame constructor below as its setup, so the window is already open when a
    // test body starts.
    static void AtTheFirstMobilisation(TestGame& game, int layout) {
        WarGame::OpenAt(game, layout, "OFFENSIVE/INITIAL_MOBILIZATION");
    }

    static AVAMaps* Maps() { return AVAMaps::Instance; }
    // Looks the overlay up again on each call, through the window's current layout, so it follows
    // whichever one is in use.
    static AVAMapsUI& Overlay() { return Deref(Deref(Maps()).currentUI()); }
    // A null pointer counts as not shown, so a part that the overlay lacks passes a check for
    // hidden and fails a check for shown.
    static bool Shows(const Component* component) { return component && component->Object().ActiveInHierarchy(); }
    static bool Shows(const SceneObject* object) { return object && object->ActiveInHierarchy(); }

    WarGame war{GetParam(), AtTheFirstMobilisation};
    TestGame& game = war.game;
};

TEST_P(WarOverlayTest, TheOverlayOfTheLayoutIsTheOneInUseAndTheOtherIsOff) {
    AVAMaps& maps = *Maps();
    const bool landscape = GetParam() == WindowMode::Landscape;
    EXPECT_EQ(maps.currentUI(), landscape ? maps.landscapeUI.Get() : maps.portraitUI.Get());
    EXPECT_FALSE(Shows(landscape ? maps.portraitUI.Get() : maps.landscapeUI.Get()));
}

TEST_P(WarOverlayTest, ItsPartsFollowTheViewAndThePhase) {
    AVAMaps& maps = *Maps();
    AVAMapsUI& overlay = Overlay();
    // An empty list would let the loop over the framing pieces pass without checking anything.
    ASSERT_FALSE(overlay.hideInFrontView.empty());
    ASSERT_FALSE(engine::IsBlank(maps.enemyAllianceName())) << "the made-up opponent";
    // One row for each view, with the parts expected to show in it. The clock and the pin popup
    // have no column, as their answer is the same in all four rows.
    const struct {
        State state;
        bool framing, panel, zoom, morale, enemy, score;
    } cases[] = {
        {State::Landing, true, false, false, false, true, false},
        {State::DomainMap, true, false, true, true, true, true},
        {State::SegmentMap, false, true, false, false, false, false},
        // The roster over a front leaves the framing in place and the front panel out.
        {State::DefenderRosterView, true, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        maps.SetState(c.state);
        // A short run lets the overlay follow the new state before it is read.
        game.RunFor(0.1f);
        for (const Ref<SceneObject>& piece : overlay.hideInFrontView) {
            EXPECT_EQ(Shows(piece.Get()), c.framing);
        }
        EXPECT_EQ(Shows(overlay.segmentMapUI.Get()), c.panel);
        EXPECT_EQ(Shows(overlay.zoomButtons.Get()), c.zoom);
        EXPECT_EQ(Shows(overlay.moraleUI.Get()), c.morale);
        EXPECT_EQ(Shows(overlay.enemyAllianceUI.Get()), c.enemy);
        EXPECT_EQ(Shows(overlay.scoreUI.Get()), c.score);
        EXPECT_TRUE(Shows(overlay.countdownClock.Get()));
        EXPECT_FALSE(Shows(overlay.pinInformationPopup.Get()));
    }

    // The domain's map shows morale, score and opponent together, so from here each part can be
    // taken away by one condition alone. Phase and late joining are put back before the next
    // check, so that they do not mix. The refresh is called by hand, because setting these values
    // is not a change of state.
    maps.SetState(State::DomainMap);
    maps.operationPhase = AVAOperationPhase::Reward;
    overlay.UpdateForMapsState();
    EXPECT_FALSE(Shows(overlay.moraleUI.Get())) << "morale is for the offensive";
    maps.operationPhase = AVAOperationPhase::Offensive;
    maps.playerJoinedTooLate = true;
    overlay.UpdateForMapsState();
    EXPECT_FALSE(Shows(overlay.scoreUI.Get())) << "a player who joined too late has no score";
    maps.playerJoinedTooLate = false;
    maps.SetEnemyAllianceName("  ");
    overlay.UpdateForMapsState();
    EXPECT_FALSE(Shows(overlay.enemyAllianceUI.Get())) << "a blank opponent";
}

// The next war's joining phase, reached with the window open, has no opponent yet: the last war's is gone with it.
TEST_P(WarOverlayTest, AScheduleThatNamesNoOpponentTakesTheLastOnesNameAway) {
    AVAMaps& maps = *Maps();
    maps.SetState(State::Landing);
    ASSERT_FALSE(engine::IsBlank(maps.enemyAllianceName()));
    // An edited copy of the current schedule: only the opponent, the phase and the offensive
    // differ, and the window's own data stays as it was until the new schedule is handed over.
    auto joining = std::make_shared<OperationSchedule>(Deref(maps.currOperationData));
    joining->opponentAllianceName.clear();
    joining->currentPhase = AVAOperationPhase::OptIn;
    joining->currentOffensive.reset();
    maps.OnGetOperationData(joining, std::nullopt);
    game.RunFor(0.5f);
    EXPECT_TRUE(engine::IsBlank(maps.enemyAllianceName()));
    EXPECT_FALSE(Shows(Overlay().enemyAllianceUI.Get()));
}

TEST_P(WarOverlayTest, TheOpponentsNameShowsAsItWasWritten) {
    // Markup in a player-chosen name must appear as typed. With rich text off the label draws the
    // tags as plain characters, where otherwise they would turn into bold and colour.
    const std::string name = "<b>Ash</b> & <color=red>Co</color>";
    Maps()->SetEnemyAllianceName(name);
    Overlay().UpdateForMapsState();
    const engine::Label& label = *Overlay().enemyAllianceLabel;
    EXPECT_EQ(label.Text(), name);
    EXPECT_FALSE(label.Style().richText);
}

TEST_P(WarOverlayTest, ABlessingRowReadsItsEffectInBoldBeforeItsDescription) {
    AVAMapsUI& overlay = Overlay();
    // A fixed format keeps the expected text independent of the game's own strings. The effect is
    // wrapped in bold tags before it fills its slot, so Swift becomes <b>Swift</b>, and the
    // description follows as it is.
    overlay.buffDescriptionFormatLocKey = "{Buff}: {Description}";
    overlay.UpdateBuff("Tidewatch", "Swift", "Heroes act first.");
    ASSERT_FALSE(overlay.buffListings.empty());
    EXPECT_EQ(overlay.buffListings[0]->description(), "<b>Swift</b>: Heroes act first.");
    EXPECT_EQ(overlay.buffListings[0]->affiliation(), "Tidewatch");
}

TEST_P(WarOverlayTest, ZoomButtonsWaitForAMapView) {
    AVAMaps& maps = *Maps();
    maps.SetState(State::Landing);
    ASSERT_EQ(maps.currentMapView(), nullptr);
    Overlay().OnZoomInPressed();  // Nothing to zoom, and nothing fails.
    maps.SetState(State::DomainMap);
    // Taken only after the change of state, since the landing has no map view to refer to.
    PanZoomView& view = Deref(maps.currentMapView());
    const float before = view.TargetZoomLevel();
    Overlay().OnZoomInPressed();
    // The target level is compared, so the press can be checked at once, without running the game
    // through the zoom's movement.
    EXPECT_GT(view.TargetZoomLevel(), before);
}

// The countdown is written again only when a figure that it shows changes: minutes from an hour up, else seconds.
TEST_P(WarOverlayTest, TheMoraleCountdownChangesAtTheRateOfItsShownFigures) {
    AVAMoraleUI& morale = Deref(Overlay().moraleUI.Get());
    // The first case is 3930 seconds, or 1:05:30: a run of 1.2 seconds leaves it near 1:05:28, the
    // same minute, so nothing is written. The second is 270 seconds, or 4:30, where more than a
    // second passing changes the figure shown. Starting at half a minute keeps both away from a
    // minute's edge.
    const struct {
        const char* why;
        double seconds;
        bool changes;
    } cases[] = {
        {"an hour and more", 3600 + 5 * 60 + 30, false},
        {"under an hour", 4 * 60 + 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        morale.UpdateMorale(2, Clock::LocalNow().AddSeconds(c.seconds), false);
        const TimeSpan first = morale.lastTimeRemaining;
        // The update must have recorded a time at all, or the comparison below would mean nothing.
        EXPECT_NE(first, TimeSpan::Zero());
        game.RunFor(1.2f);
        EXPECT_EQ(morale.lastTimeRemaining != first, c.changes);
    }
}

TEST_P(WarOverlayTest, ARefillAlreadyDueShowsNoTimeLeftAndAsksForMoraleOnce) {
    AVAMoraleUI& morale = Deref(Overlay().moraleUI.Get());
    // Lets the retry interval run out before the requests are counted, so that an earlier request
    // does not stand in the way of the one expected here.
    game.RunFor(Maps()->moraleRetryInterval + 1);
    const size_t asked = game.Server().Requests("/stamina/morale/get/").size();
    morale.UpdateMorale(2, Clock::LocalNow().AddSeconds(-30), false);
    // A refill 30 seconds in the past is dropped and not kept as a negative time, and the text
    // reads as zero time left.
    EXPECT_FALSE(morale.refreshTime.has_value());
    EXPECT_EQ(morale.refreshTimeText->Text(), Maps()->FormatCountdown(TimeSpan::Zero()));
    game.RunFor(0.5f);
    // Exactly one more request, although the game has gone on updating for half a second with the
    // refill still due.
    EXPECT_EQ(game.Server().Requests("/stamina/morale/get/").size(), asked + 1);
}

// The window asks for the war's schedule as it opens, as after a start that a kill ended: until it comes, the clock
// claims no phase and no time, and then it names the battle and counts down to its end.
TEST(WarClock, WaitingForTheScheduleItClaimsNoPhaseAndThenNamesTheBattle) {
    // This setup joins and advances the war but leaves the window closed, so that the delay below
    // is in place before the window asks for its schedule.
    WarGame war{WindowMode::Portrait, [](TestGame& game, int layout) {
                    ASSERT_NO_FATAL_FAILURE(WarGame::Launch(game, layout));
                    ASSERT_NO_FATAL_FAILURE(WarGame::Join(game));
                    ASSERT_NO_FATAL_FAILURE(WarGame::AdvanceTo(game, "OFFENSIVE/ENGAGEMENT"));
                }};
    TestGame& game = war.game;
    game.Server().AddFault({.path = "schedule/get_player_operation", .delay = std::chrono::milliseconds(4000)});
    game.Trigger("AvADomainMap");
    // The condition is polled while the window is still coming up, so each pointer on the way to
    // the clock is tested before it is followed.
    ASSERT_TRUE(game.RunUntil(
        [] {
            return AVAMaps::Instance && AVAMaps::Instance->currentUI() &&
                   AVAMaps::Instance->currentUI()->countdownClock &&
                   AVAMaps::Instance->currentUI()->countdownClock->Object().ActiveInHierarchy();
        },
        10));
    const auto texts = [] { return std::pair(TestUI::Text("phaseText"), TestUI::Text("countdownText")); };
    game.RunFor(0.2f);
    // Only 0.2 has been run since the clock appeared, against a reply held back for four seconds;
    // the assertion makes sure that the texts below are really those of the waiting window.
    ASSERT_FALSE(AVAMaps::Instance->currOperationData) << "the schedule is still on its way";
    EXPECT_EQ(texts(), std::pair(std::string("Loading"), std::string()));
    ASSERT_TRUE(game.RunUntil([] { return AVAMaps::Instance->currOperationData != nullptr; }, 10));
    game.RunFor(0.5f);
    EXPECT_EQ(texts().first, "Battle");
    // Ruling out both the unknown text and an empty one shows that a time is given, without tying
    // the test to an exact figure.
    EXPECT_NE(texts().second, "Time unknown");
    EXPECT_FALSE(texts().second.empty());
}

// Each layout has its own overlay object, so both are put through the same tests, named after the
// layout.
INSTANTIATE_TEST_SUITE_P(Layouts, WarOverlayTest, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const auto& info) {
                             return std::string(info.param == WindowMode::Landscape ? "Landscape" : "Portrait");
                         });

}  // namespace
}  // namespace tsr
