#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "app/widgets/pan_zoom_view.h"
#include "engine/files/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/input/input.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

// A 1000 x 1000 viewport in the middle of the screen over a 2000 x 1000 map, so that the map just covers it at zoom
// level 0 and may pan 500 either way sideways and not at all up or down. The largest zoom is level 2.
constexpr char kView[] = R"({
    component: [PanZoomView, PanZoomPointerReceiver], anchor: center, size: 1000, box: well,
    fields: {defaultMaxZoomScale: 4, buttonZoomAmount: 1, scrollwheelZoomSensitivity: 0.5, locked: %LOCKED%,
             scrollwheelZoomDamping: 0.1, pinchZoomDamping: 0.05, mousePanDamping: 0.1, touchPanDamping: 0.05,
             defaultAutoMovementDuration: 1, autoMovementCurve: linear, defaultSavedPositionKey: Test},
    children: [{name: viewport, anchor: fill, children: [
        {name: pivotTf, anchor: center, size: 0, children: [{name: content, anchor: center, size: [2000, 1000]}]}]}]
})";

class PanZoomViewTest : public testing::Test {
protected:
    PanZoomView& Make(bool locked = false) {
        std::string yaml = kView;
        yaml.replace(yaml.find("%LOCKED%"), 8, locked ? "true" : "false");
        PanZoomView& view = Deref(Instantiate(Templates::FromText(yaml), &screen.Root()).GetComponent<PanZoomView>());
        screen.Step();
        return view;
    }
    // Lets every spring settle.
    void Settle() { screen.RunFor(2); }
    // World points to screen pixels: the world is twice the screen's size around its centre.
    static Vec2 Pixels(Vec2 world) { return world / 2.0f + Vec2{270, 480}; }

    void SetUp() override { Preferences::DeleteAll(); }

