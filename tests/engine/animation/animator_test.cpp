/*
 * Builds a small card from template text, plays its animator and checks what the states and clips
 * leave on the title and badge. Play changes the pose at once, while triggers and parameters wait
 * for Settle or a step. Time moves through Engine::Step or the test engine's Step and RunFor, and
 * clip events are delivered as it passes. The card's listener is called by method name and appends
 * to one string, so a test can compare both which events fired and their order.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/reflect/describe.h"
#include "engine/scene/name_hash.h"
#include "engine/templates/templates.h"
#include "engine/templates/theme.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/label.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"

namespace tsr {

// Writes down the events that reach it.
struct ClipListener : Component {
    void A() { heard += 'A'; }
    void B() { heard += 'B'; }
    // Runs in the middle of a clip and changes the state under the animator that is still
    // delivering the event.
    void Leave() { GetComponent<Animator>()->Play("warning"); }
    // Destroys the listener and its animator along with the object while the event is still being
    // delivered, so nothing on the card may be touched afterwards.
    void Vanish() { DestroyImmediate(&Object()); }

    std::string heard;
};

// The template finds the component by this name, and clip events find the methods by theirs: {0.5:
// B} ends in a call to B().
TSR_TYPE(ClipListener, Component) {
    TSR_METHOD(A);
    TSR_METHOD(B);
    TSR_METHOD(Leave);
    TSR_METHOD(Vanish);
}

namespace {

// The repeat makes two states of "{n}Stack", 1Stack and 2Stack, with n as the badge's scale. Left
// plays the clip of AnimOut under a state name of its own and then goes on to warning, so events
// set on the clip "AnimOut" are heard through Left too.
constexpr std::string_view kCard = R"(
component: ClipListener
column: 10
children:
  - {name: title, text: Plain}
  - {name: badge, active: false, size: 40, states: {lit: {.: {rotation: 45}}}}
states:
  warning: {title: {tint: danger, text: Careful}, trigger: Warn}
  "{n}Stack": {repeat: [1, 2], badge: {active: true, scale: $n, state: lit}}
  AnimOut: {duration: 1, keep: true, title: {alpha: [1, 0], x: [0, 100], ease: linear}, events: {0: A}}
  Left: {like: AnimOut, clip: AnimOut, next: warning}
  spin: {duration: 1, loop: true, title: spin, events: {0.5: B}}
  wide: {when: Landscape, title: {text: Wide}}
  tall: {when: not Landscape, title: {text: Tall}}
)";

class AnimatorTest : public testing::Test {
protected:
    float Alpha() const { return title.GetComponent<CanvasGroup>()->alpha; }

    // Members are built in this order: the engine must be up before the template is read, and the
    // references below point into the card, so they are dead once a test destroys it.
    TestEngine engine;
    SceneObject& prototype = Templates::FromText(kCard);
    SceneObject& card = Instantiate(prototype);
    Animator& animator = *card.GetComponent<Animator>();
    Label& title = *card.GetComponentInChildren<Label>();
    Transform& badge = *card.GetTransform().Find("badge");
    std::string& heard = card.GetComponent<ClipListener>()->heard;
};

TEST_F(AnimatorTest, AStateShowsAtOnceAndUndoesItsSibling) {
    EXPECT_TRUE(animator.Play("warning"));
    EXPECT_EQ(title.Text(), "Careful");
    EXPECT_EQ(title.GetColor(), Theme::GetColor("danger"));

    // The repeat stops at 2, so there is no 3Stack: Play reports false and leaves the current
    // state alone.
    EXPECT_FALSE(animator.Play("3Stack"));
    EXPECT_EQ(animator.CurrentClip()->name, "warning");

    animator.Play("2Stack");
    // Entering 2Stack takes back what warning set, though 2Stack itself says nothing about the
    // title.
    EXPECT_EQ(title.Text(), "Plain");
    EXPECT_EQ(title.GetColor(), Theme::GetColor("text"));
    EXPECT_TRUE(badge.Object().ActiveSelf());
    EXPECT_EQ(badge.LocalScale().y, 2);
    // The 45 degrees come from the badge's own state "lit", which 2Stack switches on.
    EXPECT_EQ(badge.LocalRotation(), 45);

    animator.Rebind();
    EXPECT_FALSE(badge.Object().ActiveSelf());
    EXPECT_EQ(badge.LocalScale().y, 1);
    EXPECT_EQ(badge.LocalRotation(), 0);
}

TEST_F(AnimatorTest, AClipPlaysOverAKeptPoseAndBesideTheLayout) {
    animator.Play("warning");
    engine.Step();
    // Read after a step, so that the layout has placed the title; the clip's x is an offset on top
    // of this position.
    const float restX = title.GetTransform().Position().x;

    animator.Play("AnimOut");
    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(Alpha(), 0.75f);
    // A quarter of the way from 0 to 100 is 25, as alpha is a quarter of the way from 1 to 0.
    EXPECT_FLOAT_EQ(title.GetTransform().Position().x, restX + 25);
    EXPECT_EQ(title.Text(), "Careful");

    animator.SetSpeed(0);
    engine.RunFor(1);
    EXPECT_FLOAT_EQ(Alpha(), 0.75f);

    // A window that has faded out comes back visible, and still in its pose.
    card.SetActive(false);
    card.SetActive(true);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(title.Text(), "Careful");
}

TEST_F(AnimatorTest, EventsFireFromTheTickOnceAndOnlyOnTheirInstance) {
    SceneObject& other = Instantiate(prototype);
    // Added to this animator alone. With the clip's own A at 0 it now has A, B at 0.9 and A at 1,
    // while the other instance keeps just the first.
    animator.AddEvent("AnimOut", {0.9f, "B"});
    animator.AddEvent("AnimOut", {1, "A"});
    {
        const ExpectError missing("An event waits on the clip \"missing\""),
            untaken("is entered by the trigger \"Nope\"");
        animator.AddEvent("missing", {0, "B"});
        animator.SetTrigger("Nope");
    }
    other.GetComponent<Animator>()->Play("AnimOut");
    animator.Play("Left");
    // Settle applies the state but delivers no event, not even the one at time 0.
    animator.Settle();
    EXPECT_EQ(heard, "");

    // One long frame steps over all three, and runs on into the next state.
    animator.SetSpeed(10);
    // 0.3 s at speed 10 is 3 s of clip time, past the end of the one-second clip.
    Engine::Step(0.3f);
    EXPECT_EQ(heard, "ABA");
    EXPECT_EQ(animator.CurrentState()->name, "warning");
    EXPECT_EQ(Alpha(), 1);

    animator.RemoveEvents("AnimOut", "A");
    animator.Play("AnimOut");
    engine.RunFor(2);
    // Both A events are gone, the template's at 0 and the added one at 1, so the second run adds a
    // single B.
    EXPECT_EQ(heard, "ABAB");
    EXPECT_EQ(animator.NormalizedTime(), 1);
    EXPECT_EQ(other.GetComponent<ClipListener>()->heard, "A");
}

TEST_F(AnimatorTest, ALoopFiresEachRoundAndIsNotRestarted) {
    animator.Play("spin");
    engine.RunFor(1.2f);
    animator.Play("spin");
    engine.RunFor(1.4f);
    // The second Play leaves the running loop alone: 1.2 + 1.4 = 2.6 rounds pass 0.5, 1.5 and 2.5.
    EXPECT_EQ(heard, "BBB");
    EXPECT_NEAR(animator.NormalizedTime(), 2.6f, 0.05f);
}

TEST_F(AnimatorTest, AStateStartedPartWayKeepsStepWithOneAlreadyPlaying) {
    Animator& other = *Instantiate(prototype).GetComponent<Animator>();
    other.Play("spin");
    engine.RunFor(1.3f);
    // Past its event at 0.5 of this round, which is therefore not heard again.
    EXPECT_TRUE(animator.PlayFrom("spin", other.NormalizedTime()));
    // The whole rounds are dropped: 1.3 starts here at 0.3. After 0.1 s it stands at 0.4 and is
    // silent; after 0.2 s more it is at 0.6, past the event at 0.5.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), other.NormalizedTime() - 1);
    engine.RunFor(0.1f);
    EXPECT_EQ(heard, "");
    engine.RunFor(0.2f);
    EXPECT_EQ(heard, "B");
    EXPECT_NEAR(animator.NormalizedTime() + 1, other.NormalizedTime(), 1e-4);

    // A clip that is not a loop shows that point at once; only an event from there on fires.
    EXPECT_TRUE(animator.PlayFrom("AnimOut", 0.5f));
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    engine.RunFor(1);
    EXPECT_EQ(heard, "B");
    animator.PlayFrom("AnimOut", 0);
    engine.Step();
    EXPECT_EQ(heard, "BA");
    EXPECT_FALSE(animator.PlayFrom("missing", 0.5f));
}

TEST_F(AnimatorTest, ACallbackMayLeaveTheClipOrDestroyTheObject) {
    // Given out of order on purpose to be fired by time: Leave at 0.1 comes first, and B at 0.2
    // belongs to a clip that has been left. SetEvents also replaces the clip's own A at 0.
    animator.SetEvents("AnimOut", {{0.2f, "B"}, {0.1f, "Leave"}});
    animator.Play("AnimOut");
    Engine::Step(0.3f);
    EXPECT_EQ(heard, "");
    EXPECT_EQ(title.Text(), "Careful");

    const Ref<SceneObject> alive = &card;
    animator.SetEvents("AnimOut", {{0.1f, "Vanish"}, {0.2f, "B"}});
    animator.Play("Left");
    Engine::Step(0.3f);
    // One more step after the destruction, to show that the engine no longer runs the dead
    // animator.
    engine.Step();
    EXPECT_FALSE(alive);
}

TEST_F(AnimatorTest, TriggersAndParametersWaitForAStep) {
    animator.SetTrigger("Warn");
    animator.ResetTrigger("Warn");
    engine.Step();
    // Still Plain and not Tall: "not Landscape" does not count as met while the parameter has
    // never been set.
    EXPECT_EQ(title.Text(), "Plain");

    animator.SetTrigger("Warn");
    EXPECT_EQ(title.Text(), "Plain");
    animator.Settle();
    EXPECT_EQ(title.Text(), "Careful");

    // The hash and the plain string reach the same parameter.
    animator.SetBool(NameHash("Landscape"), true);
    engine.Step();
    EXPECT_EQ(title.Text(), "Wide");
    animator.SetBool("Landscape", false);
    engine.Step();
    EXPECT_EQ(title.Text(), "Tall");
}

TEST_F(AnimatorTest, ASampledClipStandsStill) {
    animator.SetEnabled(false);
    // Sampling with the animator disabled sets the pose of the middle of the clip without starting
    // it, so enabling it again neither moves time on nor fires the event at 0.
    animator.Sample("AnimOut", 0.5f);
    animator.SetEnabled(true);
    engine.RunFor(1);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    EXPECT_EQ(heard, "");
}

}  // namespace
}  // namespace tsr
