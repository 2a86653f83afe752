/*
 * Drives the UI with scripted pointer, finger and key input and checks who hears it and in what
 * order. The pointer handlers append to one shared string, and Heard() hands over what has
 * gathered and empties it, so an expectation covers just the calls since the last read. The
 * polling test posts SDL events to an engine and reads Input's state after each step. The
 * navigation tests ask of a key whether the selected control took it or the window's polls still
 * see it.
 */
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/input/event_system.h"
#include "engine/ui/input/sdl_input.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

// Shared by the handlers below and not reset between tests: text left unread would turn up in the
// next test's first Heard().
std::string heard;

std::string Heard() {
    return std::exchange(heard, "");
}

struct Listener : Component, IHoverHandler, IPressHandler, IClickHandler {
    void OnPointerEnter(PointerEvent&) override { heard += Name() + ":enter "; }
    void OnPointerExit(PointerEvent&) override { heard += Name() + ":exit "; }
    void OnPointerDown(PointerEvent&) override { heard += Name() + ":down "; }
    void OnPointerUp(PointerEvent&) override { heard += Name() + ":up "; }
    void OnPointerClick(PointerEvent& event) override {
        heard += Name() + ":click" + std::to_string(event.clickCount) + " ";
    }
};

struct Dragger : Component, IDragHandler {
    void OnBeginDrag(PointerEvent&) override { heard += "begin "; }
    void OnDrag(PointerEvent&) override { heard += "drag "; }
    void OnEndDrag(PointerEvent&) override { heard += "end "; }
};

// A panel that holds a left and a right listener, each hit through a child.
class Pointers : public testing::Test, public TestScreen {
protected:
    // The listeners have no shape of their own, so a hit on a face must climb to its parent to be
    // heard. A face is 200 wide: left is hit from x -300 to -100, right from 100 to 300.
    Pointers() {
        Add<Shape>("face", {200, 200}, {}, &left.GetTransform());
        Add<Shape>("face", {200, 200}, {}, &right.GetTransform());
    }

    // Declared before left and right because members are initialised in this order and both take
    // its transform as their parent.
    Listener& panel = Add<Listener>("panel", {});
    Listener& left = Add<Listener>("left", {}, {-200, 0}, &panel.GetTransform());
    Listener& right = Add<Listener>("right", {}, {200, 0}, &panel.GetTransform());
};

TEST_F(Pointers, HoverReachesAncestorsAndFollowsThingsThatMove) {
    MoveTo({-200, 0});
    EXPECT_EQ(Heard(), "left:enter panel:enter ");
    MoveTo({200, 0});
    // The panel is an ancestor of both, so crossing from one to the other neither leaves nor
    // re-enters it.
    EXPECT_EQ(Heard(), "left:exit right:enter ");
    EXPECT_TRUE(EventSystem::Current().IsPointerOverObject());
    right.GetTransform().SetAnchoredPosition({200, 500});
    // The pointer stays at (200, 0) while the face now spans y 400 to 600, so the step itself has
    // to look again at what lies under the pointer.
    Step();
    EXPECT_EQ(Heard(), "right:exit panel:exit ");
    EXPECT_FALSE(EventSystem::Current().IsPointerOverObject());
}

TEST_F(Pointers, AClickNeedsPressAndReleaseOnOneObject) {
    // With this pointer the hover ends at the release, hence the exits after the click. The tests
    // that keep the default pointer stay hovered after a tap.
    pointerId = 0;
    Tap({-200, 0});
    EXPECT_EQ(Heard(), "left:enter panel:enter left:down left:up left:click1 left:exit panel:exit ");
    Press({-200, 0});
    Heard();
    Release({200, 0});
    // The move to the release point comes first, so right is entered before left, which took the
    // press, gets its up. No click follows, as press and release met different objects.
    EXPECT_EQ(Heard(), "left:exit right:enter left:up right:exit panel:exit ");
}

TEST_F(Pointers, QuickClicksAreCountedAndALostFocusClicksNothing) {
    Tap({-200, 0});
    Heard();
    Tap({-200, 0});
    // No enter is heard, since the pointer has hovered here since the first tap.
    EXPECT_EQ(Heard(), "left:down left:up left:click2 ");
    Press({-200, 0});
    // Ends the press without a release from the pointer: the pressed object still gets its up, so
    // it isn't left looking held, but no click.
    Input::PostReleaseAll();
    Step();
    EXPECT_EQ(Heard(), "left:down left:up ");
    EXPECT_FALSE(Input::PointerHeld());
}

