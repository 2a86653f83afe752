/*
 * Spawns small screens from template text through the pool and drives their nodes by label, frame
 * and fill. The Clips fixture holds one such screen, whose fields are filled from the nodes of the
 * same name, and notes the key of each sprite asked for instead of loading it. Tests move time on
 * with RunFor, so the durations written in the template decide which events have come due at a
 * check. Pooling matters as well: a released screen comes back as the same object and must not
 * carry over its old listeners or label.
 */
#include <gtest/gtest.h>

#include "core/clips/simple_animator.h"
#include "core/clips/simple_scene_object_toggle.h"
#include "core/clips/sprite_references.h"
#include "core/clips/sprite_swapper_event.h"
#include "core/controls/tsr_button.h"
#include "core/pools/template_pool.h"
#include "core/routines/mec_utility.h"
#include "core/values/current_window_mode.h"
#include "engine/animation/animator.h"
#include "engine/reflect/describe.h"
#include "engine/templates/templates.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/input/event_system.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"

namespace tsr {

// A screen as the game writes them: fields, and nothing to connect them.
struct ClipTestScreen : Component {
    // These names must match the node names in kScreen, since no code here assigns them.
    Ref<SimpleAnimator> badge;
    Ref<SimpleAnimator> bar;
    Ref<SimpleSceneObjectToggle> tabs;
    int calls = 0;

    void Note() { ++calls; }
    // Worth 100 for the right sender, so a single total tells these calls from those of Note.
    void NoteSender(SimpleAnimator& sender) { calls += &sender == badge ? 100 : 0; }
};

// Note is registered so that a state's callback can find it by its name as text; NoteSender is
// only ever passed as a pointer.
TSR_TYPE(ClipTestScreen, Component) {
    TSR_FIELD(badge);
    TSR_FIELD(bar);
    TSR_FIELD(tabs);
    TSR_METHOD(Note);
}

// A popup as the game writes them: a panel that comes in and goes out, and a button on it.
struct GoingOutTestScreen : Component {
    Ref<SimpleAnimator> panel;
    Ref<TSRButton> btnDone;
};

TSR_TYPE(GoingOutTestScreen, Component) {
    TSR_FIELD(panel);
    TSR_FIELD(btnDone);
}

namespace {

// The order of the states gives their frames, counted from 0: locked, "2", AnimIn, AnimOut.
constexpr std::string_view kScreen = R"(
component: ClipTestScreen
children:
  - name: badge
    children: [{name: lock, active: false}, {name: image}, {name: slider}]
    states:
      locked: {show: [lock]}
      "2": {}
      AnimIn: {duration: 1}
      AnimOut: {duration: 1, trigger: Leave}
  - {name: bar, box: {color: gold, fill: {method: horizontal, amount: 0}}}
  - {name: tabs, children: [{name: left}, {name: right}]}
)";

struct Clips : testing::Test {
    Clips() {
        // Runs after the members below are built, so sprites asked for while the screen spawns are
        // not noted.
        SpriteReferences::SetLoader([this](Image&, const AssetReference& sprite) { shown = sprite.Key(); });
    }
    bool LockShows() const { return badge.GetTransform().Find("lock")->Object().ActiveSelf(); }
    // Slightly longer than the one-second clips, so that events near their end are reached too.
    void PlayThrough(std::string_view label) {
        badge.GotoAndPlayByLabel(label);
        engine.RunFor(1.1f);
    }

