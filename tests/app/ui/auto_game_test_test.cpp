/*
 * Sets up small scenes of windows, buttons and covering boxes, then asks the play-tester's helpers
 * which button can be pressed, which weighs most and which window lies on top, and runs its press
 * loops as routines. The answers come from where things lie, so position, size and order of adding
 * matter: what is added later lies in front. The loops move on while a test runs the screen for
 * some seconds, so the timing tests count the passes that fit in that time.
 */
#include "app/ui/auto_game_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/ui/window.h"
#include "core/controls/tsr_button.h"
#include "engine/routines/routine.h"
#include "engine/ui/graphics/shape.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

using Manager = AutoGameTestManager;

// A window of the test's own, whose play-tester loop is the shared controller loop over a table of weights.
class TestWindow : public Window, public IAutoGameTestController {
public:
    const AutoGameTestRecordData& AutoGameTestRecordingData() const override { return record; }
    void OnPreAutoGameTest(const AutoGameTestInitData*) override { record = {}; }
    const AutoGameTestRecordData& OnPostAutoGameTest() override { return record; }
    Routine AutoGameTestLoop() override {
        // Hands out the member table itself: without the written return type the lambda would
        // return a copy on each call. The lambda and the loop both work through this window's
        // address, so the window has to outlive the routine.
        return RunControllerLoop(this, [this]() -> const Weights& { return weights; });
    }

    Weights weights;
    AutoGameTestRecordData_Empty record;
};

// Steps once after adding something, so a test gets back an object that has already been through a
// frame. Changes made through the returned reference come after that step, so a test may need to
// step again before it asks about them.
struct Screen : TestScreen {
    TSRButton& Button(std::string name, Vec2 size, Vec2 position = {}, Transform* parent = nullptr) {
        TSRButton& button = Add<TSRButton>(std::move(name), size, position, parent);
        Step();
        return button;
    }
    // A box that takes touches, or only shows.
    Shape& Cover(Vec2 size, bool takesHits, Vec2 position = {}) {
        Shape& cover = Add<Shape>("cover", size, position);
        cover.raycastTarget = takesHits;
        Step();
        return cover;
    }
};

TEST(AutoGameTestReach, AButtonIsReachableUnlessSomethingThatTakesTouchesLiesOverIt) {
    const struct {
        const char* why;
        bool panel, panelTakesHits, lockedButtonInFront, reachable;
    } cases[] = {
        {"nothing over it", false, false, false, true},
        {"a full-screen panel that takes touches", true, true, false, false},
        {"a picture that takes none", true, false, false, true},
        {"a button in front that cannot be pressed", false, false, true, true},
    };
    // A fresh screen for each row keeps the cover of one case from lying over the button of the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Screen screen;
        TSRButton& button = screen.Button("btnPlay", {200, 100});
        if (c.panel) {
            screen.Cover({1080, 1920}, c.panelTakesHits);
        }
        if (c.lockedButtonInFront) {
            // At 400 by 400 in the same place, it hides the whole 200 by 100 button. It cannot be
            // pressed itself but still takes the touch, so the button behind it is out of reach.
            screen.Button("btnLocked", {400, 400}).SetInteractable(false);
        }
        screen.Step();
        EXPECT_EQ(Manager::CanSelectableBeSelected(&button), c.reachable);
    }
}

TEST(AutoGameTestReach, AButtonWhosePivotIsOffScreenIsReachedByItsBodyWhenTheExpensiveTestsAreWanted) {
    Screen screen;
    // Half of it lies past the right edge, and its pivot, at the right edge of its rectangle, with it.
    TSRButton& button = screen.Button("btnEdge", {200, 100}, {540, 0});
    button.GetTransform().SetPivot({1, 0.5f});
    // The pivot is now the right edge, so the 200 wide button runs from 440 to 640. The screen
    // ends 540 from its centre, which leaves 100 units of the body in view and puts the pivot 100
    // units outside.
    button.GetTransform().SetAnchoredPosition({640, 0});
    screen.Step();
    EXPECT_TRUE(Manager::CanSelectableBeSelected(&button, true));
    EXPECT_FALSE(Manager::CanSelectableBeSelected(&button, false));
    EXPECT_FALSE(Manager::CanSelectableBeSelected(nullptr));
}

