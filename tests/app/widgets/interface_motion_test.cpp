#include <gtest/gtest.h>

#include "app/widgets/interface_motion.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

// The first switch-on starts from the hidden pose; showing again halfway through hiding starts from where the hiding
// got to; switching off what is off does nothing; a zero duration takes effect in the first frame.
TEST(ShowHideElement, FadesFromWhereItStands) {
    TestEngine engine;
    ShowHideElement& element = engine.Spawn<ShowHideElement>();
    element.canvasGroup = &element.Object().AddComponent<engine::CanvasGroup>();
    element.hideScale = {0.5f, 0.5f, 1};
    element.showDuration = element.hideDuration = 1;
    engine.Step();
    EXPECT_FLOAT_EQ(element.canvasGroup->alpha, 0) << "prepared when it starts";
    EXPECT_FALSE(element.visible());

    element.on(false);
    engine.Step();
    EXPECT_TRUE(element.Object().ActiveSelf()) << "already off: nothing happens";

    element.on(true);
    engine.RunFor(0.5f);
    const float halfway = element.canvasGroup->alpha;
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    engine.RunFor(0.6f);
    EXPECT_FLOAT_EQ(element.canvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(element.GetTransform().LocalScale().x, 1);

    element.on(false);
    engine.RunFor(0.5f);
    const float hiding = element.canvasGroup->alpha;
    element.on(true);
    engine.Step();
    EXPECT_GE(element.canvasGroup->alpha, hiding) << "showing again goes on from the alpha reached";
    EXPECT_LT(element.canvasGroup->alpha, 1);

    element.hideDuration = 0;
    element.on(false);
    engine.Step();
    EXPECT_FLOAT_EQ(element.canvasGroup->alpha, 0);
    EXPECT_FALSE(element.Object().ActiveSelf()) << "a hidden element is switched off";
}

// A panel moves to the stop asked for over its duration, or jumps while it is inactive; it knows the stop nearest to
// it either way.
TEST(SlidingPanel, MovesBetweenItsStops) {
    TestEngine engine;
    SlidingPanel& panel = engine.Spawn<SlidingPanel>();
    for (const float x : {0.0f, 100.0f, 300.0f}) {
        Transform& stop = SceneObject::Create("stop").GetTransform();
        stop.SetLocalPosition({x, 0, 0});
        panel.positions.emplace_back(&stop);
    }
    panel.motionDuration = 1;
    engine.Step();
    EXPECT_EQ(panel.currPosition(), 0);

    panel.Move(2, false);
    EXPECT_EQ(panel.targetPosition, 2);
    engine.RunFor(0.5f);
    const float x = panel.GetTransform().LocalPosition().x;
    EXPECT_GT(x, 50);
    EXPECT_LT(x, 250);
    engine.RunFor(0.6f);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalPosition().x, 300);
    EXPECT_EQ(panel.currPosition(), 2);

    panel.Object().SetActive(false);
    panel.Move(1, false);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalPosition().x, 100) << "an inactive panel jumps";
    EXPECT_EQ(panel.targetPosition, 1);
}

// An active page button bobs between its two points, and an inactive one settles at home; a transition broken off by
// the button being switched off snaps when it is switched on again.
TEST(PageButtonBounce, BobsWhileActiveAndRestsAtHome) {
    TestEngine engine;
    PageButtonBounce& button = engine.Spawn<PageButtonBounce>();
    button.homePosition = {0, 0};
    button.positionA = {10, 0};
    button.positionB = {20, 0};
    button.bounceCurve = Curve::Constant(0, 1, 0.5f);
    button.transitionDuration = 1;
    engine.Step();
    EXPECT_EQ(button.GetTransform().AnchoredPosition(), Vec2(0, 0));

    button.active(true);
    engine.RunFor(1.1f);
    EXPECT_FLOAT_EQ(button.CurrMotionAmount(), 1);
    EXPECT_FLOAT_EQ(button.GetTransform().AnchoredPosition().x, 15) << "halfway along, as the curve says";

    button.active(false);
    engine.RunFor(0.5f);
    EXPECT_GT(button.CurrMotionAmount(), 0);
    button.Object().SetActive(false);
    button.Object().SetActive(true);
    engine.Step();
    EXPECT_FLOAT_EQ(button.CurrMotionAmount(), 0);
    EXPECT_EQ(button.GetTransform().AnchoredPosition(), Vec2(0, 0));
}

}  // namespace
}  // namespace tsr