TEST_F(Pointers, ADragAboveTakesThePressOverOnceItPassesTheThreshold) {
    panel.Object().AddComponent<Dragger>();
    Press({-200, 0});
    Heard();
    // Ten units from the press is within the drag threshold, so the press still belongs to left.
    MoveTo({-200, 10});
    EXPECT_EQ(Heard(), "");
    // Thirty units is past it: the drag begins on the panel and left gets its up at once, before
    // the first drag call. The release then brings just the end, with no second up and no click.
    MoveTo({-200, 30});
    Release({-200, 30});
    EXPECT_EQ(Heard(), "begin left:up drag end ");
}

TEST_F(Pointers, ADisabledHandlerIsPassedOverAndADestroyedOneIsForgotten) {
    left.SetEnabled(false);
    Tap({-200, 0});
    // The left face is still what gets hit, but hover, press and click all pass the disabled
    // listener and go to the panel.
    EXPECT_EQ(Heard(), "panel:enter panel:down panel:up panel:click1 ");
    Press({200, 0});
    Heard();
    // Right is hovered and holds the press when it goes, and its face goes with it. The release
    // must not call it, and the panel gets no up in its place, just the exit.
    DestroyImmediate(&right.Object());
    Release({200, 0});
    EXPECT_EQ(Heard(), "panel:exit ");
}

// A button on a panel over the left listener, which closes the panel when clicked.
struct CloseOnClick : Component, IClickHandler {
    void OnPointerClick(PointerEvent&) override { GetTransform().Parent()->Object().SetActive(false); }
};

TEST_F(Pointers, WhatAClickUncoversIsNotTouchedUntilThePointerMovesOrPressesAgain) {
    // At 300 square it hides the whole 200 square face of left, so a tap reaches left only once
    // the cover is inactive.
    Transform& cover = Box("cover", {300, 300}, {-200, 0});
    cover.Object().AddComponent<Shape>();
    Add<Shape>("close", {100, 100}, {}, &cover).Object().AddComponent<CloseOnClick>();
    Tap({-200, 0});
    Step();
    Step();
    // The pointer now rests over left's bare face, yet two steps bring no hover. Otherwise a click
    // that closes a popup would light up whatever was behind it.
    EXPECT_EQ(Heard(), "");
    EXPECT_FALSE(EventSystem::Current().IsPointerOverObject());
    Tap({-200, 0});
    EXPECT_EQ(Heard(), "left:enter panel:enter left:down left:up left:click1 ");

    cover.Object().SetActive(true);
    Step();
    // A cover that appears does take effect without a move: left loses its hover on the next step.
    EXPECT_EQ(Heard(), "left:exit panel:exit ");
    Tap({-200, 0});
    // The tap closes the cover again, and a move of 10 is enough to hover left. It hears no press,
    // as that went to the button.
    MoveTo({-190, 0});
    EXPECT_EQ(Heard(), "left:enter panel:enter ");
}

