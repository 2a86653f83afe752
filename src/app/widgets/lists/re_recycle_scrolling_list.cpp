/*
 * Lays entries out in wrapped lines inside a scrolled container and gives views only to those
 * whose rectangles overlap the window. Each frame LateUpdate asks whether the size, the scroll
 * position or the layout has changed, and if so Refresh runs the steps in order: lay out, work out
 * the window in content coordinates, hand views back and out, then choose how the scroller moves.
 * The entities' rectangles are the link between the steps: the layout writes them and the view
 * pass reads them, with y growing downwards from the content's top left corner.
 */
#include "app/widgets/lists/re_recycle_scrolling_list.h"

#include <algorithm>

#include "app/widgets/lists/scrollable_element.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/input/event_system.h"

namespace tsr {
namespace {

// Serves as pivot and anchor and also as a normalized scroll position, since in all of them x 0 is
// the left and y 1 is the top.
constexpr Vec2 kTopLeft{0, 1};
// Content that has been padded out to the viewport's size may come out a hair larger.
constexpr float kFitTolerance = 0.01f;

// A value that was never recorded counts as different, which is what forces the first Refresh. The
// squared length is compared, so moves shorter than about 0.00001 are ignored.
bool Differs(const std::optional<Vec2>& recorded, Vec2 now) {
    const Vec2 change = now - recorded.value_or(now);
    return !recorded || change.x * change.x + change.y * change.y >= 9.99999944e-11f;
}

// Touching is not enough.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x + a.width > b.x && a.x < b.x + b.width && a.y + a.height > b.y && a.y < b.y + b.height;
}

// With both anchors on one point, the size delta is the size itself and the anchored position is
// the offset from the parent's top left corner; the layout and the window in Refresh rely on both.
void HangFromTopLeft(Transform& rect) {
    rect.SetPivot(kTopLeft);
    rect.SetAnchors(kTopLeft, kTopLeft);
}

}  // namespace

TSR_ENUM(ReRecycleScrollingList::Alignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
         LowerLeft, LowerCenter, LowerRight);

TSR_TYPE(ReRecycleScrollingList::Padding) {
    TSR_FIELD(left);
    TSR_FIELD(right);
    TSR_FIELD(top);
    TSR_FIELD(bottom);
}

TSR_TYPE(ReRecycleScrollingList, BaseScrollingList) {
    TSR_FIELD(scroller).Optional();
    TSR_FIELD(direction);
    TSR_FIELD(alignment);
    TSR_FIELD(padding);
    TSR_FIELD(spacing);
    TSR_FIELD(viewRectSizeAddup);
    TSR_FIELD(clampIfNotEnoughElements);
}

// Must be read before ClampIfContentFits first overwrites the scroller's movement type, as this is
// the value it puts back when the content overflows.
void ReRecycleScrollingList::OnCreate() {
    if (scroller) {
        initialMovementType = scroller->movementType;
    }
}

void ReRecycleScrollingList::LateUpdate() {
    // A window that has just opened has not been laid out yet, and its first picture should show the entries.
    if (!originalContainerSize) {
        CanvasSystem::RebuildLayout(GetTransform());
    }
    if (IsDirty()) {
        Refresh();
    }
}

bool ReRecycleScrollingList::IsDirty() const {
    return layoutDirty || viewsBehindLayout || Differs(originalContainerSize, GetTransform().Size()) || !scrollOffset ||
           (scroller && Differs(scrollOffset, scroller->NormalizedPosition()));
}

void ReRecycleScrollingList::Restart(bool resetContainerPosition) {
    BaseScrollingList::Restart(resetContainerPosition);
    if (resetContainerPosition && scroller && scroller->content) {
        scroller->SetNormalizedPosition(kTopLeft);
    }
}

// Destroys the views instead of pooling them, so that entries in sight get theirs set up anew.
// While the list is inactive Refresh returns early, but layoutDirty stays set and the empty
// rectangles count as out of sight until a later Refresh.
void ReRecycleScrollingList::TryAgain() {
    for (const std::shared_ptr<Entity>& entity : entities) {
        if (const Ref<ScrollableElement> view = std::exchange(entity->spawnedElement, nullptr)) {
            Destroy(&view->Object());
        }
        entity->rect.reset();
    }
    layoutDirty = true;
    Refresh();
}

void ReRecycleScrollingList::Refresh() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const Vec2 size = GetTransform().Size();
    const bool resized = Differs(originalContainerSize, size);
    originalContainerSize = size;
    // Without a scroller a zero is still recorded, or IsDirty would ask for a Refresh in every
    // frame.
    scrollOffset = scroller ? scroller->NormalizedPosition() : Vec2(0);
    if (resized || layoutDirty) {
        RecalculateLayout();
    }
    if (scroller) {
        scroller->horizontal = direction == ScrollDirection::Horizontal;
        scroller->vertical = direction == ScrollDirection::Vertical;
    }

    // The container moves left or up as the list scrolls on, so x is negated to get the window's
    // corner. With the container at y 300, a height of 500 and an addup of 100, the window runs
    // from 250 to 850.
    const Vec2 scrolled = container ? container->AnchoredPosition() * Vec2(-1, 1) : Vec2(0);
    const Vec2 corner = scrolled - viewRectSizeAddup / 2.0f;
    UpdateViews({corner.x, corner.y, size.x + viewRectSizeAddup.x, size.y + viewRectSizeAddup.y});
    viewsBehindLayout = false;
    ClampIfContentFits();
}

