#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/controls/selectable.h"

namespace tsr {

// A control that tells when it is selected.
class ISelectableEventHandler {
public:
    virtual Event<>& OnSelectedUiEvent() = 0;

protected:
    ~ISelectableEventHandler() = default;
};

// Stands for several controls in navigation: when it is selected it hands the selection on, as the frame ends, to the
// item that had it last.
class InteractableGroup : public Selectable {
public:
    // The group, the previous item and the next, which may be the same.
    Event<InteractableGroup&, Selectable*, Selectable*> onSelectionChangedHandler;
    bool autoInitialiseOnStart = true;
    std::vector<Ref<Selectable>> SelectableItems;

    int64_t ElementId() const;
    void SetElementName(std::string name) { elementIdName = std::move(name); }
    Selectable* DefaultSelection() const { return defaultSelectableItem; }
    void SetDefaultUserItem(Selectable* item) { defaultSelectableItem = item; }

    // Begins to follow the listed items, and the default one.
    void Initialise();
    void AddSelection(Selectable* item);
    void RemoveUserItem(Selectable* item);
    bool Contains(Selectable* item) const;

    Selectable* CurrentSelection() const { return currentSelection; }
    Selectable* LastSelection() const { return lastValidSelection ? lastValidSelection : defaultSelectableItem; }
    Selectable* ValidSelection() const { return currentSelection ? CurrentSelection() : LastSelection(); }
    // When the valid selection must be active and is not: the first item that is, if any.
    Selectable* GetCurrentSelection(bool mustBeActiveInHierarchy) const;

    void ChangeSelection(Selectable* next);
    void ChangeSelection_Silent(Selectable* next);
    void ClearSelections();
    void ClearSelections_Silent() { currentSelection = lastValidSelection = nullptr; }

    // With no item, nothing is left selected.
    void SelectCurrentSelection(bool mustBeActiveInHierarchy) const;
    void RememberCurrentSelectionAtEndOfFrame() const { SelectCurrentSelection(true); }
    void OnSelectedRememberGroupSelection();
    void OnSelect() override { OnSelectedRememberGroupSelection(); }

protected:
    void OnStart() override;

private:
    TSR_REFLECTED(InteractableGroup);

    Routine RememberSelectionAtEndOfFrame();

    std::string elementIdName;
    Ref<Selectable> defaultSelectableItem;
    Ref<Selectable> currentSelection;
    Ref<Selectable> lastValidSelection;
    RoutineHandle rememberSelectionHandle;
};

}  // namespace tsr