TEST(PolledInput, FollowsTheWindowSystemsFingersAndKeys) {
    TestEngine engine;
    // SDL gives a finger's place as fractions of the window with y running down, and the size
    // passed along, 100 by 200, turns them into pixels.
    const auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{.tfinger = {.type = type, .fingerId = id, .x = x, .y = y}};
        PostSdlInput(event, {100, 200});
    };
    const auto key = [](Uint32 type, SDL_Keycode code) {
        SDL_Event event{.key = {.type = type, .keysym = {.sym = code}}};
        PostSdlInput(event, {100, 200});
    };
    finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 77, 0, 0);
    key(SDL_KEYDOWN, SDLK_RSHIFT);
    // Down and up arrive before a single step, which must report both although the key is no
    // longer held.
    key(SDL_KEYDOWN, SDLK_F3);
    key(SDL_KEYUP, SDLK_F3);
    engine.Step();
    ASSERT_EQ(Input::Touches().size(), 2u);
    // SDL's ids are arbitrary, here 900 and 77. The touches are numbered from 0 in the order they
    // came down.
    EXPECT_EQ(Input::Touches()[1].fingerId, 1);
    // The pointer follows the first finger, with y turned upwards: 0.5 * 100 = 50 and (1 - 0.25) *
    // 200 = 150.
    EXPECT_EQ(Input::PointerPosition(), Vec2(50, 150));
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_TRUE(Input::KeyWentDown(KeyCode::F3) && Input::KeyWentUp(KeyCode::F3) && !Input::KeyHeld(KeyCode::F3));

    finger(SDL_FINGERMOTION, 900, 0.75f, 0.25f);
    finger(SDL_FINGERUP, 77, 0, 0);
    // A second down for a key that is already held is a repeat, so it must not count as a new
    // press.
    key(SDL_KEYDOWN, SDLK_RSHIFT);
    engine.Step();
    EXPECT_EQ(Input::Touches()[0].deltaPosition, Vec2(25, 0));
    // A lifted finger stays in the list for one step as Ended, so that a poll can see it, and is
    // dropped at the next.
    EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_TRUE(Input::Modifiers().shift);
    EXPECT_FALSE(Input::AnyKeyWentDown());

    engine.Step();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(ParseKeyCode("rightshift"), static_cast<KeyCode>(303));
}

TEST(Navigation, ArrowsSkipWhatCannotBeUsedAndSubmitStopsAtAPopup) {
    // Whether the window's own Return still hears the key, once it has gone down.
    const auto submitAlsoReachesTheWindow = [](TestScreen& screen) {
        Input::PostKeyDown(KeyCode::Return);
        screen.Step();
        // Read before the key goes up, as the poll tells of the step in which the key went down.
        const bool heard = Input::SubmitWentDown();
        Input::PostKeyUp(KeyCode::Return);
        screen.Step();
        return heard;
    };
    TestScreen screen;
    auto& top = screen.Add<Button>("top", {100, 50}, {0, 200});
    screen.Add<Button>("locked", {100, 50}, {0, 100}).SetInteractable(false);
    auto& bottom = screen.Add<Button>("bottom", {100, 50}, {0, 0});
    screen.Add<Button>("aside", {100, 50}, {400, 100});
    int clicks = 0;
    bottom.onClick += [&] { ++clicks; };
    EventSystem& events = EventSystem::Current();
    events.firstSelected = &top.Object();

    // Nothing is selected yet, so the first arrow picks firstSelected instead of moving on from
    // it.
    screen.Key(KeyCode::DownArrow);
    EXPECT_EQ(events.Selected(), &top.Object());
    screen.Key(KeyCode::DownArrow);
    // The second press has passed the locked button and reached bottom. This third finds nothing
    // further down and must leave the selection there.
    screen.Key(KeyCode::DownArrow);
    EXPECT_EQ(events.Selected(), &bottom.Object());
    // The key that presses the control is not the window's too, which might close it as that control opens the next.
    EXPECT_FALSE(submitAlsoReachesTheWindow(screen));
    EXPECT_EQ(clicks, 1);

    // The scrim is added last and lies over the buttons. Bottom is still selected, but Return no
    // longer presses it and goes to the window.
    screen.Add<Shape>("scrim", {2000, 2000});
    EXPECT_TRUE(submitAlsoReachesTheWindow(screen));
    EXPECT_EQ(clicks, 1);
    screen.Tap({0, 0});
    EXPECT_EQ(events.Selected(), nullptr);
}

