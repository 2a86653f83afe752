#pragma once

#include "engine/routines/routine.h"
#include "engine/ui/input/events.h"

namespace tsr::engine {
class ScrollBar;
class ScrollView;
class Selectable;
}  // namespace tsr::engine

// The selection of the UI, the way from one control to the next, and scrolling to a list's entry.
namespace tsr::SelectablesUtility {

void SetFirstSelectable(const Selectable* selectable);
bool IsAnythingHighlighted();
SceneObject* GetCurrentSelectedSceneObject();
Selectable* GetCurrentSelectable();

// These answer the control that lost the selection. They do nothing while the selection is changing.
Selectable* DeselectCurrent();
Selectable* DeselectIfCurrent(const SceneObject* object);

// From `nextSelectable` onward, the first control that way which is active and interactable; else `thisSelectable`.
Selectable* FindNextInteractableSelectable(Selectable* thisSelectable, Selectable* nextSelectable,
                                           MoveDirection direction, bool isPointerDown);

// Brings an entry of a line of equal ones into view, through the view's scroll bar. When it has to scroll, it stops
// every routine of `scrollingHandler`.
void ScrollToEntry(const ScrollView& scrollRect, int index, int numScrollItems, const Transform* indexItemRectTransform,
                   Component& scrollingHandler, float contentLayoutGroupSpacing, float scrollTransitionTime);
Routine ScrollToEntryAsync(Ref<ScrollBar> scrollBar, float targetScrollValue, float transitionTime);

}  // namespace tsr::SelectablesUtility