    TestScreen screen;
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// The map cannot zoom out past the scale at which it covers the viewport, nor in past the largest scale, and its pan
// is held inside the viewport at each zoom.
TEST_F(PanZoomViewTest, KeepsTheMapInsideTheViewportAtEveryZoom) {
    PanZoomView& view = Make();
    EXPECT_FLOAT_EQ(view.minZoomLevel(), 0);
    EXPECT_FLOAT_EQ(view.maxZoomLevel(), 2);

    view.Zoom(-3, PanZoomView::ZoomInputType::Button, {0, 0});
    EXPECT_FLOAT_EQ(view.TargetZoomLevel(), 0) << "no further out than the cover scale";
    view.Drag({800, 300});
    ExpectNear(view.TargetPosition(), {500, 0}, "the pan stops at the map's edge, and the map cannot move up");
    view.Drag({-2000, 0});
    ExpectNear(view.TargetPosition(), {-500, 0}, "and at the other edge");
    Settle();
    ExpectNear(view.dampedPosition(), {-500, 0}, "the spring reaches the target");
    ExpectNear(Vec2(view.Pivot()->LocalPosition()), {-500, 0}, "and moves the pivot");

    view.Zoom(5, PanZoomView::ZoomInputType::Button, {0, 0});
    EXPECT_FLOAT_EQ(view.TargetZoomLevel(), 2) << "no further in than the largest scale";
    Settle();
    EXPECT_FLOAT_EQ(view.dampedZoomLevel(), 2);
    EXPECT_FLOAT_EQ(view.Pivot()->LocalScale().x, 4);
    view.Drag({0, 5000});
    const Vec2 max = view.maxOffset();
    EXPECT_NEAR(view.TargetPosition().y, max.y, 0.01f) << "at four times the size the map may pan up as well";
    EXPECT_GT(max.y, 1000);

    view.Zoom(-2, PanZoomView::ZoomInputType::Scrollwheel, {0, 0});
    EXPECT_FLOAT_EQ(view.TargetZoomLevel(), 1) << "a wheel step is worth its sensitivity";
    Settle();
    const Rect map = view.Content()->WorldRect();
    const Rect port = view.Viewport()->WorldRect();
    EXPECT_LE(map.Min().x, port.Min().x + 0.5f)
        << "zooming out pulls the pan back so that the map still covers the view";
    EXPECT_GE(map.Max().x, port.Max().x - 0.5f);
    EXPECT_LE(map.Min().y, port.Min().y + 0.5f);
    EXPECT_GE(map.Max().y, port.Max().y - 0.5f);
}

// Zooming about a point keeps that point of the map where it is on screen.
TEST_F(PanZoomViewTest, ZoomsAboutTheGivenPoint) {
    PanZoomView& view = Make();
    const Vec3 before = view.Content()->InverseTransformPoint(view.Viewport()->TransformPoint({300, 200, 0}));
    view.Zoom(1, PanZoomView::ZoomInputType::Button, {300, 200});
    Settle();
    EXPECT_FLOAT_EQ(view.dampedZoomLevel(), 1);
    const Vec3 after = view.Content()->InverseTransformPoint(view.Viewport()->TransformPoint({300, 200, 0}));
    EXPECT_NEAR(after.x, before.x, 0.5f);
    EXPECT_NEAR(after.y, before.y, 0.5f);
}

// Two fingers: the first frame with both down only re-anchors; then spreading them to twice their distance raises
// the target zoom by exactly one level. Two fingers on one point and then apart ask for a level that is not finite,
// which becomes 0 and is then clamped.
TEST_F(PanZoomViewTest, PinchesByTheLogarithmOfTheSpread) {
    PanZoomView& view = Make();
    const Vec2 centre = Pixels({0, 0});
    Input::PostPointerDown(centre - Vec2{50, 0}, 0);
    Input::PostPointerDown(centre + Vec2{50, 0}, 1);
    screen.Step();
    EXPECT_EQ(view.touchCount(), 2);
    EXPECT_FLOAT_EQ(view.TargetZoomLevel(), 0) << "the first frame with two fingers does not zoom";
    Input::PostPointerMove(centre - Vec2{100, 0}, 0);
    Input::PostPointerMove(centre + Vec2{100, 0}, 1);
    screen.Step();
    EXPECT_NEAR(view.TargetZoomLevel(), 1, 1e-4f);
    Input::PostPointerUp(centre - Vec2{100, 0}, 0);
    Input::PostPointerUp(centre + Vec2{100, 0}, 1);
    screen.Step(3);
    EXPECT_EQ(view.touchCount(), 0);

    Input::PostPointerDown(centre, 0);
    Input::PostPointerDown(centre, 1);
    screen.Step(2);
    Input::PostPointerMove(centre - Vec2{40, 0}, 0);
    Input::PostPointerMove(centre + Vec2{40, 0}, 1);
    screen.Step();
    EXPECT_FLOAT_EQ(view.TargetZoomLevel(), 0) << "from no spread the level is not finite: 0, then clamped";
}

// A mouse drag on the receiver pans by the distance that it moved, in viewport units; the wheel zooms.
TEST_F(PanZoomViewTest, TheReceiverTurnsDragsAndTheWheelIntoPanAndZoom) {
    PanZoomView& view = Make();
    view.Zoom(1, PanZoomView::ZoomInputType::Button, {0, 0});
    Settle();
    const Vec2 before = view.TargetPosition();
    screen.Drag({0, 0}, {300, 100});
    Input::PostPointerUp(Pixels({300, 100}));
    Settle();
    EXPECT_NEAR(view.TargetPosition().x - before.x, 300, 40) << "the drag's first steps go to the drag threshold";
    EXPECT_NEAR(view.TargetPosition().y - before.y, 100, 20);
    ExpectNear(view.dampedPosition(), view.TargetPosition(), "the mouse spring settles");

    screen.Wheel({0, 0}, {0, 2});
    EXPECT_FLOAT_EQ(view.TargetZoomLevel(), 2);
}

// While locked, nothing that the player does moves the map, but a spring that is still moving settles.
TEST_F(PanZoomViewTest, ALockedViewIgnoresInputButSettles) {
    PanZoomView& view = Make();
    view.Zoom(1, PanZoomView::ZoomInputType::Button, {0, 0});
    screen.Step();
    view.locked = true;
    view.Drag({200, 0});
    view.Zoom(1, PanZoomView::ZoomInputType::Scrollwheel, {0, 0});
    view.SimulatePinchZoom(Pixels({0, 0}), false);
    Settle();
    EXPECT_FLOAT_EQ(view.TargetZoomLevel(), 1);
    EXPECT_FLOAT_EQ(view.dampedZoomLevel(), 1) << "the zoom that was under way still arrives";
    ExpectNear(view.TargetPosition(), {0, 0}, "the drag was ignored");
}

// The place is kept under the content's key in five preferences; a new view with nothing stored starts at the
// origin, one with a stored place starts there, and a transition glides back to it.
TEST_F(PanZoomViewTest, RemembersItsPlaceAndComesBackToIt) {
    {
        PanZoomView& view = Make();
        ExpectNear(view.dampedPosition(), {0, 0}, "nothing stored");
        EXPECT_FLOAT_EQ(view.dampedZoomLevel(), 0);
        view.Zoom(1, PanZoomView::ZoomInputType::Button, {0, 0});
        view.Drag({700, -200});
        Settle();
        view.SavePosition();
        EXPECT_FLOAT_EQ(Preferences::GetFloat("PanZoomView:Test:zoomLevel"), 1);
        EXPECT_FLOAT_EQ(Preferences::GetFloat("PanZoomView:Test:pivotPositionX"), 700);
        EXPECT_FLOAT_EQ(Preferences::GetFloat("PanZoomView:Test:pivotPositionY"), -200);
        EXPECT_TRUE(Preferences::HasKey("PanZoomView:Test:contentPositionX"));
        EXPECT_TRUE(Preferences::HasKey("PanZoomView:Test:contentPositionY"));
        Destroy(&view.Object());
        screen.Step();
    }
    PanZoomView& view = Make();
    EXPECT_FLOAT_EQ(view.dampedZoomLevel(), 1);
    ExpectNear(view.dampedPosition(), {700, -200}, "the new view starts where the last one was left");
    EXPECT_EQ(view.GetCurrentPosition().ToString(), "{ pivot: (700.00, -200.00), content: (0.00, 0.00), zoom: 1.00 }");

    view.Zoom(-1, PanZoomView::ZoomInputType::Button, {0, 0});
    Settle();
    view.TransitionToSavedPosition();
    screen.RunFor(0.5f);
    EXPECT_GT(view.dampedZoomLevel(), 0.2f);
    EXPECT_LT(view.dampedZoomLevel(), 0.8f) << "halfway through a linear glide";
    Settle();
    EXPECT_NEAR(view.dampedZoomLevel(), 1, 1e-3f);
    EXPECT_FLOAT_EQ(view.Pivot()->LocalScale().x, 2);
}

// A jump outside the limits shows that place for a moment and then springs to the clamped target.
TEST_F(PanZoomViewTest, AJumpOutsideTheLimitsSpringsBack) {
    PanZoomView& view = Make();
    view.Zoom(0, PanZoomView::ZoomInputType::Button, {0, 0});
    view.JumpToPosition({.pivotPosition = {0, 0}, .contentPosition = {0, 0}, .zoomLevel = -0.5f});
    EXPECT_FLOAT_EQ(view.TargetZoomLevel(), 0);
    EXPECT_LT(view.dampedZoomLevel(), 0) << "shown unclamped for a moment";
    view.Zoom(0, PanZoomView::ZoomInputType::Button, {0, 0});
    Settle();
    EXPECT_FLOAT_EQ(view.dampedZoomLevel(), 0);
}

// A template that is missing leaves the old map in place; a new map replaces it under the pivot at scale 1.
TEST_F(PanZoomViewTest, ReplacesItsContent) {
    PanZoomView& view = Make();
    const ExpectError error("Given content source was null!");
    const Ref<Transform> old = view.Content();
    EXPECT_EQ(view.ReplaceContent(nullptr, true), nullptr);
    EXPECT_EQ(view.Content(), old.Get());

    SceneObject& map = Templates::FromText("{anchor: center, size: [3000, 1500], scale: 3}");
    Transform* made = view.ReplaceContent(&map.GetTransform(), true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(view.Content(), made);
    EXPECT_EQ(made->Parent(), view.Pivot());
    EXPECT_FLOAT_EQ(made->LocalScale().x, 1);
    screen.Step();
    EXPECT_FALSE(old) << "the old map is gone";
    EXPECT_FLOAT_EQ(view.minZoomScale(), 2.0f / 3) << "the new map covers the viewport at two thirds of its size";
    view.DestroyContent();
    EXPECT_EQ(view.Content(), nullptr);
    EXPECT_FLOAT_EQ(view.minZoomScale(), 0.5f);
}

}  // namespace
}  // namespace tsr
