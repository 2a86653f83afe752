/*
 * Steps a focused index through a list of buttons, selects the button there if asked to, and
 * reports a change.
 */
#include "app/widgets/focus_state_manager.h"

#include <algorithm>

#include "core/controls/tsr_button.h"

namespace tsr {

FocusStateManager::FocusStateManager(std::vector<Ref<TSRButton>> buttons) : focusItems(std::move(buttons)) {
    SetSelectionLimit(Count(focusItems));
}

void FocusStateManager::SetSelectionLimit(int limit) {
    nSelectionLimit = limit;
    UpdateFocus(0);
}

void FocusStateManager::UpdateFocus(int step) {
    // With five buttons, a limit of 3 and the focus at 1, a step of 4 stops at 2. Without buttons
    // this is -1.
    const int last = std::min(nSelectionLimit, Count(focusItems)) - 1;
    const int wanted = curFocusedItem + step;
    const int old = std::exchange(curFocusedItem, wanted < selectionMin ? selectionMin : std::min(wanted, last));
    // The new button comes last, so it keeps the selection.
    for (const int index : {old, curFocusedItem}) {
        if (focusEnabled && IsValidIndex(focusItems, index)) {
            focusItems[index]->Select();
        }
    }
    if (curFocusedItem != old) {
        onFocusChangedListener(this, old, curFocusedItem);
    }
}

}  // namespace tsr