TEST(AutoGameTestReach, TheRandomChoiceFindsTheReachableButtonAndDropsTheOtherWhenItDrewIt) {
    // The draw is random, so one round could pass by luck; twenty rounds make it likely that the
    // hidden button is drawn first in some of them.
    for (int round = 0; round < 20; ++round) {
        Screen screen;
        TSRButton& hidden = screen.Button("btnHidden", {200, 100}, {0, 400});
        TSRButton& open = screen.Button("btnOpen", {200, 100}, {0, -400});
        // Covers heights 250 to 550, and with them the hidden button at 350 to 450. The open
        // button, around -400, stays clear.
        screen.Cover({1080, 300}, true, {0, 400});
        std::vector<TSRButton*> list{&hidden, &open};
        EXPECT_EQ(Manager::GetRandomValidSelectableFromList(&list), &open);
        // Two outcomes are right. If the hidden button was drawn first, it failed the test and was
        // taken out of the list; if the open one was drawn first, the list was left as it was.
        EXPECT_TRUE(list == std::vector<TSRButton*>{&open} || list == (std::vector<TSRButton*>{&hidden, &open}));
        std::vector<TSRButton*> ordered{&hidden, &open};
        // Here the order is fixed: the hidden button is tried first and dropped from the caller's
        // list, so exactly one outcome is right.
        EXPECT_EQ(Manager::GetFirstValidSelectableFromList(ordered), &open);
        EXPECT_EQ(ordered, std::vector<TSRButton*>{&open});
    }
    // The cast gives the null a type, which picks the form that takes a pointer to the list.
    EXPECT_EQ(Manager::GetFirstValidSelectableFromList(static_cast<std::vector<TSRButton*>*>(nullptr)), nullptr);
}

