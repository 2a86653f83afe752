#pragma once

#include "app/widgets/dropdowns/drop_down_list_multiple.h"
#include "engine/ui/input/events.h"

namespace tsr {

class TSRButton;

// One option of a DropDownListMultiple, or one of its entries that select or clear others. Escape on it closes the
// menu, and is taken, so that the window's back does not go as well.
class DropDownListMultipleItem : public Component, public ISelectionHandler {
public:
    using SpecialFunction = DropDownListMultiple::SpecialFunction;
    using SpecialScope = DropDownListMultiple::SpecialScope;

    void SetOwner(DropDownListMultiple* oOwner, int iGroup, int iIndex);
    int Group() const { return group; }
    int Index() const { return index; }

    // The raw text stays as it is unless one is given.
    void SetText(std::string_view text, std::optional<std::string_view> newRawText = {});
    const std::string& GetText() const;
    const std::string& GetRawText() const { return rawText ? *rawText : GetText(); }
    // Only its check mark.
    void SetSelected(bool selected);
    // Of its button.
    void SetEnabled(bool value);

    void SetSpecialFunction(SpecialFunction function, SpecialScope newScope);
    // Absent for an ordinary option.
    std::optional<SpecialFunction> GetSpecialFunction() const { return specialFunction; }
    SpecialScope GetScope() const { return scope; }
    void OnSelectAll() { owner->OnSelectAllClicked(*this); }
    void OnClear() { owner->OnClearClicked(*this); }
    // The control that the keys move to, when it can be pressed.
    TSRButton* KeyTarget() const;

    bool OnKeyboard(const InputEvent& event) override;

protected:
    void OnStart() override;

private:
    TSR_REFLECTED(DropDownListMultipleItem);

    void OnClicked() { owner->OnItemClicked(*this); }

    Ref<TSRButton> button;
    Ref<SceneObject> checkBox;
    Ref<Label> label;

    Ref<DropDownListMultiple> owner;
    int group = 0;
    int index = 0;
    std::optional<SpecialFunction> specialFunction;
    SpecialScope scope = SpecialScope::Group;
    std::optional<std::string> rawText;
};

// The title of a group of options.
class DropDownListMultipleHeading : public Component {
public:
    const std::string& label() const;
    void SetLabel(std::string_view text);

    Ref<SceneObject> checkBox;
    Ref<Label> optionText;
};

}  // namespace tsr