// Each key is one handler's: the selection's, or else the window's, which reads the same keys through the polls. A
// tap leaves its control selected, as a popup's close button stays once its popup has gone, but the keys that follow
// are the window's.
TEST(Navigation, ATappedControlLeavesTheKeysToTheWindowAndOneThatTheKeysChoseTakesThem) {
    // Whether the window still reads the key as it goes down.
    const auto windowHears = [](TestScreen& screen, KeyCode key) {
        Input::PostKeyDown(key);
        screen.Step();
        const bool heard = key == KeyCode::Return ? Input::SubmitWentDown()
                           : key == KeyCode::Escape
                               ? Input::CancelWentDown()
                               : Input::HorizontalWentDown() != 0 || Input::VerticalWentDown() != 0;
        Input::PostKeyUp(key);
        screen.Step();
        return heard;
    };
    TestScreen screen;
    auto& top = screen.Add<Button>("top", {100, 50}, {0, 200});
    auto& bottom = screen.Add<Button>("bottom", {100, 50}, {0, 0});
    std::string pressed;
    top.onClick += [&] { pressed += "top "; };
    bottom.onClick += [&] { pressed += "bottom "; };
    EventSystem& events = EventSystem::Current();

    for (const Vec2 tapped : {Vec2{0, 200}, Vec2{0, 0}}) {
        screen.Tap(tapped);
        const SceneObject* left = events.Selected();
        // The loop compares against this selection after each key, so a null here would let it
        // pass without testing anything.
        ASSERT_NE(left, nullptr);
        EXPECT_FALSE(events.KeysFollowSelection());
        for (const KeyCode key : {KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::Return, KeyCode::Escape}) {
            SCOPED_TRACE(static_cast<int>(key));
            EXPECT_TRUE(windowHears(screen, key));
            EXPECT_EQ(events.Selected(), left);
        }
        EXPECT_FALSE(events.IsNavigating());
    }
    // One entry for each tap; the Return sent in each round added none.
    EXPECT_EQ(pressed, "top bottom ");

    // Selecting from code counts as the keys' choice, unlike a tap, so from here the control takes
    // the keys and the window doesn't hear them.
    top.Select();
    EXPECT_FALSE(windowHears(screen, KeyCode::DownArrow));
    EXPECT_EQ(events.Selected(), &bottom.Object());
    EXPECT_FALSE(windowHears(screen, KeyCode::Return));
    EXPECT_EQ(pressed, "top bottom bottom ");
    // A tap on the control that the keys reached hands the keys back to the window.
    screen.Tap({0, 0});
    EXPECT_TRUE(windowHears(screen, KeyCode::UpArrow));
    EXPECT_EQ(events.Selected(), &bottom.Object());
}

// A panel that goes out, faded to nothing or letting touches through, keeps none of the keys: its control, which the
// keys chose, is neither pressed nor moved from, and the arrows go to what can still be reached.
TEST(Navigation, TheKeysLeaveAControlThatNoTouchCouldReach) {
    TestScreen screen;
    // Fight sits at the panel's centre, (0, 300), which is where the tap below lands.
    Transform& panel = screen.Box("panel", {400, 400}, {0, 300});
    CanvasGroup& group = panel.Object().AddComponent<CanvasGroup>();
    auto& fight = screen.Add<Button>("fight", {100, 50}, {0, 0}, &panel);
    auto& below = screen.Add<Button>("below", {100, 50}, {0, -300});
    std::string pressed;
    fight.onClick += [&] { pressed += "fight "; };
    below.onClick += [&] { pressed += "below "; };
    EventSystem& events = EventSystem::Current();
    events.firstSelected = &below.Object();

    // Alpha and blocksRaycasts: first faded out but still blocking, then fully visible but letting
    // touches through.
    const auto gone = {std::pair{0.0f, true}, std::pair{1.0f, false}};
    for (const auto& [alpha, touches] : gone) {
        SCOPED_TRACE(alpha);
        group.alpha = 1;
        group.blocksRaycasts = true;
        // Chosen while the panel can still be reached, so that the keys follow it before the panel
        // goes out.
        fight.Select();
        ASSERT_TRUE(events.KeysFollowSelection());
        group.alpha = alpha;
        group.blocksRaycasts = touches;
        screen.Key(KeyCode::Return);
        screen.Tap({0, 300});
        EXPECT_EQ(pressed, "");
        // Selected afresh after the tap, so the arrow starts from a control that can't be reached.
        fight.Select();
        screen.Key(KeyCode::DownArrow);
        EXPECT_EQ(events.Selected(), &below.Object());
        screen.Key(KeyCode::Return);
        EXPECT_EQ(std::exchange(pressed, ""), "below ");
    }
    // Once the panel is back, the same control takes Return again, so going out did it no lasting
    // harm.
    group.alpha = 1;
    group.blocksRaycasts = true;
    fight.Select();
    screen.Key(KeyCode::Return);
    EXPECT_EQ(pressed, "fight ");
}

}  // namespace
}  // namespace tsr
