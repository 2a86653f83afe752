/*
 * Tests a vertical scroll view through drags, flings, the wheel, arrow keys, a scroll bar and
 * layout changes. The fixture stacks 20 rows in a layout group that hangs from the view's top, so
 * the content's y is the distance scrolled: 0 at the top and 2000 - 400 = 1600 at the end. Its
 * rows share one click counter, which shows whether a gesture was taken for a tap.
 */
#include "engine/ui/controls/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/layout/layout.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

// A view 400 high on 20 buttons of 100 each.
class Scrolling : public testing::Test, public TestScreen {
protected:
    Scrolling() {
        view.Object().AddComponent<Clip>();
        // Anchored and pivoted at the top edge, so the content grows downwards and its y stays the
        // scroll distance when rows are added.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        view.content = &content;
        AddRows(20);
        Step();
    }

    void AddRows(int count) {
        for (int i = 0; i < count; ++i) {
            Add<Button>("row", {0, 100}, {}, &content).onClick += [this] { ++clicks; };
        }
    }

    float Scrolled() const { return content.AnchoredPosition().y; }

    ScrollView& view = Add<ScrollView>("view", {400, 400});
    // Must come after view, whose transform it takes as its parent.
    Transform& content = Add<LayoutGroup>("content", {}, {}, &view.GetTransform()).GetTransform();
    int clicks = 0;
};

TEST_F(Scrolling, AFlingCoastsATouchStopsItAndNeitherClicks) {
    Drag({0, -150}, {30, 150});
    EXPECT_NEAR(Scrolled(), 300, 0.01f);
    EXPECT_EQ(content.AnchoredPosition().x, 0);
    Release({30, 150});
    Step(10);
    EXPECT_GT(Scrolled(), 500);
    // This press catches the moving content, so it stops the fling and isn't a click. The same tap
    // on resting content clicks.
    Tap({0, 0});
    const float stopped = Scrolled();
    RunFor(1);
    EXPECT_EQ(Scrolled(), stopped);
    EXPECT_EQ(clicks, 0);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Scrolling, AnElasticEdgeGivesAndSpringsBackWhileAClampedOneHolds) {
    Drag({0, 150}, {0, -150});
    EXPECT_LT(Scrolled(), -50);
    // The finger went 300 past the edge, but the content follows by less than 200.
    EXPECT_GT(Scrolled(), -200);
    Release({0, -150});
    RunFor(1);
    EXPECT_NEAR(Scrolled(), 0, 0.01f);

    view.movementType = ScrollMovement::Clamped;
    Drag({0, 150}, {0, -150});
    EXPECT_NEAR(Scrolled(), 0, 0.01f);
    Release({0, -150});
    // Far more than the way left: the content has to halt at 1600 and lose its speed.
    view.velocity = {0, 90000};
    RunFor(0.2f);
    EXPECT_NEAR(Scrolled(), 1600, 0.01f);
    EXPECT_EQ(view.velocity, Vec2(0));
}

TEST_F(Scrolling, ThePositionCountsRowsAddedInTheSameFrame) {
    std::vector<float> told;
    view.onValueChanged += [&](Vec2 position) { told.push_back(position.y); };
    EXPECT_EQ(view.NormalizedPosition().y, 1);
    AddRows(4);
    // No step since the rows were added, so the view has to lay out the content itself to find the
    // new end, 2400 - 400.
    view.SetVerticalNormalizedPosition(0);
    EXPECT_EQ(Scrolled(), 2000);
    Step(3);
    EXPECT_EQ(told.back(), 0);
    told.clear();
    Step(3);
    // The event tells of changes, so a view at rest stays silent.
    EXPECT_TRUE(told.empty());

    view.Reveal(content.Child(3));
    // Row 3 starts at 300 and lay above the view, so it comes to the top edge.
    EXPECT_EQ(Scrolled(), 300);
    Wheel({0, 0}, {0, 1});
    // One notch moves 120; five would move 600 and are held at 0.
    EXPECT_EQ(Scrolled(), 180);
    Wheel({0, 0}, {0, 5});
    EXPECT_EQ(Scrolled(), 0);
}