    // Members are built in this order, and each from the prototype on needs an earlier one: the
    // prototype a running engine, the screen its prototype, the badge its screen.
    std::string shown;
    TestEngine engine;
    SceneObject& prototype = Templates::FromText(kScreen);
    ClipTestScreen& screen = *TemplatePool::Spawn(prototype, nullptr).GetComponent<ClipTestScreen>();
    SimpleAnimator& badge = *screen.badge;
};

TEST_F(Clips, ANodesStatesAreItsLabelsAndFrames) {
    EXPECT_EQ(badge.GetTotalFrames(), 4);
    // The children called image and slider are bare nodes without such components, so the fields
    // of those names stay empty.
    EXPECT_FALSE(badge.image || badge.slider);
    EXPECT_TRUE(badge.GotoAndStopByLabel("locked"));
    // An unknown label is refused and the state stays as it was, hence the lock still showing at
    // frame 0.
    EXPECT_FALSE(badge.GotoAndPlayByLabel("unknown"));
    EXPECT_TRUE(LockShows());
    EXPECT_EQ(badge.GetCurrentFrame(), 0);
    // The 2 leads to the state labelled "2", although frame 2, counted from 0, is AnimIn.
    EXPECT_TRUE(badge.GotoAndStop(2));
    EXPECT_FALSE(badge.GotoAndPlayIfNewer(2));
    EXPECT_EQ(badge.GetCurrentLabel(), "2");
    EXPECT_FALSE(LockShows());

    badge.Object().SetActive(false);
    badge.GotoAndStopByLabel("locked");
    // A state chosen while the object is inactive is kept and takes effect once the object is
    // active again.
    EXPECT_FALSE(LockShows());
    badge.Object().SetActive(true);
    EXPECT_TRUE(LockShows());

    screen.tabs->GotoAndStop(1);
    // An unknown label leaves the second child chosen.
    screen.tabs->GotoAndStopByLabel("unknown");
    EXPECT_FALSE(screen.tabs->GetTransform().Child(0).Object().ActiveSelf());
    EXPECT_TRUE(screen.tabs->GetTransform().Child(1).Object().ActiveSelf());
}

TEST_F(Clips, AStateMaySampleAClipOrFireATriggerAndCallsBack) {
    // This state borrows the look of "locked" but keeps its own label.
    badge.animStates.push_back({.id = "still", .animationClip = "locked", .callback = {"Note"}});
    badge.animStates.push_back({.id = "go", .animationTrigger = "Leave"});
    badge.GotoAndPlayByLabel("still");
    EXPECT_TRUE(LockShows());
    EXPECT_EQ(badge.GetCurrentLabel(), "still");
    EXPECT_EQ(screen.calls, 1);

    // The trigger belongs to AnimOut, so that becomes the current label. At speed 2 its one second
    // takes half, so it is still running after 0.4 and done by 0.6.
    badge.GotoAndPlayByLabel("go", 2);
    EXPECT_EQ(badge.GetCurrentLabel(), "AnimOut");
    const RoutineHandle done = MecUtility::DoActionWhenDone(badge.animator, nullptr);
    engine.RunFor(0.4f);
    EXPECT_TRUE(done.IsRunning());
    engine.RunFor(0.2f);
    EXPECT_TRUE(done.IsDone());
}

TEST_F(Clips, ShowAFillOnAGraphicASliderAndAMovingObject) {
    SimpleAnimator& bar = *screen.bar;
    // A float is a fill and not a frame. Setting the same fill again changes nothing and returns
    // false.
    EXPECT_TRUE(bar.GotoAndStop(0.5f));
    EXPECT_FALSE(bar.GotoAndStop(0.5f));
    EXPECT_EQ(bar.GetComponent<FilledGraphic>()->FillAmount(), 0.5f);

    bar.image = &engine.Spawn<Image>();
    bar.fullBarSpriteRef = AssetReferenceOf<Sprite>("full");
    bar.notFullBarSpriteRef = AssetReferenceOf<Sprite>("part");
    bar.useSlider = bar.invers = true;
    bar.slider = &engine.Spawn<Slider>();
    bar.sliderEdgeImage = &SceneObject::Create("edge");
    bar.objectToMove = &SceneObject::Create("marker").GetTransform();
    bar.objectToMove->SetSizeDelta({200, 10});
    bar.direction = SimpleAnimator::Direction::Left;
    // The marker is 200 wide and moves left by the missing share: a fill of 0.94 puts it at -12.
    // The full sprite is for exactly 1, and the edge shows only below 0.95.
    const struct {
        float fill;
        const char* sprite;
        bool edge;
        float x;
    } cases[] = {
        {1, "full", false, 0}, {0.99f, "part", false, -2}, {0.94f, "part", true, -12}, {0.95f, "part", false, -10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        bar.GotoAndStop(c.fill);
        EXPECT_EQ(shown, c.sprite);
        EXPECT_EQ(bar.slider->Value(), c.fill);
        EXPECT_EQ(bar.sliderEdgeImage->ActiveSelf(), c.edge);
        EXPECT_NEAR(bar.objectToMove->LocalPosition().x, c.x, 1e-3);
    }
}

TEST_F(Clips, HoldTenCallbacksEachAndCallTheEleventhAtOnce) {
    // A clip holds ten callbacks, and the eleventh is called right away, which gives the 1 checked
    // at 0.8 seconds, before the others are due.
    for (int i = 0; i < 11; ++i) {
        badge.AddAnimationEvent("AnimIn", {&screen, &ClipTestScreen::Note}, 0.9f);
    }
    badge.AddAnimationEvent("AnimOut", {&screen, &ClipTestScreen::NoteSender}, 0.5f);
    {
        // Kept in its own block so that it covers this one call.
        const ExpectError unknown("An event waits on the clip \"unknown\"");
        badge.AddAnimationEvent("unknown", [] { ADD_FAILURE(); }, 0);
    }
    // Takes away one of the ten equal entries and not all of them, so nine more calls at 0.9
    // seconds bring the total to 10.
    badge.RemoveEventListener("AnimIn", {&screen, &ClipTestScreen::Note});
    badge.GotoAndPlayByLabel("AnimIn");
    engine.RunFor(0.8f);
    EXPECT_EQ(screen.calls, 1);
    engine.RunFor(0.2f);
    EXPECT_EQ(screen.calls, 10);

    badge.RemoveAllEventListeners("AnimIn");
    PlayThrough("AnimIn");
    PlayThrough("AnimOut");
    // AnimIn adds nothing after its listeners are gone; the 100 comes from NoteSender on AnimOut.
    EXPECT_EQ(screen.calls, 110);
}

TEST_F(Clips, AReusedInstanceCallsOnlyItsNewOwner) {
    std::string log;
    badge.AddAnimationEvent("AnimOut", [&] { log += "old"; }, 0.9f);
    badge.GotoAndPlayByLabel("locked");
    // Giving the screen back must drop the old listener and the label. The test only means
    // something if the pool then hands out the same object, which the next line makes sure of.
    TemplatePool::TryRelease(&screen);
    ASSERT_EQ(&TemplatePool::Spawn(prototype, nullptr), &screen.Object());
    EXPECT_EQ(badge.Label(), "");
    badge.AddAnimationEvent("AnimOut", [&](SimpleAnimator&) { log += "new"; }, 0.9f);
    PlayThrough("AnimOut");
    EXPECT_EQ(log, "new");
}

TEST_F(Clips, ASwapperFollowsTheOrientationWhileEnabledAndSwapsByIndex) {
    // Created inactive so that its fields are filled in before it is first enabled.
    SpriteSwapperEvent& swapper = SceneObject::CreateInactive("swapper").AddComponent<SpriteSwapperEvent>();
    using SpriteRef = AssetReferenceOf<Sprite>;
    swapper.image = &engine.Spawn<Image>();
    swapper.portrait = SpriteRef("tall");
    swapper.landscape = SpriteRef("wide");
    swapper.sprites = {SpriteRef("a"), SpriteRef("b")};
    swapper.materials = {std::make_shared<Material>()};
    const MaterialPtr own = swapper.image->material = std::make_shared<Material>();
    swapper.Object().SetActive(true);
    engine.Step();
    EXPECT_EQ(shown, "tall");
    CurrentWindowMode().SetValue(WindowMode::Landscape);
    // The swapper is off when portrait returns, so "wide", from the change while it was on, stays.
    swapper.SetEnabled(false);
    CurrentWindowMode().SetValue(WindowMode::Portrait);
    EXPECT_EQ(shown, "wide");

    swapper.SwapToSpriteWithMaterial(0);
    EXPECT_EQ(swapper.image->material, swapper.materials[0]);
    // There are two sprites but one material, so index 1 falls back to the material the image had
    // at the start.
    swapper.SwapToSpriteWithMaterial(1);
    EXPECT_EQ(swapper.image->material, own);
    EXPECT_EQ(shown, "b");
}

// A button under a node sent out with its closing clip, "AnimOut" or "Close", takes no press from then on, and takes
// them again once the node has been shown again.
TEST(ClipsGoingOut, AButtonUnderANodeThatGoesOutTakesNoSecondPress) {
    TestEngine engine;
    SceneObject& prototype = Templates::FromText(R"(
component: GoingOutTestScreen
children:
  - name: panel
    states:
      Open: {duration: 0.5}
      Close: {duration: 0.5}
      AnimIn: {duration: 0.5}
      AnimOut: {duration: 0.5}
    children: [{name: btnDone, button: true}]
)");
    GoingOutTestScreen& screen = *TemplatePool::Spawn(prototype, nullptr).GetComponent<GoingOutTestScreen>();
    for (const auto& [in, out] : {std::pair("AnimIn", "AnimOut"), {"Open", "Close"}}) {
        SCOPED_TRACE(out);
        int presses = 0;
        // The press itself sends the panel out, so the second click comes while the closing clip
        // has only begun, and the third 0.2 seconds into its 0.5.
        screen.btnDone->AddListener([&] {
            ++presses;
            screen.panel->GotoAndPlayByLabel(out);
        });
        screen.panel->GotoAndPlayByLabel(in);
        EventSystem::SimulateClick(screen.btnDone->Object());
        EventSystem::SimulateClick(screen.btnDone->Object());
        engine.RunFor(0.2f);
        EventSystem::SimulateClick(screen.btnDone->Object());
        EXPECT_EQ(presses, 1);
        // Asked of the button, although it is the panel above it that plays the closing clip.
        EXPECT_TRUE(SimpleAnimator::IsGoingOut(screen.btnDone->Object()));
        // The opening clip lifts the block as soon as it is played, with no time run in between.
        screen.panel->GotoAndPlayByLabel(in);
        EXPECT_FALSE(SimpleAnimator::IsGoingOut(screen.btnDone->Object()));
        EventSystem::SimulateClick(screen.btnDone->Object());
        EXPECT_EQ(presses, 2) << "shown again";
        // The listener refers to presses, which ends with this round, so it must not outlive it.
        screen.btnDone->RemoveAllListeners();
    }
}

}  // namespace
}  // namespace tsr
