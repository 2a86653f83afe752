/*
 * Runs small flows of state machines and probe windows, and checks how triggers, conditions and
 * windows move through them. A trigger sent through UIManager is handled on a later step, which
 * changes states, and those show, keep or close windows. The probes write their callbacks to the
 * shared list heard, and Heard() reads and empties it, so a test compares the exact order of
 * events since the last read. Popups are asked before the screens and may keep a trigger from
 * them.
 */
#include <optional>

#include <gtest/gtest.h>

#include "app/ui/generic_window.h"
#include "app/ui/machines/state_machine.h"
#include "app/ui/machines/ui_stack.h"
#include "core/controls/tsr_button.h"
#include "core/events/event_dispatcher.h"
#include "engine/content/asset_reference.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "support/engine/expect_log.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

std::vector<std::string> heard;

std::string Heard() {
    return Join(std::exchange(heard, {}), " ");
}

class ProbeView;

// A window that writes down what happens to it.
class UIProbe : public GenericWindow<ProbeView, UIProbe> {
public:
    // kept tells whether the window belongs to both states of the move: B, going from AB to BC,
    // notes stay and reenter instead of exit and enter.
    void OnEnterState(UIState*, UIState*, bool kept) override { Note(kept ? "reenter" : "enter"); }
    void OnExitState(UIState*, UIState*, bool kept) override { Note(kept ? "stay" : "exit"); }
    void OnReleasedToPool() override { Note("release"); }
    // Runs at each showing, for a pooled window too, so the listener is added anew each time.
    // Broken throws after its note, so the log still proves that the load was reached.
    void OnLoad() override {
        Note("load");
        button->AddListener({this, &UIProbe::OnClicked});
        if (windowName == "Broken") {
            ThrowMisuse("a broken window");
        }
    }
    void OnClicked() { Note("click"); }
    void Ping(int value) { Note(fmt::format("ping{}", value)); }

    Ref<TSRButton> button;

private:
    void Note(std::string_view what) const { heard.push_back(fmt::format("{}.{}", windowName, what)); }
};

// The layouts name this type as their component and GenericWindow takes it as its view, so one
// object is both window and view.
class ProbeView : public UIProbe {};

TSR_TYPE(UIProbe, Window) {
    TSR_FIELD(button);
    TSR_METHOD(Ping);
}

TSR_TYPE(ProbeView, UIProbe) {}

// Done, Both, Stay and StayAndPass mean something to the Pooled popup and to AB alike, so they
// show whether the popup keeps a trigger or lets it through. AB and BC share B, the window carried
// over. Leaving AB and entering BC set Shared to opposite values, so its final value tells which
// came last. Ghost has no entry under windows, and Follower is reached by the condition Follow,
// with no trigger.
constexpr char kFlows[] = R"(
windows: {A: probe, B: probe, C: probe, Pooled: probe, Broken: probe, Overlay: overlay, Fading: fading}
preload: Pooled
machines:
  HelpAndTutorial:
    states:
      Overlay: {movies: Overlay}
  Popups:
    states:
      Pooled:
        movies: Pooled
        openedBy: Pop
        closedBy: Done
        transitions:
          - {triggers: Both, target: Empty, captureTriggers: false}
          - {triggers: Stay, target: Pooled}
          - {triggers: StayAndPass, target: Pooled, captureTriggers: false}
      Broken: {movies: Broken, openedBy: Smash, closedBy: Done}
      Fading: {movies: Fading, openedBy: FadeIn, closedBy: Done}
      Borrow: {movies: A, openedBy: Borrow, closedBy: Done}
      Follower: {}
      Empty: {transitions: {conditions: Follow, target: Follower}}
  GameScreens:
    transitions: {triggers: Wide, target: Bare, tag: wide}
    states:
      Default: {}
      AB:
        movies: [A, B]
        onEnterConditions: {Entered: true}
        onExitConditions: {Shared: false}
        transitions:
          - {triggers: [Wide, Done, Both, Stay, StayAndPass], target: BC}
          - {triggers: Guarded, conditions: Key, negativeConditions: Lock, target: Bare, modifyConditions: {Follow: true}}
          - {triggers: Self, target: AB}
      BC: {movies: [B, C], enableTransitions: {wide: false}, onEnterConditions: {Shared: true}}
      Bare: {onEnterConditions: {BareEntered: true}}
      Haunted: {movies: [Ghost, C]}
)";

