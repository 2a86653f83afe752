/*
 * Checks the helpers that search, relabel, measure and destroy parts of a scene tree. The fixture
 * builds a small chain of objects inside a test engine, and each test changes that chain and reads
 * it back through the helpers. Since both descendants share a name, a tag and a component, the
 * result of a search shows which of them it meets first. A last test, without the fixture, covers
 * the logging functions.
 */
#include <gtest/gtest.h>

#include "core/hierarchy/rect_extensions.h"
#include "core/hierarchy/scene_objects.h"
#include "core/hierarchy/transform_extensions.h"
#include "core/log/debug.h"
#include "engine/ui/controls/slider.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

using namespace TransformExtensions;

// Has no content; it only gives the searches by component type something to find.
struct Marker : Component {};

// A root with the child `outer`, which has the child `inner`. Both are named "x", tagged "t" and marked.
struct Hierarchy : testing::Test {
    static Transform& AddNode(Transform& parent) {
        SceneObject& object = SceneObject::Create("x", &parent);
        object.SetTag("t");
        object.AddComponent<Marker>();
        return object.GetTransform();
    }

    // Members are initialised in the order of their declaration, so the engine has to stand before
    // the objects, and each parent before its child.
    TestEngine engine;
    Transform& root = SceneObject::Create("root").GetTransform();
    Transform& outer = AddNode(root);
    Transform& inner = AddNode(outer);
};

// By name alone the deeper object is found, but by name and component the nearer one. The list by
// tag runs from the outside in, while the single search by tag and component returns the
// innermost. The root itself is never a match.
TEST_F(Hierarchy, EachSearchHasItsOwnOrder) {
    EXPECT_EQ(GetChildWithName(root, "x"), &inner);
    EXPECT_EQ(GetChildWithName<Marker>(root, "x"), outer.GetComponent<Marker>());
    EXPECT_EQ(GetChildrenWithTag(root, "t"), (std::vector{&outer, &inner}));
    EXPECT_EQ(GetChildWithTag<Marker>(root, "t"), inner.GetComponent<Marker>());
    EXPECT_EQ(GetChild<Marker>(root, false, false), outer.GetComponent<Marker>());
    EXPECT_EQ(GetChildWithName(root, "root"), nullptr);

    // Switching off the outer object hides the inner one too. The last argument of GetChild admits
    // such objects.
    outer.Object().SetActive(false);
    EXPECT_EQ(GetChild<Marker>(root, true, false), nullptr);
    EXPECT_EQ(GetChild<Marker>(root, true, true), inner.GetComponent<Marker>());
}

TEST_F(Hierarchy, LayersAndTagsChangeOnlyWhereAsked) {
    SetLayer(outer, 3);
    outer.Object().SetLayer(4);
    // The first call put both descendants on layer 3, and the outer object alone then moved to 4.
    // Only objects on layer 3 go to 5, so the inner one changes while the root keeps 0 and the
    // outer one 4.
    UpdateLayer(root, 5, 3, true);
    EXPECT_EQ(std::tuple(root.Object().Layer(), outer.Object().Layer(), inner.Object().Layer()), std::tuple(0, 4, 5));

    const ExpectLog logged(LogLevel::Info, "Updating tag on x from t to u (on root/x)");
    // Only the named object gets the new tag; the inner one keeps "t" and is still found by it.
    SetTag(outer, "u");
    EXPECT_EQ(GetChildWithTag(root, "t"), &inner);
}

TEST_F(Hierarchy, PositionsFollowTheRectangleWhateverItsPivot) {
    // The pivot is the top left corner. The rectangle is 200 wide and 80 high, so its pivot lies
    // at (100, 60) and its centre at (200, 20), which is the point that local space counts as
    // zero.
    outer.SetPivot({0, 1});
    SetLeftRight(outer, 100, 300);
    SetTopBottom(outer, 60, -20);
    EXPECT_EQ(GetWorldPositionFromRectTransform(&outer, RectEdge::BottomRight), Vec2(300, -20));
    EXPECT_EQ(GetWorldPositionFromRectTransform(&outer, RectEdge::Pivot), Vec2(100, 60));
    EXPECT_EQ(TransforExtension::GetPivotWorldPosition(outer), Vec3(100, 60, 0));
    // The centre of the screen is pixel (270, 480). The left edge at 100 units becomes 270 + 50 =
    // 320, and the top at 60 units becomes 480 - 30 = 450, as pixels count downwards.
    EXPECT_EQ(TransformWorldPositionToLocalSpace(outer, {200, 20, 0}), Vec3(0));
    // The test screen is 540 by 960 pixels, at half a pixel to the unit.
    EXPECT_EQ(GetGUIRect(outer), (Rect{320, 450, 100, 40}));
    EXPECT_TRUE(Contains(outer.LocalRect(), outer.LocalRect(), 0));
    // A rectangle contains itself only without a margin.
    EXPECT_FALSE(Contains(outer.LocalRect(), outer.LocalRect(), 0.1f));

    Slider& slider = outer.Object().AddComponent<Slider>();
    // Without a fill rectangle the answer is the centre of the slider itself.
    EXPECT_EQ(GetSliderFillWorldPosition(&slider), Vec2(200, 20));
    slider.fillRect = &inner;
    slider.direction = SlideDirection::RightToLeft;
    inner.Stretch();
    // The fill covers the whole slider and grows to the left, so its end is the middle of the left
    // edge.
    EXPECT_EQ(GetSliderFillWorldPosition(&slider), Vec2(100, 20));
}

TEST_F(Hierarchy, ClearingDestroysWholeObjects) {
    // The null entry is passed over. Clearing by component removes the object that carries it, so
    // the outer object has no child left.
    std::vector<Ref<Marker>> markers = {inner.GetComponent<Marker>(), nullptr};
    SceneObjects::ClearList(markers);
    engine.Step();
    EXPECT_TRUE(markers.empty());
    EXPECT_EQ(outer.ChildCount(), 0);

    AddNode(root);
    SceneObjects::DestroyChildren(root);
    engine.Step();
    EXPECT_EQ(root.ChildCount(), 0);
}

TEST(Debug, ErrorsReachTheLogAndAssertionsDoNot) {
    // The D2 format pads 5 to two digits, "05".
    const ExpectError formatted("3 of 05"), thrown("runtime_error: broke");
    Debug::LogErrorFormat("{0} of {1:D2}", 3, 5);
    Debug::LogException(std::runtime_error("broke"));
    Debug::Assert(false, "unseen");
}

}  // namespace
}  // namespace tsr
