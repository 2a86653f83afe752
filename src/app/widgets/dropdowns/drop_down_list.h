#pragma once

#include <string>
#include <vector>

#include "app/widgets/widget.h"
#include "engine/reflect/fwd.h"
#include "engine/ui/controls/floating_list.h"
#include "engine/ui/input/events.h"

namespace tsr::engine {
class Label;
}

namespace tsr {

class DropDownList;
class SimpleAnimator;
class TSRButton;

// One option of a DropDownList. A press chooses it, as Return does while the keys are on it; Escape there closes the
// list, and is taken, so that the window's back does not go as well.
class DropDownListItem : public Component, public IHoverHandler, public IPressHandler, public ISelectionHandler {
public:
    DropDownList* owner() const { return oOwner; }
    void SetOwner(DropDownList* list);
    const std::string& label() const;
    void SetLabel(std::string_view text);

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnSubmit() override;
    bool OnKeyboard(const InputEvent& event) override;
    // The control that the keys move to, when it can be pressed.
    TSRButton* KeyTarget() const;

private:
    TSR_REFLECTED(DropDownListItem);

    Ref<DropDownList> oOwner;
    Ref<TSRButton> button;
    Ref<Label> optionTextLabel;
    Ref<SimpleAnimator> thisAnimator;
};

// Chooses one of several texts. `use: shared/drop_down_list` gives one. Return opens it as a press does; opened, it
// hands the keys to its chosen option, else to its first, and takes them back as it closes.
class DropDownList : public Widget,
                     public IHoverHandler,
                     public IPressHandler,
                     public ISelectionHandler,
                     public engine::IFloatingList {
public:
    // Told when it opens or closes.
    Delegate<void(DropDownList*, bool expanded)> onStateChangedListener;
    // Told of the player's choices only.
    Delegate<void(DropDownList*, int index)> onSelectedItemChangedListener;
    Ref<TSRButton> hitShape;

    // Closed, with nothing chosen.
    void Setup();
    void SetColumnLength(int iColumnLengthMax) { columnLengthMax = iColumnLengthMax; }
    void AddItem(std::string_view sItemText);
    void Clear();
    // Past the end is the last option, and below 0 is none.
    void SetSelectedItem(int iIndex);
    // -1 for none.
    int SelectedIndex() const { return selectedIndex; }

    void Expand();
    void Collapse();
    bool IsExpanded() const { return expanded; }
    // Whether it takes input. The component's own switch is Component::SetEnabled.
    void SetEnabled(bool value);
    void OnItemClicked(DropDownListItem& oItem);
    // A press somewhere else.
    void OnMouseDownStage();

    void OnPointerEnter(PointerEvent&) override { SetMouseOver(true); }
    void OnPointerExit(PointerEvent&) override { SetMouseOver(false); }
    void OnPointerDown(PointerEvent& event) override;
    void OnSubmit() override;

    bool IsFloatingListOpen() const override { return expanded; }
    Rect FloatingListArea() const override;
    void CloseFloatingList() override { Collapse(); }

protected:
    void Update() override;

private:
    TSR_REFLECTED(DropDownList);

    void SetMouseOver(bool over);
    void ShowRestingState();
    void MoveKeysOnExpand(bool value);

    std::vector<Ref<DropDownListItem>> items;
    std::vector<std::string> txtLabels;
    int selectedIndex = -1;
    int columnLengthMax = 0;
    bool expanded = false;
    bool bEnabled = true;
    bool isMouseOver = false;
    bool keysToOptions = false;

    Ref<DropDownListItem> dropDownListItemTemplate;
    // Has the states "up", "over", "down" and "disabled".
    Ref<SimpleAnimator> thisAnimator;
    Ref<SceneObject> optionContainer;
    Ref<Transform> listArea;
    Ref<Label> resolutionTextLabel;
};

}  // namespace tsr