class UIMachines : public testing::Test {
protected:
    void Start(std::string_view state) {
        ui.GoTo("GameScreens", state);
        heard.clear();
    }

    TestUI ui{{{"flows/test.yaml", kFlows},
               {"ui/probe.yaml", "component: ProbeView\nchildren: [{name: button, use: shared/button, width: 300}]"},
               {"ui/overlay.yaml", "component: Window\nfields: {isInvisible: true, InputOnScreenAllowed: true}"},
               {"ui/fading.yaml",
                "component: Window\nchildren: [{name: scrim, anchor: fill, box: scrim}]\n"
                "initial: AnimIn\nstates: {AnimIn: {duration: 0.3, keep: true, scrim: fade}}"}}};
    Ref<WindowManager> windows = WindowManager::GetInstance();
};

TEST_F(UIMachines, ShowsCarriesOverAndClosesWindowsInOrder) {
    ui.GoTo("GameScreens", "AB");
    // The last window of the list opens first, so that the first one, A, ends up on top.
    EXPECT_EQ(Heard(), "B.enter A.enter B.load A.load");
    EXPECT_TRUE(ui.Find("A")->IsTop());
    EXPECT_TRUE(UIManager::GetCondition("Entered"));
    const Ref<Window> a = ui.Find("A"), b = ui.Find("B");

    ui.Trigger("Done");
    // The kept B hears that it stays before C enters, and A leaves after both have entered. C
    // loads last; B is already loaded and does not load again.
    EXPECT_EQ(Heard(), "B.stay C.enter B.reenter A.exit A.release C.load");
    EXPECT_FALSE(a);
    EXPECT_EQ(windows->GetCurrentWindow(), b.Get());
    EXPECT_FALSE(UIManager::GetCondition("Shared")) << "The exit conditions come last.";

    ui.GoTo("GameScreens", "BC");
    EXPECT_EQ(Heard(), "C.stay B.stay C.reenter B.reenter");
    EXPECT_EQ(UIProbe::FrontEnd(), b.Get());
    ui.GoTo("GameScreens", "Bare");
    EXPECT_FALSE(UIManager::GetCondition("BareEntered"));
    EXPECT_EQ(UIProbe::FrontEnd(), nullptr);
}

