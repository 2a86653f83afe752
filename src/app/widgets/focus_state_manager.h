#pragma once

#include <vector>

#include "engine/base/delegate.h"

namespace tsr {

class TSRButton;

// Keeps the index of the focused one in a list of buttons.
class FocusStateManager {
public:
    FocusStateManager() = default;
    explicit FocusStateManager(std::vector<Ref<TSRButton>> buttons);

    // -1 when there is nothing to focus.
    int focusedIndex() const { return curFocusedItem; }
    // The focus stays below this index.
    void SetSelectionLimit(int limit);
    // Moves the focus that many places, as far as it can go.
    void UpdateFocus(int step);

    int selectionMin = 0;
    // The focused button also gets the engine's selection.
    bool focusEnabled = false;
    // Gets the old index and the new.
    Delegate<void(FocusStateManager*, int, int)> onFocusChangedListener;

private:
    int curFocusedItem = 0;
    std::vector<Ref<TSRButton>> focusItems;
    int nSelectionLimit = 0;
};

}  // namespace tsr
