/*
 * Runs a list that offers several texts and keeps one choice. AddItem clones the template into
 * optionContainer and stores the text beside it, so a position in items is also the position in
 * txtLabels and the value of selectedIndex. A press or submit on the list toggles Expand and
 * Collapse; one on an option goes through OnItemClicked, which closes the list, stores the choice
 * and then tells the listener. The keys enter the options one Update after opening and leave them
 * in Collapse.
 */
#include "app/widgets/dropdowns/drop_down_list.h"

#include <algorithm>

#include "app/widgets/dropdowns/drop_down_list_utils.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "core/pools/template_pool.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(DropDownListItem, Component) {
    TSR_FIELD(optionTextLabel);
    TSR_FIELD(thisAnimator);
    TSR_FIELD(button).Optional();
}

TSR_TYPE(DropDownList, Widget) {
    TSR_FIELD(hitShape);
    TSR_FIELD(dropDownListItemTemplate);
    TSR_FIELD(thisAnimator);
    TSR_FIELD(optionContainer);
    TSR_FIELD(listArea);
    TSR_FIELD(resolutionTextLabel);
}

void DropDownListItem::SetOwner(DropDownList* list) {
    oOwner = list;
}

const std::string& DropDownListItem::label() const {
    return optionTextLabel->Text();
}

void DropDownListItem::SetLabel(std::string_view text) {
    optionTextLabel->SetText(text);
}

void DropDownListItem::OnPointerEnter(PointerEvent&) {
    thisAnimator->GotoAndPlayByLabel("over");
}

void DropDownListItem::OnPointerExit(PointerEvent&) {
    thisAnimator->GotoAndPlayByLabel("up");
}

void DropDownListItem::OnPointerDown(PointerEvent&) {
    // It is about to be hidden, and then hears of no exit.
    thisAnimator->GotoAndPlayByLabel("up");
    oOwner->OnItemClicked(*this);
}

void DropDownListItem::OnSubmit() {
    // Without a usable button a submit does nothing, whereas a pointer press does not ask about
    // the button.
    if (KeyTarget()) {
        oOwner->OnItemClicked(*this);
    }
}

bool DropDownListItem::OnKeyboard(const InputEvent& event) {
    if (!DropDownListUtils::IsCloseKey(event) || !oOwner || !oOwner->IsExpanded()) {
        return false;
    }
    oOwner->Collapse();
    return true;
}

TSRButton* DropDownListItem::KeyTarget() const {
    return button && button->IsActiveAndEnabled() && button->IsInteractable() ? button.Get() : nullptr;
}

void DropDownList::Setup() {
    optionContainer->SetActive(false);
    // Written directly rather than through Collapse, so no animation plays and no listener hears
    // of it. Options already added stay.
    expanded = false;
    columnLengthMax = 0;
    SetSelectedItem(-1);
}

void DropDownList::AddItem(std::string_view sItemText) {
    DropDownListItem& item = TemplatePool::Instantiate(*dropDownListItemTemplate, &optionContainer->GetTransform());
    item.SetOwner(this);
    item.SetLabel(sItemText);
    items.emplace_back(&item);
    txtLabels.emplace_back(sItemText);
}

void DropDownList::Clear() {
    SceneObjects::ClearList(items);
    txtLabels.clear();
    SetSelectedItem(-1);
}

void DropDownList::SetSelectedItem(int iIndex) {
    // With three texts, 7 becomes 2 and -5 becomes -1. With no texts the upper bound is -1 as
    // well, so the range stays valid and the result is none.
    selectedIndex = std::clamp(iIndex, -1, Count(txtLabels) - 1);
    resolutionTextLabel->SetText(selectedIndex < 0 ? "" : txtLabels[selectedIndex]);
}

void DropDownList::Expand() {
    // The exchange makes a second call do nothing, so the listener hears once for each opening.
    if (!std::exchange(expanded, true)) {
        thisAnimator->GotoAndPlayByLabel("down");
        optionContainer->SetActive(true);
        // The press that opened it selects the list itself after this: the keys move on at the next frame.
        keysToOptions = true;
        onStateChangedListener(this, true);
    }
}

void DropDownList::Collapse() {
    if (std::exchange(expanded, false)) {
        ShowRestingState();
        // Drops a handover still waiting for Update, as when the list closes in the frame it
        // opened. The keys are then taken back before the container is hidden, and the listener
        // comes last, when all is closed.
        keysToOptions = false;
        MoveKeysOnExpand(false);
        optionContainer->SetActive(false);
        onStateChangedListener(this, false);
    }
}

void DropDownList::SetEnabled(bool value) {
    if (std::exchange(bEnabled, value) == value) {
        return;
    }
    // bEnabled is already false here, so Collapse itself ends in the "disabled" state through
    // ShowRestingState.
    if (!bEnabled && expanded) {
        Collapse();
    } else {
        ShowRestingState();
    }
}

Rect DropDownList::FloatingListArea() const {
    return expanded ? listArea->WorldRect() : Rect{};
}

void DropDownList::OnItemClicked(DropDownListItem& oItem) {
    const auto found = std::ranges::find(items, Ref(&oItem));
    if (!expanded || found == items.end()) {
        return;
    }
    // Taken before Collapse, whose listener could change items and invalidate the iterator. That
    // listener still reads the previous SelectedIndex; onSelectedItemChangedListener reads the new
    // one, and is told even when the same option is chosen again.
    const int index = static_cast<int>(found - items.begin());
    Collapse();
    SetSelectedItem(index);
    onSelectedItemChangedListener(this, index);
}

void DropDownList::OnPointerDown(PointerEvent&) {
    if (bEnabled) {
        expanded ? Collapse() : Expand();
    }
}

void DropDownList::OnSubmit() {
    if (bEnabled && hitShape && hitShape->IsInteractable()) {
        expanded ? Collapse() : Expand();
    }
}

void DropDownList::MoveKeysOnExpand(bool value) {
    if (!value) {
        DropDownListUtils::TakeKeysBack(optionContainer->GetTransform(), hitShape.Get());
        return;
    }
    const DropDownListItem* chosen = IsValidIndex(items, selectedIndex) ? items[selectedIndex].Get() : nullptr;
    TSRButton* target = chosen ? chosen->KeyTarget() : nullptr;
    // Reached with no target when nothing is chosen or the chosen option cannot be pressed: with
    // option 2 chosen but not interactable, the search starts again at 0. If no option qualifies,
    // the keys stay where they are.
    for (size_t i = 0; i < items.size() && !target; ++i) {
        target = items[i] ? items[i]->KeyTarget() : nullptr;
    }
    if (target) {
        DropDownListUtils::GiveKeysTo(*target, optionContainer->GetTransform());
    }
}

void DropDownList::SetMouseOver(bool over) {
    isMouseOver = over;
    // An open list keeps its "down" state. The hover is still recorded, so Collapse can pick
    // "over" or "up" correctly.
    if (bEnabled && !expanded) {
        ShowRestingState();
    }
}

void DropDownList::ShowRestingState() {
    thisAnimator->GotoAndPlayByLabel(!bEnabled ? "disabled" : isMouseOver ? "over" : "up");
}

void DropDownList::Update() {
    // The request is cleared whether or not the list is still open, so it is acted on at most
    // once.
    if (std::exchange(keysToOptions, false) && expanded) {
        MoveKeysOnExpand(true);
    }
    if (DropDownListUtils::WasPressedOutside(GetTransform(), *listArea)) {
        OnMouseDownStage();
    }
}

void DropDownList::OnMouseDownStage() {
    if (IsEnabled()) {
        Collapse();
    }
}

}  // namespace tsr