TEST_F(UIMachines, ChoosesTransitionsByTheirRules) {
    const struct {
        const char *why, *from, *trigger;
        bool key, lock;
        const char* to;
        // True where no transition may take the trigger, so that it is reported as failed. A
        // transition from a state to itself counts as taken.
        bool untaken;
    } cases[] = {
        {"machine-wide wins", "AB", "Wide", false, false, "Bare", false},
        {"tag switched off", "BC", "Wide", false, false, "BC", true},
        {"case counts", "AB", "done", false, false, "AB", true},
        {"to itself is taken and changes nothing", "AB", "Self", false, false, "AB", false},
        {"condition unmet", "AB", "Guarded", false, false, "AB", true},
        {"negative condition", "AB", "Guarded", true, true, "AB", true},
        {"conditions met", "AB", "Guarded", true, false, "Bare", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Start(c.from);
        // Built for the rows that expect it and alive until the row ends, so it covers the Step in
        // which the trigger is handled.
        std::optional<ExpectUntakenTrigger> untaken;
        if (c.untaken) {
            untaken.emplace(c.trigger);
        }
        UIManager::GetInstance()->lastFailedTrigger.clear();
        UIManager::SetCondition("Key", c.key);
        UIManager::SetCondition("Lock", c.lock);
        EXPECT_FALSE(UIManager::HasPendingTransitions());
        UIManager::TriggerTransition(c.trigger);
        ui.Step();
        EXPECT_EQ(ui.State("GameScreens"), c.to);
        EXPECT_EQ(UIManager::GetInstance()->lastFailedTrigger, c.untaken ? c.trigger : "");
        if (std::string_view(c.from) == c.to) {
            EXPECT_EQ(Heard(), "") << "Nothing reopens.";
        }
    }
    // The last row takes Guarded, whose modifyConditions sets Follow, and Popups leaves Empty for
    // Follower within that one Step.
    EXPECT_EQ(ui.State("Popups"), "Follower") << "Another machine follows a changed condition in the same frame.";
}

TEST_F(UIMachines, ATriggerToTheActiveStateIsTakenOnlyWhenItsTransitionWouldFire) {
    Start("AB");
    const StateMachine& screens = Deref(Deref(UIManager::GetInstance()->GetStack()).FindMachine("GameScreens"));
    EXPECT_TRUE(screens.IsTriggerToActiveState("Self"));
    // The two questions differ: Self does lead to the active state AB, yet CheckTrigger is
    // expected to answer false, since taking it moves the machine nowhere.
    EXPECT_FALSE(screens.CheckTrigger("Self"));
    EXPECT_FALSE(screens.IsTriggerToActiveState("Done")) << "It leads elsewhere.";
    EXPECT_FALSE(screens.IsTriggerToActiveState("Nothing"));
    EXPECT_FALSE(screens.IsTriggerToActiveState(""));

    ui.GoTo("GameScreens", "BC");
    EXPECT_FALSE(screens.IsTriggerToActiveState("Self")) << "Only the active state's own transitions count.";
    ui.GoTo("GameScreens", "Bare");
    EXPECT_TRUE(screens.IsTriggerToActiveState("Wide")) << "A machine-wide transition counts too.";
    UIManager::GetInstance()->lastFailedTrigger.clear();
    ui.Trigger("Wide");
    EXPECT_EQ(ui.State("GameScreens"), "Bare");
    EXPECT_EQ(UIManager::GetInstance()->lastFailedTrigger, "");
}

TEST_F(UIMachines, AMachineThatStaysWhereItIsKeepsTheTriggerFromTheMachinesBelowUnlessItPassesItOn) {
    Start("AB");
    ui.Trigger("Pop");
    // AB has a transition of its own for Stay, so it is the popup's capture that holds the screen
    // where it is.
    ui.Trigger("Stay");
    EXPECT_EQ(ui.State("Popups"), "Pooled");
    EXPECT_EQ(ui.State("GameScreens"), "AB") << "The screen below does not hear what the popup took.";
    ui.Trigger("StayAndPass");
    EXPECT_EQ(ui.State("Popups"), "Pooled");
    EXPECT_EQ(ui.State("GameScreens"), "BC");
}

TEST_F(UIMachines, EveryFramesPassLooksAtTheMachinesOwnConditions) {
    Start("AB");
    ui.Settle();
    // Set on the machine itself, not through UIManager, and with no trigger: the machine has to
    // notice it in its regular pass.
    Deref(Deref(UIManager::GetInstance()->GetStack()).FindMachine("Popups")).SetCondition("Follow", true);
    ui.Step();
    EXPECT_EQ(ui.State("Popups"), "Follower");
}

TEST_F(UIMachines, APopupCapturesSharedTriggersAndInput) {
    Start("AB");
    ui.GoTo("HelpAndTutorial", "Overlay");
    // The overlay lies above the screen but is invisible and lets input through, so A still counts
    // as active.
    EXPECT_TRUE(UIManager::CanStateMachineReceiveInput("GameScreens"));
    EXPECT_TRUE(UIManager::IsWindowActiveForPurchases(ui.Find("A")));

    ui.Trigger("Pop");
    EXPECT_FALSE(UIManager::CanStateMachineReceiveInput("GameScreens"));
    EXPECT_FALSE(UIManager::IsWindowActiveForPurchases(ui.Find("A")));
    ui.Trigger("Done");
    EXPECT_EQ(ui.State("Popups") + ui.State("GameScreens"), "EmptyAB");

    ui.Trigger("Pop");
    ui.Trigger("Both");
    // Done was captured by the popup, but Both is marked captureTriggers: false, so one trigger
    // closes the popup and moves the screen to BC.
    EXPECT_EQ(ui.State("Popups") + ui.State("GameScreens"), "EmptyBC");

    ui.Trigger("Pop");
    UIManager::EmptyOtherStates({"HelpAndTutorial"});
    ui.Settle();
    // The named machine keeps its state and the others go back to their resting one: Empty for
    // Popups, Default for GameScreens, which lists no Empty.
    EXPECT_EQ(ui.State("HelpAndTutorial") + ui.State("Popups") + ui.State("GameScreens"), "OverlayEmptyDefault");
}

// A popup's scrim starts its fade-in from nothing; a press in its first frame must not reach the screen it opens over,
// be the popup built for this showing or already loaded once.
TEST_F(UIMachines, APopupCoversItsOpenerFromTheFrameItIsShown) {
    Start("AB");
    const Vec2 point = ui.WorldRect("A/button").Center();
    const Ref<TSRButton> button = CheckedCast<UIProbe>(ui.Find("A")).button;
    for (int showing = 0; showing < 2; ++showing) {
        UIManager::TriggerTransition("FadeIn");
        // Steps until the popup is first found, ten times at most, so that the press below comes
        // before any further frame.
        for (int frame = 0; frame < 10 && !ui.Find("Fading"); ++frame) {
            ui.Step();
        }
        ASSERT_TRUE(ui.Find("Fading")) << showing;
        ui.Press(point);
        EXPECT_NE(button->CurrentState(), SelectionState::Pressed) << showing;
        ui.Release(point);
        EXPECT_EQ(Heard(), "") << showing;
        // The cover belongs to the first moments of the fade; three steps later it must be off
        // again.
        ui.Step(3);
        EXPECT_FALSE(ui.Find("Fading")->GetComponent<CanvasGroup>()->coversWhileFaded) << showing;
        ui.Trigger("Done");
        ui.Tap(point);
        EXPECT_EQ(Heard(), "A.click") << "Once the popup has gone, its opener takes taps again.";
    }
}

// A popup's state that shows a window of the screen below takes it into its own layer. When either of them leaves,
// the window stays with the other one, in that one's layer and at its place: the screen is never left showing nothing.
TEST_F(UIMachines, AWindowThatTwoMachinesShowStaysWithTheOneThatRemains) {
    // The transform that holds a machine's windows; comparing it with a window's parent tells
    // whose layer the window is in.
    const auto layerOf = [](std::string_view machine) {
        return &Deref(Deref(UIManager::GetInstance()->GetStack()).FindMachine(machine))
                    .GetStateMachineContainer()
                    ->GetTransform();
    };
    Start("AB");
    const Ref<Window> a = ui.Find("A");
    const Vec2 point = ui.WorldRect("A/button").Center();
    ui.Trigger("Borrow");
    ASSERT_EQ(ui.State("Popups"), "Borrow");
    EXPECT_EQ(ui.Find("A"), a.Get());
    EXPECT_EQ(a->GetTransform().Parent(), layerOf("Popups"));

    ui.Trigger("Done");
    EXPECT_EQ(ui.State("Popups") + ui.State("GameScreens"), "EmptyAB");
    ASSERT_TRUE(a) << "The screen below still shows it.";
    EXPECT_EQ(a->GetTransform().Parent(), layerOf("GameScreens"));
    EXPECT_GT(a->GetTransform().SiblingIndex(), ui.Find("B")->GetTransform().SiblingIndex()) << "A is the head.";
    EXPECT_EQ(windows->GetCurrentWindow(), a.Get());
    heard.clear();
    ui.Tap(point);
    EXPECT_EQ(Heard(), "A.click");

    // Now the other way round: the screen leaves first, and the popup's Done is what closes the
    // window.
    ui.Trigger("Borrow");
    ui.GoTo("GameScreens", "Bare");
    ASSERT_TRUE(a) << "The popup still shows it.";
    EXPECT_EQ(a->GetTransform().Parent(), layerOf("Popups"));
    ui.Trigger("Done");
    EXPECT_FALSE(a) << "Once no state shows it, it closes.";
}

TEST_F(UIMachines, AnnouncesAPassAndSurvivesErrors) {
    // A listener notes its word before it throws, so the log shows that it ran, and the entries
    // after it show that the throw did not stop the pass.
    const auto listen = [](const char* eventId, const char* word) {
        EventDispatcher::Subscribe(eventId, [word](EventArgs) {
            heard.emplace_back(word);
            ThrowMisuse("a broken listener");
        });
    };
    listen(UIManager::kTriggerFailedToFireTransitionEventId, "failed");
    listen(UIManager::kUITriggersConsumedEventId, "consumed");
    listen("SCRIPT_OnEnteredUIState", "entered");
    const ExpectError listener("a broken listener"), window("a broken window"), ghost("Window Ghost not found.");
    const ExpectUntakenTrigger untaken("Nothing");

    UIManager::TriggerTransition("Nothing");
    ui.Trigger("Smash");
    // The word failed belongs to the trigger Nothing. Smash opens Broken, and consumed and entered
    // still come after its load, although that load threw.
    EXPECT_EQ(Heard(), "failed Broken.enter Broken.load consumed entered");
    UIManager::GoToState("NoSuchMachine", "AB");
    ui.GoTo("Popups", "NoSuchState");
    EXPECT_EQ(ui.State("Popups"), "Broken");
    ui.Trigger("Done");
    ui.GoTo("GameScreens", "Haunted");
    // Ghost heads the list and would have been on top; without it C still opens and takes that
    // place.
    EXPECT_TRUE(ui.Find("C")->IsTop());
}

TEST_F(UIMachines, RetriesALoadFiveTimesBehindTheBlocker) {
    // Six failures are one first attempt and five retries. B is opened first and uses them all up,
    // so it is given up, and A then loads from the same layout.
    Content::InjectFailure("ui/probe", "disk on fire", 6);
    const ExpectError cause("disk on fire"), attempts("Failed to ShowWindow attempt"),
        last("Window B not loaded correctly.");
    UIManager::GoToState("GameScreens", "AB");
    ui.Step();
    EXPECT_TRUE(windows->IsShowingUIBlocker());
    ui.Settle();
    EXPECT_EQ(attempts.Count(), 6);
    EXPECT_EQ(Heard(), "A.enter A.load");
    EXPECT_FALSE(windows->IsShowingUIBlocker());
}

TEST_F(UIMachines, APooledWindowLeavesNothingBehindInAHundredShowings) {
    int sounds = 0;
    TSRButton::SetSoundPlayer(
        [&](auto, auto, auto, UIAudioData::Action action) { sounds += action == UIAudioData::Action::Click; });
    // Asked for before its turn to be preloaded: the one built for this showing is the one that the pool keeps.
    windows->StartLoading();
    ui.Trigger("Pop");
    const Ref<Window> first = ui.Find("Pooled");
    ASSERT_TRUE(first);
    ui.Trigger("Done");
    // The game's own windows to preload come one a frame.
    UIManager::SetCondition("GameLoaded", true);
    ui.RunFor(1);

    ui.Trigger("Pop");
    EXPECT_EQ(ui.Find("Pooled"), first.Get());
    // Counted once the window has been opened a second time, so what its first showing builds is
    // included. Inactive objects count too, since leftovers could be hidden ones.
    const size_t objects = FindAllInScene<Component>(Inactive::Include).size();
    for (int showing = 0; showing < 100; ++showing) {
        ui.Trigger("Done");
        heard.clear();
        ui.Trigger("Pop");
    }
    EXPECT_EQ(ui.Find("Pooled"), first.Get());
    EXPECT_EQ(FindAllInScene<Component>(Inactive::Include).size(), objects);
    ui.Click("button");
    // OnLoad adds a listener at each showing. If the old ones stayed behind, this one click would
    // be noted and sounded about a hundred times.
    EXPECT_EQ(Heard(), "Pooled.enter Pooled.load Pooled.click");
    EXPECT_EQ(sounds, 1);
}

// The first screen does not wait for the windows to preload: they are built once the game has loaded and no screen is
// changing.
TEST_F(UIMachines, PreloadsOnceTheGameHasLoadedAndTheScreensHaveSettled) {
    // Searches inactive objects too, because a preloaded window waits hidden, and drops the probes
    // of the open screen by name.
    const auto pooled = [] {
        std::vector<UIProbe*> found = FindAllInScene<UIProbe>(Inactive::Include);
        std::erase_if(found, [](const UIProbe* probe) { return probe->windowName != "Pooled"; });
        return found;
    };
    windows->StartLoading();
    ui.RunFor(1);
    EXPECT_TRUE(pooled().empty());

    UIManager::SetCondition("GameLoaded", true);
    Start("AB");
    ui.RunFor(1);
    ASSERT_EQ(pooled().size(), 1U);
    const Ref<Window> preloaded = pooled().front();
    EXPECT_FALSE(preloaded->Object().ActiveInHierarchy());
    EXPECT_TRUE(windows->IsPreloadedWindow(preloaded));
    EXPECT_TRUE(windows->IsLoaded());

    ui.Trigger("Pop");
    EXPECT_EQ(ui.Find("Pooled"), preloaded.Get());
    // Start emptied the log before the preload ran, so preloading itself noted nothing: the window
    // enters and loads at its first showing.
    EXPECT_EQ(Heard(), "Pooled.enter Pooled.load");
}

TEST_F(UIMachines, DeliversEventsByMethodName) {
    Start("AB");
    EXPECT_TRUE(UIManager::BroadcastEventTo("A", "Ping", {1}));
    // An empty name addresses the open windows together, and B hears it before A.
    EXPECT_TRUE(UIManager::BroadcastEventTo("", "Ping", {2}));
    EXPECT_FALSE(UIManager::BroadcastEventTo("C", "Ping", {3}));
    EXPECT_FALSE(UIManager::BroadcastEventTo("A", "Pong"));
    // A string cannot fill the int that Ping takes, so the call is refused with an error that
    // names the method, and no ping is noted.
    const ExpectError mismatch("Ping");
    EXPECT_FALSE(UIManager::BroadcastEventTo("A", "Ping", {"four"}));
    EXPECT_EQ(Heard(), "A.ping1 B.ping2 A.ping2");
}

TEST_F(UIMachines, TheWhitelistSwitchesOffOtherButtonsAndRestoresThem) {
    Start("AB");
    EventDispatcher::Subscribe("SCRIPT_OnButtonClicked", [](EventArgs) { heard.emplace_back("reported"); });
    TSRButton& front = *As<UIProbe>(ui.Find("A"))->button;
    TSRButton& back = *As<UIProbe>(ui.Find("B"))->button;
    // Off before the whitelist begins, so clearing the list has to bring back this earlier value
    // rather than switch every button on.
    back.SetInteractable(false);

    // Listing an object does not cover what lies under it: with the root alone on the list, A's
    // button stays off.
    UIManager::AddToInputWhitelist(&ui.Root().Object());
    ui.Click("A/button");
    EXPECT_EQ(Heard(), "");
    UIManager::AddToInputWhitelist(&front.Object());
    ui.Click("A/button");
    EXPECT_EQ(Heard(), "A.click reported");
    UIManager::ClearInputWhitelist();
    EXPECT_FALSE(back.Interactable());
}

TEST_F(UIMachines, RestartsOnlyOffTheBoardUnlessForced) {
    // GameLoaded turning false is the sign of a restart. At the board an unforced call is ignored
    // and a forced one goes through; off the board no force is needed.
    for (const auto& [atBoard, forced, stillLoaded] :
         {std::tuple(true, false, true), {true, true, false}, {false, false, false}}) {
        UIManager::SetCondition("GameLoaded", true);
        UIManager::SetCondition("AtGameBoard", atBoard);
        UIManager::TriggerRestart(forced);
        EXPECT_EQ(UIManager::GetCondition("GameLoaded"), stillLoaded);
    }
}

TEST_F(UIMachines, AnImageWaitsForOneTextureNameAtATime) {
    EXPECT_FALSE(UIManager::GetTextureReplacement("first").IsSet());
    EXPECT_EQ(UIManager::GetTextureReplacement("first").Key(), "art/transparent");
    Image& image = ui.Add<Image>("icon", {100, 100});
    UIManager::WaitForTexture("first", &image);
    // The second wait replaces the first, so news of the first name no longer touches the image.
    // An empty replacement hides the image, and one that is set brings it back.
    UIManager::WaitForTexture("second", &image);
    UIManager::UpdateTextureReplacement("first", {});
    EXPECT_TRUE(image.Object().ActiveSelf());
    UIManager::UpdateTextureReplacement("second", {});
    EXPECT_FALSE(image.Object().ActiveSelf());
    UIManager::UpdateTextureReplacement("second", SpriteReference("art/icons/star"));
    EXPECT_TRUE(image.Object().ActiveSelf());
}

TEST_F(UIMachines, TheCanvasFollowsTheShapeOfTheScreen) {
    // 540 by 1200 is a ratio of 0.45, and the canvas matches the width. 768 by 1024 is 0.75, and
    // it matches the height and shows the pillarbox background.
    for (const auto& [size, match] : {std::pair(Vec2(540, 1200), 0.0f), {Vec2(768, 1024), 1.0f}}) {
        Camera::Main().SetScreenSize(size);
        ui.Step();
        EXPECT_EQ(windows->GetComponent<CanvasScaler>()->matchWidthOrHeight, match);
        EXPECT_EQ(windows->GetTransform().Find("pillarboxBackground")->Object().ActiveSelf(), match == 1);
    }
}

}  // namespace
}  // namespace tsr
