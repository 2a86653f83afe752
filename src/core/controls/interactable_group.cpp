/*
 * Follows a set of controls and remembers which was selected last. AddSelection subscribes to the
 * select event of an item that has one; the event calls ChangeSelection, which stores the item and
 * tells the group's listeners. When the group itself is selected, a routine waits for the end of
 * the frame and then selects the remembered item, or the default if there is none, preferring an
 * active item from the list when that one is inactive.
 */
#include "core/controls/interactable_group.h"

#include <algorithm>

#include "core/controls/selectables_utility.h"
#include "core/text/text_helpers.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace tsr {

TSR_TYPE(InteractableGroup, Selectable) {
    TSR_FIELD(elementIdName);
    TSR_FIELD(autoInitialiseOnStart);
    TSR_FIELD(defaultSelectableItem).Optional();
    TSR_FIELD(SelectableItems).Optional();
}

int64_t InteractableGroup::ElementId() const {
    return StringExtensions::ToHash(elementIdName, true);
}

void InteractableGroup::Initialise() {
    AddSelection(defaultSelectableItem);
    // AddSelection can append to SelectableItems, so the loop walks a copy whose iterators stay
    // valid.
    for (Selectable* item : std::vector(SelectableItems)) {
        AddSelection(item);
    }
}

void InteractableGroup::AddSelection(Selectable* item) {
    if (!item) {
        return;
    }
    if (auto* handler = As<ISelectableEventHandler>(item)) {
        // Removing the old subscription first leaves just one however often the item is added, as
        // when the default item is also in the list.
        handler->OnSelectedUiEvent().RemoveTarget(this);
        handler->OnSelectedUiEvent() += {this, [this, item] { ChangeSelection(item); }};
    }
    if (!Contains(item)) {
        SelectableItems.emplace_back(item);
    }
}

void InteractableGroup::RemoveUserItem(Selectable* item) {
    if (auto* handler = As<ISelectableEventHandler>(item)) {
        handler->OnSelectedUiEvent().RemoveTarget(this);
    }
    std::erase(SelectableItems, Ref(item));
}

bool InteractableGroup::Contains(Selectable* item) const {
    return std::ranges::count(SelectableItems, Ref(item)) > 0;
}

Selectable* InteractableGroup::GetCurrentSelection(bool mustBeActiveInHierarchy) const {
    const auto isActive = [](const Selectable* item) { return item && item->Object().ActiveInHierarchy(); };
    Selectable* item = ValidSelection();
    if (!mustBeActiveInHierarchy || !item || isActive(item)) {
        return item;
    }
    const auto active = std::ranges::find_if(SelectableItems, isActive);
    // With no active item in the list, the inactive one is still returned, so a caller can't take
    // the result to be active.
    return active == SelectableItems.end() ? item : active->Get();
}

void InteractableGroup::ChangeSelection(Selectable* next) {
    Selectable* previous = currentSelection;
    ChangeSelection_Silent(next);
    onSelectionChangedHandler(*this, previous, next);
}

void InteractableGroup::ChangeSelection_Silent(Selectable* next) {
    currentSelection = next;
    // A null selection clears only the current one, so ValidSelection can still go back to the
    // item before it.
    if (next) {
        lastValidSelection = next;
    }
}

void InteractableGroup::ClearSelections() {
    // ChangeSelection(nullptr) alone would keep this item. Clearing it first also means that
    // listeners no longer see it as the last selection.
    lastValidSelection = nullptr;
    ChangeSelection(nullptr);
}

void InteractableGroup::SelectCurrentSelection(bool mustBeActiveInHierarchy) const {
    if (Selectable* item = GetCurrentSelection(mustBeActiveInHierarchy)) {
        item->Select();
    } else {
        SelectablesUtility::DeselectCurrent();
    }
}

void InteractableGroup::OnSelectedRememberGroupSelection() {
    rememberSelectionHandle =
        Routines::RunSingleton(RememberSelectionAtEndOfFrame(), rememberSelectionHandle, SingletonPolicy::Abort);
}

void InteractableGroup::OnStart() {
    if (autoInitialiseOnStart) {
        Initialise();
    }
}

Routine InteractableGroup::RememberSelectionAtEndOfFrame() {
    // OnSelect starts this while the group is being selected, so the hand-over to an item is put
    // off until the frame ends.
    co_await EndOfFrame();
    SelectCurrentSelection(true);
}

}  // namespace tsr
