/*
 * Checks which of two nested scroll views a gesture moves, and where ScrollToEntry brings a list
 * to rest. The fixture puts a horizontal row inside a vertical list under a
 * DirectionalScrollRouter, and its tests drag or wheel over them and compare content positions.
 * The last test builds its own view, with sizes chosen so that one entry is a tenth of the scroll
 * range.
 */
#include <gtest/gtest.h>

#include <glm/common.hpp>

#include "core/controls/scroll_routing.h"
#include "core/controls/selectables_utility.h"
#include "core/values/current_window_mode.h"
#include "engine/ui/controls/slider.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

// A row across the middle of a vertical list, under a router.
struct NestedScrolling : testing::Test {
    PassiveScrollRect& AddView(Transform& parent, Vec2 size, Vec2 contentSize) {
        auto& view = screen.Add<PassiveScrollRect>("view", size, {}, &parent);
        view.content = &screen.Box("content", contentSize, {}, &view.GetTransform());
        // The longer side of the content picks the one axis that scrolls. Inertia is off so that
        // the content stops exactly where the drag leaves it.
        view.horizontal = contentSize.x > size.x;
        view.vertical = !view.horizontal;
        view.inertia = false;
        return view;
    }

    NestedScrolling() { router.verticalScrollPortrait = &list; }

    // The row's and the list's.
    Vec2 Moved() const { return glm::round(row.content->AnchoredPosition() + list.content->AnchoredPosition()); }

    // The order of these members matters: each initialiser uses those declared above it, and the
    // row lives in the list's content.
    TestScreen screen;
    DirectionalScrollRouter& router = screen.Add<DirectionalScrollRouter>("router", {1000, 1600});
    PassiveScrollRect& list = AddView(router.GetTransform(), {1000, 1600}, {1000, 6000});
    PassiveScrollRect& row = AddView(*list.content, {1000, 600}, {6000, 600});
};

TEST_F(NestedScrolling, ADiagonalDragMovesOnlyOneOfTheTwo) {
    const struct {
        const char* why;
        Vec2 from, by, moved;
    } cases[] = {
        {"more across", {0, 0}, {300, 200}, {300, 0}},
        {"more along", {0, 0}, {200, 300}, {0, 300}},
        {"a tie", {0, 0}, {240, 240}, {0, 240}},
        {"beside the row", {0, -700}, {300, 200}, {0, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        row.content->SetAnchoredPosition({});
        list.content->SetAnchoredPosition({});
        screen.Drag(c.from, c.from + c.by, 5);
        screen.Release(c.from + c.by);
        EXPECT_EQ(Moved(), c.moved);
        EXPECT_FALSE(row.IsDragging() || list.IsDragging());
    }
}

TEST_F(NestedScrolling, ADragThatTurnsChangesViews) {
    screen.Drag({0, 0}, {200, 0}, 2);
    screen.MoveTo({210, 100});
    EXPECT_TRUE(list.IsDragging() && !row.IsDragging());
    // The row gets 200 from the first leg and 100 from this one, the list 100 from the leg
    // between. The 10 units against the chosen direction in each later leg are dropped, giving 300
    // and 100.
    screen.MoveTo({310, 110});
    EXPECT_EQ(Moved(), Vec2(300, 100));
}

TEST_F(NestedScrolling, TheWheelOverTheRowScrollsTheList) {
    screen.Wheel({0, 0}, {0, -1});
    EXPECT_EQ(Moved(), Vec2(0, 120));
}

TEST_F(NestedScrolling, LandscapeHasAViewOfItsOwn) {
    // Lies far from the pointer, so only the router can pass the drag on to it.
    router.verticalScrollLandscape = &AddView(screen.Box("aside", {}, {5000, 0}), {100, 100}, {100, 6000});
    CurrentWindowMode().SetValue(WindowMode::Landscape);
    screen.Drag({0, 0}, {0, 200}, 2);
    EXPECT_EQ(Moved(), Vec2(0));
    EXPECT_NEAR(router.verticalScrollLandscape->content->AnchoredPosition().y, 200, 0.1f);
}

TEST(ScrollToEntry, EndsExactlyWhereTheEntryIsInView) {
    TestScreen screen;
    auto& view = screen.Add<ScrollView>("view", {100, 350});
    view.content = &screen.Box("content", {100, 1350}, {}, &view.GetTransform());
    view.verticalScrollbar = &screen.Add<ScrollBar>("bar", {10, 350});
    // Switched off and on so that the view is enabled anew with its content and scroll bar
    // assigned.
    view.SetEnabled(false);
    view.SetEnabled(true);
    // Only its size counts: 90 and the spacing of 10 make 100 per entry, against a range of 1350 -
    // 350 = 1000. Index 8 is six past the second, so it ends at 1 - 0.6 = 0.4; 0 and 13 are
    // clamped to the ends.
    const Transform& entry = screen.Box("entry", {100, 90});
    // Three and a half entries of room count as two, and each entry is a tenth of the way.
    for (const auto& [index, position] : {std::pair(2, 1.0f), {3, 0.9f}, {8, 0.4f}, {0, 1.0f}, {13, 0.0f}}) {
        view.SetVerticalNormalizedPosition(1);
        screen.Step();
        SelectablesUtility::ScrollToEntry(view, index, 14, &entry, view, 10, 0.11f);
        screen.RunFor(0.2f);
        EXPECT_NEAR(view.NormalizedPosition().y, position, 0.001f) << index;
    }
}

}  // namespace
}  // namespace tsr
