/*
 * Reads and clears the event system's selection, follows neighbour links to a usable control, and
 * scrolls a list to an entry. The selection functions keep no state of their own and ask the event
 * system each time. ScrollToEntry works out a scroll bar value from the entry and view sizes, then
 * sets it at once or has the given handler run ScrollToEntryAsync.
 */
#include "core/controls/selectables_utility.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/input/event_system.h"

namespace tsr::SelectablesUtility {

void SetFirstSelectable(const Selectable* selectable) {
    EventSystem::Current().firstSelected = selectable ? &selectable->Object() : nullptr;
}

bool IsAnythingHighlighted() {
    return GetCurrentSelectedSceneObject() != nullptr;
}

SceneObject* GetCurrentSelectedSceneObject() {
    return EventSystem::Current().Selected();
}

Selectable* GetCurrentSelectable() {
    const SceneObject* selected = GetCurrentSelectedSceneObject();
    return selected ? selected->GetComponent<Selectable>() : nullptr;
}

Selectable* DeselectCurrent() {
    if (EventSystem::Current().IsChangingSelection()) {
        return nullptr;
    }
    // Fetched before clearing, since afterwards there is nothing left to answer. It is null when
    // the selected object has no Selectable, though the selection is still cleared.
    const Ref<Selectable> selected = GetCurrentSelectable();
    EventSystem::Current().SetSelected(nullptr);
    return selected;
}

Selectable* DeselectIfCurrent(const SceneObject* object) {
    return object && object == GetCurrentSelectedSceneObject() ? DeselectCurrent() : nullptr;
}

Selectable* FindNextInteractableSelectable(Selectable* thisSelectable, Selectable* nextSelectable,
                                           MoveDirection direction, bool isPointerDown) {
    if (thisSelectable && thisSelectable->Object().ActiveInHierarchy() && isPointerDown) {
        return thisSelectable;
    }
    // The links may run in a circle that does not pass the start.
    std::set<const Selectable*> passed{thisSelectable};
    while (nextSelectable && passed.insert(nextSelectable).second) {
        // With MoveDirection::None the first candidate is taken even if it is inactive or not
        // interactable.
        if (direction == MoveDirection::None ||
            (nextSelectable->Object().ActiveInHierarchy() && nextSelectable->IsInteractable())) {
            return nextSelectable;
        }
        nextSelectable = nextSelectable->FindNeighbour(direction);
    }
    return thisSelectable;
}

void ScrollToEntry(const ScrollView& scrollRect, int index, int numScrollItems, const Transform* indexItemRectTransform,
                   Component& scrollingHandler, float contentLayoutGroupSpacing, float scrollTransitionTime) {
    if (!indexItemRectTransform) {
        return;
    }
    const int axis = scrollRect.horizontal ? 0 : 1;
    const float view = scrollRect.Viewport().Size()[axis];
    const float scrollable = scrollRect.content->Size()[axis] - view;
    const float step = indexItemRectTransform->Size()[axis] + contentLayoutGroupSpacing;

    // A view that does not divide evenly counts one entry fewer: 250 / 100 gives 2 - 1 = 1, while
    // 300 / 100 gives 3. With firstVisible 0 and a count of 3, indices 1 to 3 need no scrolling.
    const int visibleCount = FloorToInt(view / step) - (std::fmod(view, step) > 0 ? 1 : 0);
    int firstVisible = RoundHalfEvenToInt((1 - scrollRect.NormalizedPosition()[axis]) * scrollable / step);
    if (firstVisible <= 0) {
        firstVisible = std::min(0, numScrollItems - 1);
    }
    if (index > firstVisible && index <= firstVisible + visibleCount) {
        return;
    }
    // With a step of 100, 3 visible and 700 scrollable, index 5 from firstVisible 0 gives newFirst
    // 2, an offset of 200 and a target of about 0.71.
    const int newFirst = index > firstVisible ? index - visibleCount : index - 1;

    // An earlier scroll on this handler would otherwise go on writing to the bar.
    scrollingHandler.StopAllRoutines();
    const float target = 1 - InverseLerp(0, scrollable, step * newFirst);
    const Ref<ScrollBar> bar = scrollRect.horizontal ? scrollRect.horizontalScrollbar : scrollRect.verticalScrollbar;
    if (scrollTransitionTime <= 0) {
        bar->SetValue(target);
    } else {
        scrollingHandler.StartRoutine(ScrollToEntryAsync(bar, target, scrollTransitionTime));
    }
}

// The bar is taken by value because the routine outlives the call that starts it.
Routine ScrollToEntryAsync(Ref<ScrollBar> scrollBar, float targetScrollValue, float transitionTime) {
    const float start = scrollBar->Value();
    for (float timer = Clock::DeltaTime(); timer < transitionTime;) {
        scrollBar->SetValue(Lerp(start, targetScrollValue, timer / transitionTime));
        timer += Clock::DeltaTime();
        co_await NextFrame();
    }
    // The loop stops short of the end: with frames of 0.1 and a time of 0.25 it sets 40% and 80%
    // of the way, and this line lands exactly on the target.
    scrollBar->SetValue(targetScrollValue);
}

}  // namespace tsr::SelectablesUtility