// A recycling list's view stands beside the content, over its place there, and follows it.
TEST_F(Scrolling, AnItemBesideTheContentIsRevealedAsItsPlaceIs) {
    Transform& item = Add<Button>("item", {400, 100}, {}, &view.GetTransform()).GetTransform();
    item.SetAnchors({0.5f, 1}, {0.5f, 1});
    item.SetPivot({0.5f, 1});
    item.SetAnchoredPosition({0, -700});
    Step();
    view.Reveal(item);
    // The item spans 700 to 800 below the top, and 800 - 400 is the least scroll that shows it
    // all.
    EXPECT_EQ(Scrolled(), 400) << "its foot comes to the viewport's";
}

TEST_F(Scrolling, TheArrowKeysBringTheSelectionIntoView) {
    content.Child(0).GetComponent<Button>()->Select();
    for (int i = 0; i < 6; ++i) {
        Key(KeyCode::DownArrow);
    }
    // Six presses reach row 6, which ends at 700: 700 - 400.
    EXPECT_EQ(Scrolled(), 300);
}

TEST_F(Scrolling, ABarShowsAndSetsThePositionAndHidesWhenAllIsInView) {
    auto& bar = Add<ScrollBar>("bar", {40, 400}, {300, 0});
    bar.direction = SlideDirection::BottomToTop;
    bar.handleRect = &Box("handle", {40, 0}, {}, &bar.GetTransform());
    // The bar is assigned while the view is off, so that the view already has it when it is
    // enabled.
    view.SetEnabled(false);
    view.verticalScrollbar = &bar;
    view.SetEnabled(true);
    Step();
    // The handle takes the share in view, 400 / 2000 of 400, so 80, and hangs from the track's top
    // at 200.
    EXPECT_NEAR(bar.handleRect->WorldRect().y, 120, 0.01f);
    Drag({300, 190}, {300, 30});
    Release({300, 30});
    // The handle can travel 400 - 80 = 320; 160 down is half of that, and half of 1600.
    EXPECT_NEAR(Scrolled(), 800, 0.1f);

    while (content.ChildCount() > 2) {
        // Destroyed at once, since the loop waits for the child count to fall.
        DestroyImmediate(&content.Child(0).Object());
    }
    RunFor(2);
    EXPECT_FALSE(bar.Object().ActiveSelf());
    EXPECT_NEAR(Scrolled(), 0, 0.01f);
}

TEST_F(Scrolling, AStripInsideTakesOnlyDragsAlongItself) {
    auto& strip = content.Child(2).Object().AddComponent<ScrollView>();
    strip.horizontal = true;
    strip.vertical = false;
    // Without inertia the strip stays where the drag left it while the second drag runs.
    strip.inertia = false;
    strip.content = &Box("cards", {2000, 100}, {}, &strip.GetTransform());
    Drag({150, -50}, {-150, -40});
    Release({-150, -40});
    Drag({0, -50}, {10, 250});
    EXPECT_NEAR(strip.content->AnchoredPosition().x, -300, 0.01f);
    EXPECT_NEAR(Scrolled(), 300, 0.01f);
}

TEST_F(Scrolling, InALayoutItIsAsHighAsItsContentUntilRoomRunsOut) {
    Transform& page = Add<LayoutGroup>("page", {400, 1500}).GetTransform();
    view.GetTransform().SetParent(&page, Keep::Local);
    view.GetTransform().SetSizeDelta({0, 0});
    Box("footer", {0, 200}, {}, &page);
    Step();
    // The rows want 2000, but the footer's 200 leaves 1300 of the page.
    EXPECT_EQ(view.GetTransform().Size(), Vec2(400, 1300));
    while (content.ChildCount() > 5) {
        DestroyImmediate(&content.Child(0).Object());
    }
    Step();
    EXPECT_EQ(view.GetTransform().Size(), Vec2(400, 500));
}

}  // namespace
}  // namespace tsr
