/*
 * Checks a recycled list as it stands and puts the first thing wrong into a sentence, or answers
 * the empty text. Both overloads measure the window, the rows and the views in the window's own
 * units, then walk the rows in index order and stop at the first one in sight whose view is
 * absent, inactive or elsewhere. Views that pass are collected, and StrayView then searches the
 * container for active views in sight outside that collection.
 */
#include "app/widgets/lists/rows_in_sight.h"

#include <algorithm>
#include <vector>

#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/controls/scroll_view.h"

namespace tsr {
namespace {

// Less than this of a row in sight, in the window's own units, is a hairline that no player sees.
constexpr float kSeen = 0.5f;

bool InSight(const Rect& row, const Rect& window) {
    const Rect both = row.Intersection(window);
    // Both sides must exceed the limit: a row 300 wide that reaches 0.4 into the window does not
    // count, one that reaches 0.6 does.
    return both.width > kSeen && both.height > kSeen;
}

// A view drawn on its row stands with its middle inside the row's room.
bool DrawnOn(const Rect& view, const Rect& row) {
    // Only the middle is compared, so a view may be larger or smaller than its row and still pass.
    const Vec2 middle = view.Center();
    return middle.x >= row.x - kSeen && middle.x <= row.x + row.width + kSeen && middle.y >= row.y - kSeen &&
           middle.y <= row.y + row.height + kSeen;
}

// Views that stand in sight but on no row in sight: left behind, or a second copy of a row.
std::string StrayView(const Transform& views, const std::vector<const Transform*>& drawn, const Transform& window,
                      const Rect& windowRect) {
    for (const Transform* view : views.Children()) {
        // Views are told apart by address, so a second copy of a row counts as stray even when it
        // lies exactly on the first.
        if (view->Object().ActiveInHierarchy() && InSight(BoundsIn(*view, window), windowRect) &&
            std::ranges::count(drawn, view) == 0) {
            return fmt::format("The view {} stands in sight on no row.", view->Object().Name());
        }
    }
    return "";
}

}  // namespace

std::string RowsInSightNotDrawn(const DynamicScrollingListRecycle& list) {
    const Transform& window = list.scrollRect ? list.scrollRect->Viewport() : *list.placeholderContainer;
    const Rect windowRect = BoundsIn(window, window);
    std::vector<const Transform*> drawn;
    for (int index = 0; index < list.GetItemCount(); ++index) {
        // This is the place kept for the row; the view that should lie on it is fetched separately
        // below.
        const Rect row = BoundsIn(list.GetChildOfContainer(index), window);
        if (!InSight(row, windowRect)) {
            continue;
        }
        const Transform* view = list.GetSpawnedObjectAtIndex(index);
        if (!view || !view->Object().ActiveInHierarchy()) {
            return fmt::format("Row {} of {} is in sight with no view on it.", index + 1, list.GetItemCount());
        }
        if (!DrawnOn(BoundsIn(*view, window), row)) {
            return fmt::format("Row {} of {} is in sight, its view elsewhere.", index + 1, list.GetItemCount());
        }
        drawn.push_back(view);
    }
    return StrayView(*list.itemContainer, drawn, window, windowRect);
}

std::string RowsInSightNotDrawn(const ReRecycleScrollingList& list) {
    const Transform& window = list.scroller ? list.scroller->Viewport() : list.GetTransform();
    const Transform& content = list.container ? *list.container : list.GetTransform();
    const Rect windowRect = BoundsIn(window, window);
    // The entries' places run from the content's top left corner, downwards.
    const Rect block = BoundsIn(content, window);
    const Vec2 size = content.Size();
    // Turns content units into window units: a content 200 wide that covers 100 in the window
    // gives 0.5. A side of zero size takes 1, which avoids a division by zero.
    const Vec2 scale(size.x > 0 ? block.width / size.x : 1, size.y > 0 ? block.height / size.y : 1);
    std::vector<const Transform*> drawn;
    for (int index = 0; index < list.Count(); ++index) {
        const std::optional<Rect>& place = list.GetEntity(index)->rect;
        if (!place) {
            continue;
        }
        // Places count downwards from the top, window rectangles upwards from their lower edge.
        // With a block from 0 to 300 at scale 1, a place at y 40 with height 50 gets y 300 - 90 =
        // 210 and so ends at 260, 40 below the top.
        const Rect row{block.x + place->x * scale.x, block.y + block.height - (place->y + place->height) * scale.y,
                       place->width * scale.x, place->height * scale.y};
        if (!InSight(row, windowRect)) {
            continue;
        }
        const ScrollableElement* view = list.GetElementAt(index);
        if (!view || !view->Object().ActiveInHierarchy()) {
            return fmt::format("Entry {} of {} is in sight with no view on it.", index + 1, list.Count());
        }
        if (!DrawnOn(BoundsIn(view->GetTransform(), window), row)) {
            return fmt::format("Entry {} of {} is in sight, its view elsewhere.", index + 1, list.Count());
        }
        drawn.push_back(&view->GetTransform());
    }
    return StrayView(content, drawn, window, windowRect);
}

}  // namespace tsr