TEST(AutoGameTestBackButton, TakesBackBackButtonFirstThenTheLastBackThatIsNoBackground) {
    const struct {
        const char* why;
        std::vector<std::string> names;
        std::string expected;
    } cases[] = {
        {"the named one wins", {"btnBack", "BACKBACKBUTTON", "btnGoBack"}, "BACKBACKBUTTON"},
        {"else the last back", {"btnBack", "btnGoBack", "btnBackground"}, "btnGoBack"},
        {"a background is never one", {"BackgroundTap", "btnPlay"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Screen screen;
        Window& window = screen.Add<Window>("window", {1080, 1920});
        float x = -400;
        for (const std::string& name : c.names) {
            // Moves x on before using it, so three buttons stand at -250, -100 and 50. At 100 wide
            // they leave gaps of 50 and do not overlap.
            screen.Button(name, {100, 100}, {x += 150, 0}, &window.GetTransform());
        }
        const TSRButton* back = IAutoGameTestController::GetBackButton(window);
        // No back button is written as an empty name, which is what the last row expects.
        EXPECT_EQ(back ? back->Name() : std::string(), c.expected);
    }
    EXPECT_EQ(IAutoGameTestController::GetBackButton(nullptr), nullptr);
}

TEST(AutoGameTestWeighting, WithoutATableEveryButtonWeighsTheRandomAmountAloneEvenWithAnOverride) {
    Screen screen;
    Window& window = screen.Add<Window>("window", {1080, 1920});
    std::vector<TSRButton*> buttons;
    for (int i = 0; i < 20; ++i) {
        // The buttons share one name, so the size check below also shows that weights are kept per
        // button and not per name.
        buttons.push_back(&screen.Button("btn", {40, 40}, {-500.0f + 50 * i, 0}, &window.GetTransform()));
    }
    const IAutoGameTestController::Weights weights = IAutoGameTestController::GetPossibleActionsForItems(
        &buttons, nullptr, nullptr, -2.5f, 2.5f, [](const TSRButton&) { return 100.0f; });
    EXPECT_EQ(weights.size(), buttons.size());
    for (const auto& [button, weight] : weights) {
        // The override's 100 must not count without a table: added to the random amount, it would
        // give at least 97.5.
        EXPECT_GE(weight, -2.5f);
        EXPECT_LE(weight, 2.5f);
    }
}

TEST(AutoGameTestWeighting, TableWeightsFiveApartKeepTheirOrderAndTiesKeepTheTables) {
    Screen screen;
    Window& window = screen.Add<Window>("window", {1080, 1920});
    TSRButton& low = screen.Button("low", {100, 100}, {-300, 0}, &window.GetTransform());
    TSRButton& high = screen.Button("high", {100, 100}, {0, 0}, &window.GetTransform());
    TSRButton& unlisted = screen.Button("unlisted", {100, 100}, {300, 0}, &window.GetTransform());
    TSRButton& locked = screen.Button("locked", {100, 100}, {300, 300}, &window.GetTransform());
    locked.SetInteractable(false);
    IAutoGameTestController::Weights table;
    // With a random amount of up to 2.5 either way, as in the test above, 5 ends between 2.5 and
    // 7.5 and -5 between -7.5 and -2.5. The unlisted button, starting from 0, then falls between
    // them, so the first and last places hold in every round.
    table[&low] = -5;
    table[&high] = 5;
    for (int round = 0; round < 50; ++round) {
        const std::vector<TSRButton*> sorted =
            IAutoGameTestController::GetSortedPossibleActionsForSceneObject(&window.Object(), nullptr, nullptr, &table);
        // Three of the four buttons: the locked one is left out, while the unlisted one stays in
        // although the table has no weight for it.
        ASSERT_EQ(sorted.size(), 3u);
        EXPECT_EQ(sorted.front(), &high);
        EXPECT_EQ(sorted.back(), &low);
    }
    // With no random amount, the override weighs the button that the table leaves out, and equal weights keep the
    // order in which the buttons were found.
    const auto override = [&](const TSRButton&) { return 5.0f; };
    // High has 5 from the table, unlisted 5 from the override, and low keeps its -5. If the
    // override also replaced table weights, all three would tie at 5 and low, found first, would
    // lead.
    EXPECT_EQ(IAutoGameTestController::GetSortedPossibleActionsForSceneObject(&window.Object(), nullptr, nullptr,
                                                                              &table, 0, 0, override),
              (std::vector<TSRButton*>{&high, &unlisted, &low}));
    // Nothing under the target, and no fallback: nothing to press.
    Transform& empty = screen.Box("empty", {10, 10});
    EXPECT_TRUE(IAutoGameTestController::GetSortedPossibleActionsForSceneObject(&empty.Object()).empty());
    // The first target holds no button, so the second is searched in its place and gives its three
    // pressable ones.
    EXPECT_EQ(IAutoGameTestController::GetSortedPossibleActionsForSceneObject(&empty.Object(), &window.Object()).size(),
              3u);
    EXPECT_TRUE(IAutoGameTestController::ConvertWeightedDictionaryIntoSortedList(nullptr).empty());
}

TEST(AutoGameTestLoop, PressesTheHeaviestButtonUntilTheWindowGoesAndThenEnds) {
    Screen screen;
    TestWindow& window = screen.Add<TestWindow>("window", {1080, 1920});
    TSRButton& play = screen.Button("btnPlay", {200, 100}, {0, 200}, &window.GetTransform());
    TSRButton& quit = screen.Button("btnQuit", {200, 100}, {0, -200}, &window.GetTransform());
    int played = 0;
    int quitted = 0;
    play.AddListener([&] { ++played; });
    quit.AddListener([&] { ++quitted; });
    // The weights lie 20 apart, far more than the random amount can make up, so a single press of
    // the other button is a failure.
    window.weights[&play] = 10;
    window.weights[&quit] = -10;
    const RoutineHandle loop = Routines::Run(window.AutoGameTestLoop());
    screen.RunFor(10);
    // A press every 1.67 s after the first second.
    EXPECT_GE(played, 5);
    EXPECT_EQ(quitted, 0);
    EXPECT_TRUE(loop.IsRunning());
    // Hiding the window is what ends the loop; until then it would go on pressing, since the
    // button stays pressable.
    window.Object().SetActive(false);
    EXPECT_TRUE(screen.RunUntilDone(loop, 5));
}

TEST(AutoGameTestLoop, AWindowWithNothingToPressThatIsNotOnTopIsLeftAtOnce) {
    Screen screen;
    TestWindow& window = screen.Add<TestWindow>("window", {1080, 1920});
    const RoutineHandle loop = Routines::Run(window.AutoGameTestLoop());
    EXPECT_TRUE(screen.RunUntilDone(loop, 2));
}

TEST(AutoGameTestLoop, TheAnyWindowRoutineEndsOnItsThirdPassWithNothingToPress) {
    Screen screen;
    Window& window = screen.Add<Window>("window", {1080, 1920});
    screen.Button("btnLocked", {200, 100}, {}, &window.GetTransform()).SetInteractable(false);
    const RoutineHandle routine = Routines::Run(Manager::UnknownMenuPressButtons(&window));
    // The first pass comes after a second, and each pass takes 1.33 s.
    screen.RunFor(3.5f);
    // Passes fall at about 1, 2.33 and 3.67 s. At 3.5 s two are done and the routine still runs;
    // the half second below takes it past the third.
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_TRUE(screen.RunUntilDone(routine, 0.5f));
}

TEST(AutoGameTestLoop, TheAnyWindowRoutinePressesWhatCanBePressed) {
    Screen screen;
    Window& window = screen.Add<Window>("window", {1080, 1920});
    TSRButton& open = screen.Button("btnOpen", {200, 100}, {0, 200}, &window.GetTransform());
    TSRButton& covered = screen.Button("btnCovered", {200, 100}, {0, -200}, &window.GetTransform());
    // Spans heights -350 to -50, over the covered button at -250 to -150 and well below the open
    // one.
    screen.Cover({400, 300}, true, {0, -200});
    int opened = 0;
    open.AddListener([&] { ++opened; });
    covered.AddListener([] { ADD_FAILURE() << "A covered button was pressed."; });
    const RoutineHandle routine = Routines::Run(Manager::UnknownMenuPressButtons(&window));
    screen.RunFor(8);
    // About six passes fit in 8 s, at 1, 2.33, 3.67, 5, 6.33 and 7.67, so four presses leave some
    // slack.
    EXPECT_GE(opened, 4);
    // There is still a button to press, so the routine would not end by itself here.
    routine.Stop();
}

TEST(AutoGameTestText, RandomTextHasItsLengthFromTheSetAndNoneForZero) {
    EXPECT_EQ(Manager::GenerateRandomString(0), "");
    EXPECT_EQ(Manager::GenerateRandomString(-3), "");
    const std::string text = Manager::GenerateRandomString(200);
    EXPECT_EQ(text.size(), 200u);
    EXPECT_TRUE(std::ranges::all_of(
        text, [](char c) { return Manager::VALID_RANDOM_STRING_CHARACTERS.find(c) != std::string_view::npos; }));
    // Guards against text that is in the set but hardly varies, such as one character repeated 200
    // times.
    EXPECT_GT(std::set<char>(text.begin(), text.end()).size(), 30u);
    EXPECT_EQ(Manager::GenerateRandomString(5, "x"), "xxxxx");
}

TEST(AutoGameTestRecords, AsAnswersTheRecordOrNamesItsRealType) {
    const AutoGameTestRecordData_Empty record;
    const AutoGameTestRecordData& base = record;
    // Compares addresses: the cast has to give back the same record, not a copy.
    EXPECT_EQ(&base.As<AutoGameTestRecordData_Empty>(), &record);
    struct Other : AutoGameTestRecordData {};
    try {
        (void)base.As<Other>();
        // Reached only if the cast to the wrong type returns instead of throwing.
        ADD_FAILURE() << "No error.";
    } catch (const std::invalid_argument& error) {
        EXPECT_TRUE(
            std::string(error.what()).starts_with("[AutoGameTestRecordData] Invalid Auto Test Record Data type"));
        EXPECT_NE(std::string(error.what()).find("AutoGameTestRecordData_Empty"), std::string::npos);
    }
}

TEST(AutoGameTestScreen, TheTopWindowIsTheOneOfTheFirstThingHitThatLiesInAWindow) {
    Screen screen;
    Window& window = screen.Add<Window>("window", {1080, 1920});
    screen.Button("btnMiddle", {100, 100}, {}, &window.GetTransform());
    EXPECT_EQ(Manager::GetTopWindowAtCenterScreenPosition(), &window);
    EXPECT_EQ(Manager::GetTopWindowAtScreenPosition({-5, 5}), nullptr);
    // The view includes 0 and leaves out its far edge. These are screen points, not canvas units:
    // 540 is already outside, although a full-screen panel is 1080 units wide.
    EXPECT_TRUE(Manager::IsScreenPointInView({0, 0}));
    EXPECT_FALSE(Manager::IsScreenPointInView({540, 10}));
    EXPECT_FALSE(Manager::IsScreenPointInView({-1, 10}));
    // A box over it that lies in no window is passed over; a window over it is found instead.
    screen.Cover({200, 200}, true);
    EXPECT_EQ(Manager::GetTopWindowAtCenterScreenPosition(), &window);
    Window& popup = screen.Add<Window>("popup", {400, 400});
    screen.Button("btnPopup", {100, 100}, {}, &popup.GetTransform());
    EXPECT_EQ(Manager::GetTopWindowAtCenterScreenPosition(), &popup);
}

}  // namespace
}  // namespace tsr
