/*
 * Shows a long list with a limited number of views. Each item has a placeholder, which the layout
 * places, and views are laid over the placeholders; data, links and placeholders share one index.
 * AddItem fills all three, and NormalizedOnScroll then settles a changed list, spawns a queued
 * item or recycles views, and moves the views into place. The setup and leaving callbacks may
 * change the list, so waitingForPlaceholdersUpdate marks a change that the next round must settle.
 */
#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "core/pools/template_pool.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/layout.h"

namespace tsr {
namespace {

// A centre of 100 with a half extent of 20 covers 80 to 120, which meets a window from 110 to 160.
// Edges that just touch count as meeting.
bool SpanMeets(float centre, float halfExtent, float low, float length) {
    return centre + std::abs(halfExtent) >= low && centre - std::abs(halfExtent) <= low + length;
}

}  // namespace

TSR_ENUM(ScrollerV2::ScrollDirection, Vertical, Horizontal, Bidirectional);

TSR_TYPE(DynamicScrollingListRecycle, OssaBehaviour) {
    TSR_FIELD(placeholderContainer);
    TSR_FIELD(itemContainer);
    TSR_FIELD(scrollRect).Optional();
    TSR_FIELD(horizontal);
    TSR_FIELD(vertical);
    TSR_FIELD(numberOfItemsNeededLandscape);
    TSR_FIELD(numberOfItemsNeededPortrait);
}

void DynamicScrollingListRecycle::OnEnable() {
    if (scrollRect) {
        WindowManager::Mode().AddListener({this, &DynamicScrollingListRecycle::OnWindowModeChanged}, true);
    }
}

void DynamicScrollingListRecycle::OnDisable() {
    WindowManager::Mode().RemoveListener({this, &DynamicScrollingListRecycle::OnWindowModeChanged});
}

void DynamicScrollingListRecycle::OnFocus(bool focused) {
    if (focused) {
        Refresh();
    }
}

void DynamicScrollingListRecycle::OnWindowModeChanged(WindowMode windowMode) {
    const int needed = windowMode == WindowMode::Landscape ? numberOfItemsNeededLandscape : numberOfItemsNeededPortrait;
    if (scrollRect) {
        // Too few items to fill the view cannot be pulled past the ends. With 6 needed, five items
        // are clamped and six are elastic.
        scrollRect->movementType = Count(data) < needed ? ScrollMovement::Clamped : ScrollMovement::Elastic;
    }
}

void DynamicScrollingListRecycle::Setup(std::vector<ViewKind> kinds, const std::vector<Item>& dataList, SetupData setup,
                                        SetupPlaceholderSize sizePlaceholder) {
    possibleElements = std::move(kinds);
    setupData = std::move(setup);
    setupPlaceholderSize = std::move(sizePlaceholder);
    // With this limit AddItem tries to give each item a view at once instead of queueing it.
    instantSpawnCount = std::numeric_limits<int>::max();
    // Comes after the kinds are stored, because Restart sizes viewsInUse by them.
    Restart();
    for (const Item& item : dataList) {
        AddItem(item);
    }
}

void DynamicScrollingListRecycle::Restart() {
    // Placeholders and pooled views are kept for the next filling. Those left over are hidden when
    // NormalizedOnScroll next runs.
    data.clear();
    links.clear();
    queuedForSpawning.clear();
    viewsInUse.assign(possibleElements.size(), 0);
    waitingForPlaceholdersUpdate = true;
}

int DynamicScrollingListRecycle::KindOf(std::type_index type) const {
    const auto found = std::ranges::find(possibleElements, type, &ViewKind::type);
    if (found != possibleElements.end()) {
        return static_cast<int>(found - possibleElements.begin());
    }
    // A type that is not listed still maps to the only kind there is, and void maps to the first.
    // Otherwise -1 makes GetElement answer null.
    return possibleElements.size() == 1 || type == typeid(void) ? 0 : -1;
}

SceneObject* DynamicScrollingListRecycle::GetElement(std::type_index type) const {
    const int kind = KindOf(type);
    return IsValidIndex(possibleElements, kind) ? possibleElements[kind].element.Get() : nullptr;
}

void DynamicScrollingListRecycle::AddItem(const Item& newItem, bool performSetup) {
    // The item's type has to lead to a template, so this comes before anything is stored.
    SceneObject& element = Deref(GetElement(newItem.type));
    // Taken before the item is added, so it is the index that the item is about to get.
    const int index = Count(data);
    Transform& placeholder = TakePlaceholder(index);
    data.push_back(newItem.data);
    links.push_back({&element, KindOf(newItem.type), nullptr});
    waitingForPlaceholdersUpdate = true;

    LayoutElement& layout = placeholder.Object().GetOrAddComponent<LayoutElement>();
    if (setupPlaceholderSize) {
        setupPlaceholderSize(newItem.data, layout);
    } else {
        // Without a sizing callback the placeholder takes the template's size, both for the layout
        // and for its own rectangle.
        const Vec2 size = element.GetTransform().SizeDelta();
        layout.SetPreferredSize(size);
        layout.SetMinSize(size);
        placeholder.SetSizeDelta(size);
    }

    // The count already includes the new item: with a limit of 3, items 0 and 1 spawn at once and
    // item 2 is queued.
    if (Count(data) < instantSpawnCount) {
        SpawnItems({index, performSetup});
    } else {
        queuedForSpawning.push_back({index, performSetup});
    }
}

Transform& DynamicScrollingListRecycle::TakePlaceholder(int index) {
    // Placeholders from an earlier, longer filling are used again; one is made only when the index
    // is just past the last.
    if (index == Count(placeholders)) {
        SceneObject& made =
            TemplatePool::Instantiate(*UIManager::GetInstance()->placehlderForDynamicLists, placeholderContainer);
        made.SetName(std::to_string(index + 1));
        // GetChildOfContainer finds placeholders by child index, so the order of the children has
        // to match that of the items.
        made.GetTransform().SetSiblingIndex(index);
        placeholders.emplace_back(&made.GetTransform());
    }
    placeholders[index]->Object().SetActive(true);
    return *placeholders[index];
}

bool DynamicScrollingListRecycle::CanSpawnNewItem(int kind) const {
    return At(viewsInUse, kind) < At(possibleElements, kind).maxNumberOfElements;
}

void DynamicScrollingListRecycle::SpawnItems(ItemQueueData item) {
    const RelationToTemplate& link = At(links, item.index);
    // A row refused for its kind's maximum stays without a view until Recycle finds it in sight.
    if (!link.IsEmpty() || !CanSpawnNewItem(link.kind)) {
        return;
    }
    GiveNewView(item.index);
    if (item.performSetup) {
        FillView(item.index);
    }
}

// Does not check the kind's maximum; SpawnItems does so before it calls, while Recycle may go past
// it to fill a row in sight.
void DynamicScrollingListRecycle::GiveNewView(int index) {
    RelationToTemplate& link = At(links, index);
    const std::vector<Ref<Transform>>& pool = elementsPool[link.templateLink];
    // A pooled view is spare when no link holds it. Restart clears the links, which frees all the
    // views at once without touching the pool.
    const auto spare = std::ranges::find_if(pool, [this](const Ref<Transform>& view) {
        return view && std::ranges::find(links, view, &RelationToTemplate::spawnedObj) == links.end();
    });
    Ref<Transform> view = spare == pool.end() ? nullptr : *spare;
    if (!view) {
        view = &TemplatePool::Instantiate(*link.templateLink, itemContainer, false, false).GetTransform();
        elementsPool[link.templateLink].push_back(view);
    }
    // The number is the count of views in use before this one, over all kinds: with two of one
    // kind and one of another, the name is mcItem3.
    view->Object().SetName(fmt::format("mcItem{}", std::reduce(viewsInUse.begin(), viewsInUse.end())));
    ++viewsInUse[link.kind];
    link.spawnedObj = view;
}

void DynamicScrollingListRecycle::FillView(int index) {
    // A row without a view is skipped, and is filled from its data when it gets one.
    if (Transform* view = GetSpawnedObjectAtIndex(index)) {
        // A copy, because the callback may change the list.
        setupData(view->Object(), Arg(data[index]));
    }
}

void DynamicScrollingListRecycle::Refresh() {
    for (int index = 0; index < Count(data); ++index) {
        FillView(index);
    }
}

void DynamicScrollingListRecycle::UpdateData(const Arg& item) {
    // The argument may refer to an element of `data`, which a callback could change during the
    // loop.
    const Arg wanted = item;
    for (int index = 0; index < Count(data); ++index) {
        if (data[index] == wanted) {
            FillView(index);
        }
    }
}

void DynamicScrollingListRecycle::UpdateData(int dataIndex, Arg newData) {
    if (!IsValidIndex(data, dataIndex)) {
        Log::Error("Attempted to update date element at index [{}] when data is of count:{}", dataIndex, data.size());
        return;
    }
    // Stored even when the row has no view, so the new data shows once it gets one.
    data[dataIndex] = std::move(newData);
    FillView(dataIndex);
}

std::vector<std::pair<Arg, Ref<Transform>>> DynamicScrollingListRecycle::VisibleItems() const {
    std::vector<std::pair<Arg, Ref<Transform>>> items;
    for (int index = 0; index < Count(links); ++index) {
        if (!links[index].IsEmpty()) {
            items.emplace_back(data[index], links[index].spawnedObj);
        }
    }
    return items;
}

Transform* DynamicScrollingListRecycle::GetSpawnedObjectAtIndex(int index) const {
    return IsValidIndex(links, index) ? links[index].spawnedObj.Get() : nullptr;
}

Transform& DynamicScrollingListRecycle::GetChildOfContainer(int index) const {
    // So that a list which has just been filled can say where its items are.
    if (waitingForPlaceholdersUpdate) {
        // The flag is left set, so the full update still takes place in NormalizedOnScroll.
        CanvasSystem::RebuildLayout(*placeholderContainer);
    }
    return placeholderContainer->Child(index);
}

void DynamicScrollingListRecycle::ScrollToChildIndex(int childIndex, Vec2 offset) {
    const Vec2 child(GetChildOfContainer(childIndex).LocalPosition());
    // The container moves against the child: a child at x 300 with an offset of 20 puts it at -280
    // when the scale is 1. The scale turns the container's own units into its parent's.
    placeholderContainer->SetAnchoredPosition((offset - child) * Vec2(placeholderContainer->LocalScale()));
}

bool DynamicScrollingListRecycle::IsPlaceholder(const Transform* item) const {
    // Placeholders can outnumber the items after a shorter filling, so only those in use are
    // searched.
    return std::ranges::any_of(std::span(placeholders).first(links.size()),
                               [item](const Ref<Transform>& placeholder) { return placeholder == item; });
}

void DynamicScrollingListRecycle::ClearListObjects(Transform& parent) {
    for (int index = parent.ChildCount() - 1; index >= 0; --index) {
        parent.Child(index).Object().SetActive(false);
    }
}

void DynamicScrollingListRecycle::OnReleasedToPool() {
    Restart();
    // Dropped so that the next user of this list does not set off the callback of the one before.
    rowLeftView = {};
}

void DynamicScrollingListRecycle::NormalizedOnScroll() {
    // Cleared before the work, so a change made during this round sets it again for the next.
    if (std::exchange(waitingForPlaceholdersUpdate, false)) {
        // Has to precede the layout, so that placeholders are switched on or off before their
        // places are worked out.
        ShowOnlyWhatIsLinked();
        OnWindowModeChanged(WindowManager::Mode().Value());
        CanvasSystem::RebuildLayout(*placeholderContainer);
    }
    // One queued item is spawned per round, which spreads the cost; recycling waits until the
    // queue is empty.
    if (queuedForSpawning.empty()) {
        Recycle();
    } else {
        const ItemQueueData next = queuedForSpawning.front();
        // Taken off the queue before spawning, because the setup callback may add items or restart
        // the list.
        queuedForSpawning.pop_front();
        SpawnItems(next);
    }
    // Last, so that views handed out in this round are placed in the same round.
    MoveViewsOntoPlaceholders();
}

void DynamicScrollingListRecycle::ShowOnlyWhatIsLinked() {
    for (int index = 0; index < placeholderContainer->ChildCount(); ++index) {
        placeholderContainer->Child(index).Object().SetActive(index < Count(links));
    }
    for (int index = 0; index < itemContainer->ChildCount(); ++index) {
        Transform& view = itemContainer->Child(index);
        view.Object().SetActive(std::ranges::count(links, Ref(&view), &RelationToTemplate::spawnedObj) > 0);
    }
}

Vec2 DynamicScrollingListRecycle::ViewSize() const {
    return scrollRect ? scrollRect->Viewport().Size() : placeholderContainer->Size();
}

bool DynamicScrollingListRecycle::CheckVisibility(const DynamicScrollingListRecycle& list, const Transform& item,
                                                  Vec2 scrollRectSize, Vec2 containerPos, Vec2 containerScale) {
    const Vec2 position = item.AnchoredPosition();
    const Vec2 centre = containerScale * Vec2(std::abs(position.x), std::abs(position.y));
    // With a scale of 1 and a centred pivot, a row 100 high at y -250 covers 200 to 300. A
    // container at y 120 behind a view 150 high shows 120 to 270, so the row is in sight.
    const Vec2 half = containerScale * item.SizeDelta() * Vec2(1 - item.Pivot().x, item.Pivot().y);
    // An axis that the list does not scroll along is not tested.
    return (!list.horizontal || SpanMeets(centre.x, half.x, std::abs(containerPos.x), scrollRectSize.x)) &&
           (!list.vertical || SpanMeets(centre.y, half.y, containerPos.y, scrollRectSize.y));
}

void DynamicScrollingListRecycle::Recycle() {
    possibleCanSwap.clear();
    possibleWantsToSwap.clear();
    const Vec2 size = ViewSize();
    const Vec2 scale(placeholderContainer->LocalScale());
    Vec2 position = placeholderContainer->AnchoredPosition();
    // Pulled past its left end, the list still shows its first items.
    position.x = std::min(position.x, 0.0f);
    std::vector<int> leftView;
    for (int index = 0; index < Count(links); ++index) {
        const bool inSight = CheckVisibility(*this, *placeholders[index], size, position, scale);
        // Only mismatches are gathered: a row in sight without a view wants one, and a row out of
        // sight with a view can give its own away.
        if (inSight == links[index].IsEmpty()) {
            (inSight ? possibleWantsToSwap : possibleCanSwap).push_back(index);
        }
        // A row is reported in the round in which it goes out of sight, not in each round that it
        // stays there.
        if (std::exchange(links[index].inSight, inSight) && !inSight && !links[index].IsEmpty()) {
            leftView.push_back(index);
        }
    }
    // Called after the walk over the links, since the callback may change them. Each row is
    // checked again for the same reason, and its view is still its own, as none has been handed on
    // yet.
    for (const int index : leftView) {
        if (rowLeftView && !waitingForPlaceholdersUpdate && IsValidIndex(links, index) && links[index].spawnedObj) {
            rowLeftView(links[index].spawnedObj->Object(), Arg(data[index]));
        }
    }

    // A callback that changes the list ends the round; the next frame starts another.
    for (int i = 0; i < Count(possibleWantsToSwap) && !waitingForPlaceholdersUpdate; ++i) {
        const int taker = possibleWantsToSwap[i];
        const auto giver = std::ranges::find_if(possibleCanSwap, [&](int index) {
            // A giver that has already handed its view over is empty by now, so no view is given
            // twice.
            return !links[index].IsEmpty() && links[index].IsSameTypeAs(links[taker]);
        });
        if (giver != possibleCanSwap.end()) {
            // viewsInUse stays as it is, because the view only changes rows.
            links[taker].spawnedObj = std::exchange(links[*giver].spawnedObj, nullptr);
        } else {
            // Every view of its kind is in sight already: a row in sight is never left blank.
            GiveNewView(taker);
        }
        FillView(taker);
    }
}

void DynamicScrollingListRecycle::MoveViewsOntoPlaceholders() {
    for (int index = 0; index < Count(links); ++index) {
        Transform* view = links[index].spawnedObj;
        if (!view) {
            continue;
        }
        const Transform& placeholder = *placeholders[index];
        const Vec2 ownSize = links[index].templateLink->GetTransform().SizeDelta();
        // A side of 0 in the template follows the placeholder: a template of 0 by 80 over a
        // placeholder of 400 by 90 gives a view of 400 by 80.
        view->SetSize(
            {ownSize.x == 0 ? placeholder.Size().x : ownSize.x, ownSize.y == 0 ? placeholder.Size().y : ownSize.y});
        view->SetPosition(placeholder.Position());
        // Shown only once it is in place, so a view taken from the pool does not flash at its old
        // position.
        view->Object().SetActive(true);
    }
}

}  // namespace tsr
