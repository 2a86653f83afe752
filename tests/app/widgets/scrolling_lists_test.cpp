/*
 * Scrolls two kinds of list over a thousand rows and checks that the right text is drawn at each
 * height while few views exist. The fixture builds a list from template text under a test screen,
 * a test fills it with numbers, and ui.Step() lets the list lay itself out before what it draws is
 * read. Both kinds go through the same walk of scroll positions, so they are held to the same
 * picture. Other tests cover refilling, pooling, entries of mixed height and wrapping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "app/widgets/lists/rows_in_sight.h"
#include "engine/reflect/describe.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphics/label.h"
#include "support/engine/expect_log.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

void ShowNumber(SceneObject& view, const Arg& item) {
    view.GetComponent<Label>()->SetText(item.ToString());
}

// An entry of 100 by 100 that shows its number.
class NumberTile : public ScrollableElement {
public:
    Vec2 rectSize() const override { return {100, 100}; }
    void Setup(const Arg& data) override { ShowNumber(Object(), data); }
};

TSR_TYPE(NumberTile, ScrollableElement) {}

class ScrollingLists : public testing::Test {
protected:
    template <class List>
    List& Make(std::string_view yaml) {
        return *Instantiate(Templates::FromText(yaml), &ui.Root()).GetComponent<List>();
    }

    // What the player sees at that height of a list in the middle of the screen.
    std::string TextAt(const Component& list, float y) const {
        // Texts are joined rather than stopped at the first hit, so two views lying on the same
        // row give "55" for row 5 and fail a comparison that either alone would pass.
        std::string texts;
        for (const Label* label : list.GetComponentsInChildren<Label>()) {
            texts += label->GetTransform().WorldRect().Contains({0, y}) ? label->Text() : "";
        }
        return texts;
    }

    // The list is 500 high and has 1,000 rows of 100.
    template <class List>
    void ExpectRightRowsAllTheWay(const List& list, size_t mostViews) {
        ScrollView& view = *list.template GetComponent<ScrollView>();
        ui.Step();
        for (const int firstRow : {0, 1, 2, 500, 995, 7, 0}) {
            // The content is 100,000 high and the window 500, which leaves 99,500 to scroll, or
            // 995 rows. Position 1 is the top, so 1 - 500 / 995 puts row 500 at the upper edge,
            // and 995 is the furthest row that can stand there.
            view.SetVerticalNormalizedPosition(1 - firstRow / 995.0f);
            ui.Step();
            for (int row = 0; row < 5; ++row) {
                EXPECT_EQ(TextAt(list, 200 - 100 * row), std::to_string(firstRow + row));
            }
        }
        // Half a row at a time, down and back: a row in sight at either end of the window too.
        for (const float firstRow : {0.5f, 3.5f, 4.25f, 990.5f, 2.75f}) {
            view.SetVerticalNormalizedPosition(1 - firstRow / 995.0f);
            ui.Step();
            EXPECT_EQ(RowsInSightNotDrawn(list), "") << "with row " << firstRow << " at the top";
        }
        ui.Drag({0, -200}, {0, 200});
        const int scrolled = static_cast<int>(view.content->AnchoredPosition().y);
        EXPECT_GT(scrolled, 300);
        // The height -245 lies 495 below the window's upper edge at 250. With the content scrolled
        // by 640, that is 1135 into it, which is row 11.
        EXPECT_EQ(TextAt(list, -245), std::to_string((scrolled + 495) / 100));
        EXPECT_LE(list.template GetComponentsInChildren<Label>(Inactive::Include).size(), mostViews);
    }

    TestUI ui;
    SceneObject& tile = Templates::FromText("{component: NumberTile, height: 100, text: ''}");
};

constexpr char kRecyclingList[] = "{extends: shared/recycling_list, size: [400, 500], content: {column: 0}}";

TEST_F(ScrollingLists, ThePlaceholderListShowsAThousandRowsWithSevenViews) {
    auto& list = Make<DynamicScrollingListRecycle>(kRecyclingList);
    std::vector<int> rows(1000);
    std::iota(rows.begin(), rows.end(), 0);
    list.Setup(&tile, 7, rows, ShowNumber);
    // Seven is five whole rows plus the two that touch the edges: with row 2 at the top, rows 1 to
    // 7 count as in sight.
    ExpectRightRowsAllTheWay(list, 7);
}

// A caller's count that is short of the rows in sight leaves none of them blank: the list makes the views it needs.
TEST_F(ScrollingLists, ThePlaceholderListMakesTheViewsThatTheRowsInSightNeed) {
    auto& list = Make<DynamicScrollingListRecycle>(kRecyclingList);
    std::vector<int> rows(1000);
    std::iota(rows.begin(), rows.end(), 0);
    list.Setup(&tile, 2, rows, ShowNumber);
    ExpectRightRowsAllTheWay(list, 7);
}

TEST_F(ScrollingLists, APlaceholderListRowSaysWhenItLeavesViewStillShowingItsItem) {
    auto& list = Make<DynamicScrollingListRecycle>(kRecyclingList);
    std::vector<int> rows(1000);
    std::iota(rows.begin(), rows.end(), 0);
    list.Setup(&tile, 7, rows, ShowNumber);
    std::vector<int> left;
    list.SetRowLeftView([&](SceneObject& view, const Arg& item) {
        EXPECT_EQ(view.GetComponent<Label>()->Text(), item.ToString()) << "The view is not yet another row's.";
        left.push_back(item.Get<int>());
    });
    ScrollView& view = *list.GetComponent<ScrollView>();
    ui.Step();
    EXPECT_TRUE(left.empty());

    // At the top, rows 0 to 5 are in sight, row 5 by touching the lower edge. With row 2 at the
    // top they are rows 1 to 7, so row 0 alone has left.
    view.SetVerticalNormalizedPosition(1 - 2 / 995.0f);
    ui.Step();
    EXPECT_EQ(left, (std::vector{0})) << "Row 1 touches the top edge, which counts as in sight.";
    view.SetVerticalNormalizedPosition(1 - 500 / 995.0f);
    ui.Step();
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector{0, 1, 2, 3, 4, 5, 6, 7})) << "Each row that was in sight on the way, once.";

    // The list is filled again but given no hook, then sent from end to end so that rows do leave.
    // Clearing after Setup keeps reports made up to then out of the check.
    list.OnReleasedToPool();
    list.Setup(&tile, 7, rows, ShowNumber);
    left.clear();
    view.SetVerticalNormalizedPosition(1);
    ui.Step();
    view.SetVerticalNormalizedPosition(0);
    ui.Step();
    EXPECT_TRUE(left.empty()) << "The pool took the hook away.";
}

TEST_F(ScrollingLists, ThePlaceholderListKeepsKindsApartAndCanBeRefilled) {
    auto& list = Make<DynamicScrollingListRecycle>(kRecyclingList);
    SceneObject& header = Templates::FromText("{height: 200, text: ''}");
    list.numberOfItemsNeededPortrait = 4;
    // The type of an item picks its template: a string gets the header of 200, an int the tile of
    // 100. UpdateData then turns the second 1 into 9 before the first frame, so top, 1, 9 and 3
    // take 200 + 3 * 100 = 500, the whole window.
    list.Setup({{typeid(int), &tile, 5}, {typeid(std::string), &header, 1}}, {std::string("top"), 1, 1, 3}, ShowNumber);
    list.UpdateData(2, 9);
    ui.Step();
    EXPECT_EQ(TextAt(list, 100) + TextAt(list, 0) + TextAt(list, -100) + TextAt(list, -200), "top193");
    EXPECT_EQ(list.scrollRect->movementType, ScrollMovement::Elastic);

    list.Restart();
    list.AddItem(5);
    const ExpectError error("at index [1] when data is of count:1");
    list.UpdateData(1, 0);
    ui.Step();
    EXPECT_EQ(list.GetComponentsInChildren<Label>().size(), 1u);
    EXPECT_EQ(TextAt(list, 200), "5");
    EXPECT_EQ(list.scrollRect->movementType, ScrollMovement::Clamped);
    EXPECT_TRUE(list.GetItemAt(-1).IsNone());
}

TEST_F(ScrollingLists, TheFlowListShowsAThousandRowsWithSixViews) {
    auto& list = Make<ReRecycleScrollingList>("{extends: shared/flow_list, size: [150, 500]}");
    // Zero spacing keeps the rows exactly 100 apart, as the shared walk expects. At a width of 150
    // a second tile does not fit beside the first, so each entry is a row. Six views cover a
    // window between rows: at 0.5 it cuts rows 0 to 5.
    list.spacing = {};
    for (int row = 0; row < 1000; ++row) {
        list.AddItem(row, tile.GetComponent<NumberTile>());
    }
    ExpectRightRowsAllTheWay(list, 6);
    EXPECT_EQ(list.scroller->movementType, ScrollMovement::Elastic);
}

// A list rebuilt in place and laid out at once, to scroll to an entry, shows the new entries at the next frame,
// though neither its size nor its scroll position changed.
TEST_F(ScrollingLists, TheFlowListShowsEntriesRebuiltAndLaidOutInPlace) {
    auto& list = Make<ReRecycleScrollingList>("{extends: shared/flow_list, size: [150, 500]}");
    list.spacing = {};
    for (int row = 0; row < 3; ++row) {
        list.AddItem(row, tile.GetComponent<NumberTile>());
    }
    ui.Step();
    ASSERT_EQ(TextAt(list, 200), "0");
    list.Restart(false);
    for (const int row : {7, 8}) {
        list.AddItem(row, tile.GetComponent<NumberTile>());
    }
    list.RecalculateLayout();
    ui.Step();
    EXPECT_EQ(TextAt(list, 200), "7");
    EXPECT_EQ(TextAt(list, 100), "8");
    EXPECT_EQ(TextAt(list, 0), "");
}

TEST_F(ScrollingLists, TheFlowListWrapsAndAlignsItsEntries) {
    using enum BaseScrollingList::ScrollDirection;
    using enum ReRecycleScrollingList::Alignment;
    const struct {
        BaseScrollingList::ScrollDirection direction;
        ReRecycleScrollingList::Alignment alignment;
        float spacing;
        int padding;
        // The third tile's upper left corner, measured from the list's own with y going down.
        // Three tiles would just span 300, yet the third starts a second line, so the block is 200
        // by 200. Centred, it begins at (300 - 200) / 2 = 50, its second line at 150. With spacing
        // 10 and padding 20 it is 210 wide and ends at 280, which gives 70 and, one line of 110
        // further down, 180.
        Vec2 third;
    } cases[] = {
        {Vertical, UpperLeft, 0, 0, {0, 100}},
        {Horizontal, UpperLeft, 0, 0, {100, 0}},
        {Vertical, MiddleCenter, 0, 0, {50, 150}},
        {Vertical, LowerRight, 10, 20, {70, 180}},
    };
    auto& list = Make<ReRecycleScrollingList>("{extends: shared/flow_list, size: 300}");
    for (const auto& c : cases) {
        list.Restart();
        list.direction = c.direction;
        list.alignment = c.alignment;
        list.spacing = Vec2(c.spacing);
        list.padding = {c.padding, c.padding, c.padding, c.padding};
        for (int entry = 0; entry < 3; ++entry) {
            list.AddItem(entry, tile.GetComponent<NumberTile>());
        }
        // Until a frame has laid the restarted list out, it answers with an empty rectangle.
        EXPECT_EQ(list.PositionAt(2), Rect());
        ui.Step();
        EXPECT_EQ(list.PositionAt(2), (Rect{c.third.x, c.third.y, 100, 100}));
        EXPECT_EQ(list.scroller->movementType, ScrollMovement::Clamped);
    }
}

}  // namespace
}  // namespace tsr
