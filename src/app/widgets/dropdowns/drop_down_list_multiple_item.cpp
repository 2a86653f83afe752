/*
 * Implements the options and headings of a grouped menu. An option knows its owner and its place
 * there, but its selection lives in the owner, and the check box merely shows it.
 * SetSpecialFunction turns an option into an entry that acts on others, by giving its button a
 * different listener.
 */
#include "app/widgets/dropdowns/drop_down_list_multiple_item.h"

#include "app/widgets/dropdowns/drop_down_list_utils.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(DropDownListMultipleItem, Component) {
    TSR_FIELD(button).Optional();
    TSR_FIELD(checkBox).Optional();
    TSR_FIELD(label);
}

TSR_TYPE(DropDownListMultipleHeading, Component) {
    TSR_FIELD(checkBox).Optional();
    TSR_FIELD(optionText);
}

void DropDownListMultipleItem::OnStart() {
    // An entry already marked by SetSpecialFunction has its own listener; a second one would also
    // treat the press as an ordinary choice.
    if (button && !specialFunction) {
        button->AddListener({this, &DropDownListMultipleItem::OnClicked});
    }
}

void DropDownListMultipleItem::SetOwner(DropDownListMultiple* oOwner, int iGroup, int iIndex) {
    owner = oOwner;
    // Must match the option's place in the owner's vectors, since the owner looks up its flag with
    // these two numbers.
    group = iGroup;
    index = iIndex;
}

void DropDownListMultipleItem::SetText(std::string_view text, std::optional<std::string_view> newRawText) {
    label->SetText(text);
    // Left out, the raw text stays as it was, so a changed label can still be traced to its first
    // text.
    if (newRawText) {
        rawText = *newRawText;
    }
}

const std::string& DropDownListMultipleItem::GetText() const {
    return label->Text();
}

void DropDownListMultipleItem::SetSelected(bool selected) {
    if (checkBox) {
        checkBox->SetActive(selected);
    }
}

void DropDownListMultipleItem::SetEnabled(bool value) {
    if (button) {
        // False also makes KeyTarget null, so an opening menu does not hand the keys to this
        // option.
        button->SetInteractable(value);
    }
}

TSRButton* DropDownListMultipleItem::KeyTarget() const {
    return button && button->IsActiveAndEnabled() && button->IsInteractable() ? button.Get() : nullptr;
}

bool DropDownListMultipleItem::OnKeyboard(const InputEvent& event) {
    if (!DropDownListUtils::IsCloseKey(event) || !owner || !owner->IsExpanded()) {
        return false;
    }
    owner->Collapse();
    return true;
}

void DropDownListMultipleItem::SetSpecialFunction(SpecialFunction function, SpecialScope newScope) {
    specialFunction = function;
    scope = newScope;
    // Needs a TSRButton on the same object. Call this once for each entry, as every call adds
    // another listener.
    button = GetComponent<TSRButton>();
    button->AddListener({this, function == SpecialFunction::Clear ? &DropDownListMultipleItem::OnClear
                                                                  : &DropDownListMultipleItem::OnSelectAll});
}

const std::string& DropDownListMultipleHeading::label() const {
    return optionText->Text();
}

void DropDownListMultipleHeading::SetLabel(std::string_view text) {
    optionText->SetText(text);
}

}  // namespace tsr