void ReRecycleScrollingList::RecalculateLayout() {
    const Vec2 margins(padding.left + padding.right, padding.top + padding.bottom);
    const Vec2 room = originalContainerSize.value_or(GetTransform().Size()) - margins;
    const Vec2 content = FlowEntities(room);
    const Vec2 slack(std::max(0.0f, room.x - content.x), std::max(0.0f, room.y - content.y));
    // Column and row of the alignment, each 0 to 2, become none, half or all of the slack. A value
    // of 7 gives column 1 and row 2: half the slack across, all of it down.
    const Vec2 halves(static_cast<int>(alignment) % 3, static_cast<int>(alignment) / 3);
    const Vec2 offset = Vec2(padding.left, padding.top) + slack * halves / 2.0f;

    if (container) {
        HangFromTopLeft(*container);
        container->SetSizeDelta(content + slack + margins);
    }
    for (const std::shared_ptr<Entity>& entity : entities) {
        entity->rect->x += offset.x;
        entity->rect->y += offset.y;
    }
    layoutDirty = false;
    viewsBehindLayout = true;
}

// Places the entries from a zero origin and returns their extent without the trailing spacing, or
// zero for an empty list. With room for 100, entries 30 wide and a spacing of 5, the first two
// stand at 0 and 35; at 70 just 30 is left, so the third wraps.
Vec2 ReRecycleScrollingList::FlowEntities(Vec2 room) {
    // A line runs across the direction of scrolling.
    const int across = direction == ScrollDirection::Vertical ? 0 : 1;
    const int along = 1 - across;
    Vec2 cursor(0);
    Vec2 extent(0);
    for (const std::shared_ptr<Entity>& entity : entities) {
        const Vec2 size = entity->elementTemplate->rectSize();
        // An entry that would exactly fill the line starts a new one.
        if (entity->elementTemplate->StartsLine() || room[across] - cursor[across] <= size[across]) {
            cursor[across] = 0;
            // The extent covers all the entries so far, so the new line clears the largest of
            // them, spacing included.
            cursor[along] = extent[along];
        }
        entity->rect = Rect{cursor.x, cursor.y, size.x, size.y};
        const Vec2 end = cursor + size + spacing;
        extent = {std::max(extent.x, end.x), std::max(extent.y, end.y)};
        cursor[across] = end[across];
    }
    return {std::max(0.0f, extent.x - spacing.x), std::max(0.0f, extent.y - spacing.y)};
}

void ReRecycleScrollingList::UpdateViews(const Rect& window) {
    const auto inSight = [&window](const Entity& entity) { return entity.rect && Overlap(*entity.rect, window); };
    // Those that leave go first, so that a jump towards the start needs no new views either.
    for (int index = 0; index < Count(); ++index) {
        if (Entity& entity = *entities[index]; entity.spawnedElement && !inSight(entity)) {
            ReturnToPool(entity);
        }
    }
    int first = -1;
    // Goes by index and reads the count anew each time, since a view's Setup may add or remove
    // entries during the loop.
    for (int index = 0; index < Count(); ++index) {
        if (inSight(*entities[index])) {
            first = first < 0 ? index : first;
            // Held here, because its view's Setup may change the list.
            const std::shared_ptr<Entity> entity = entities[index];
            ShowEntity(*entity, index, index - first);
        }
    }
}

void ReRecycleScrollingList::ShowEntity(Entity& entity, int index, int siblingIndex) {
    // Copied before Setup runs, because that may lay the list out again or clear the rectangle.
    const Rect place = *entity.rect;
    // An entry that kept its view is only moved and resized below; its data is not set up again.
    if (!entity.spawnedElement) {
        ScrollableElement& view = SpawnItem(*entity.elementTemplate, Vec2(0));
        entity.spawnedElement = &view;
        Guarded("the set-up of a list entry", [&] { view.Setup(entity.data); });
        view.Object().SetName(fmt::format("mcItem{}", index));
    }
    // Setup may have led to the view being taken away again.
    if (!entity.spawnedElement) {
        return;
    }
    Transform& view = entity.spawnedElement->GetTransform();
    view.Object().SetActive(true);
    view.SetSiblingIndex(siblingIndex);
    HangFromTopLeft(view);
    // The layout measures y downwards, the anchored position upwards.
    view.SetAnchoredPosition({place.x, -place.y});
    // A view with no size of its own fills its room.
    const Vec2 own = view.OwnSize();
    view.SetSizeDelta({own.x == 0 ? place.width : own.x, own.y == 0 ? place.height : own.y});
}

// Needs the container size that RecalculateLayout has set. For a viewport of 500, content of
// 500.005 still counts as fitting and is clamped.
void ReRecycleScrollingList::ClampIfContentFits() {
    if (clampIfNotEnoughElements && initialMovementType && scroller && container) {
        const int axis = direction == ScrollDirection::Vertical ? 1 : 0;
        const bool overflows = scroller->Viewport().Size()[axis] + kFitTolerance < container->SizeDelta()[axis];
        scroller->movementType = overflows ? *initialMovementType : ScrollMovement::Clamped;
    }
}

bool ReRecycleScrollingList::GiveKeysToFirstControl() const {
    for (int index = 0; index < Count(); ++index) {
        const ScrollableElement* entry = GetElementAt(index);
        if (!entry || !entry->Object().ActiveInHierarchy()) {
            continue;
        }
        for (engine::Selectable* control : entry->GetComponentsInChildren<engine::Selectable>()) {
            engine::ScrollView* view = control->GetComponentInParent<engine::ScrollView>();
            // The control must belong to this list's own scroller, not to one nested in an entry.
            // The null check on the view keeps a list without a scroller from matching a control
            // that has none either.
            if (control->navigable && control->Object().ActiveInHierarchy() && control->IsInteractable() &&
                engine::CanvasSystem::IsShown(control->Object()) && view && view == scroller.Get()) {
                view->Reveal(control->GetTransform());
                engine::EventSystem::Current().SetSelected(&control->Object());
                return true;
            }
        }
    }
    return false;
}

}  // namespace tsr
