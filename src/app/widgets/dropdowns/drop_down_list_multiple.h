#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/widgets/widget.h"
#include "engine/reflect/fwd.h"
#include "engine/ui/controls/floating_list.h"

namespace tsr::engine {
class Label;
}

namespace tsr {

class DropDownListMultipleHeading;
class DropDownListMultipleItem;
class SimpleAnimator;

// A menu of groups of options, as for a filter. `use: shared/drop_down_menu` gives one. An option that does not exist
// takes no change, and reads as unselected and empty.
class DropDownListMultiple : public Widget, public engine::IFloatingList {
public:
    enum class SelectionType { Single, Multiple };
    enum class SpecialFunction { SelectAll, Clear };
    enum class SpecialScope { Group, Global };
    enum class HeadingVisibility { Shown, Hidden };
    enum class MenuSize { Tiny, Small, Medium, Large };

    // A flag for each option of each group, the special entries among them.
    using Selections = std::vector<std::vector<bool>>;

    Delegate<void(DropDownListMultiple*, int group, int item)> onSelectedItemsChangedListener;
    Delegate<void(DropDownListMultiple*, bool expanded, bool fromOutOfBoundsClick)> onStateChangedListener;

    // A style is an index into the templates; with an unknown one nothing is added. Options go into the last group.
    void AddGroup(std::string_view sLocalizedTitle, SelectionType eSelectionType,
                  HeadingVisibility eHeadingVisibility = HeadingVisibility::Shown, int iHeadingStyle = 0);
    // A second selected option of a Single group is not added.
    void AddItem(std::string_view sLocalizedText, bool bInitiallySelected = false, int iItemStyle = 0);
    // An entry that selects or clears others. It is checked while it has nothing left to do.
    void AddItem(std::string_view sLocalizedText, SpecialFunction eSpecialFunction, SpecialScope eSpecialScope,
                 int iItemStyle = 0);
    void Clear();

    Selections GetSelectedItems() const { return selectedStates; }
    bool IsItemSelected(int iGroup, int iItem) const;
    void SetItemSelected(int iGroup, int iItem, bool bSelected, bool bNotify);
    // Stops at the first option that the menu lacks.
    void ApplySelectionsDontNotify(Selections abNewSelections);
    void DeselectAll();
    // False when either is missing.
    static bool AreItemStatesEqual(const std::optional<Selections>& oldState,
                                   const std::optional<Selections>& newState);
    static bool AreItemStatesEqualSized(const std::optional<Selections>& oldState,
                                        const std::optional<Selections>& newState);

    DropDownListMultipleItem* GetItem(int iGroup, int iItem) const;
    void SetItemEnabled(int iGroup, int iItem, bool bEnabled);
    void SetItemText(int iGroup, int iItem, std::string_view sText);
    std::string GetItemText(int iGroup, int iItem) const;
    // The text that the option was added with.
    std::string GetRawItemText(int iGroup, int iItem) const;

    void SetTitleText(std::string_view sTitleText);
    // The check mark of the control itself.
    void SetSelected(bool bSelected);
    void SetSelectedVisible(bool visible) { SetSelected(visible); }
    void SetMenuSize(MenuSize newSize);
    // Opens a closed menu, and closes an open one.
    void Expand() { SetExpanded(!expanded, false); }
    void Collapse() { CollapseInternal(false); }
    bool IsExpanded() const { return expanded; }

    bool IsFloatingListOpen() const override { return expanded; }
    Rect FloatingListArea() const override;
    void CloseFloatingList() override { CollapseInternal(true); }

    void OnItemClicked(DropDownListMultipleItem& item);
    void OnSelectAllClicked(DropDownListMultipleItem& entry) { SetAllInScope(entry, true); }
    void OnClearClicked(DropDownListMultipleItem& entry) { SetAllInScope(entry, false); }

protected:
    void OnStart() override;
    void Update() override;

private:
    TSR_REFLECTED(DropDownListMultiple);

    static constexpr int kEveryGroup = -1;

    // Null when there is no group or no such style.
    DropDownListMultipleItem* AppendItem(std::string_view text, int style);
    std::vector<DropDownListMultipleItem*> OrdinaryItems(int group) const;
    static int ScopeOf(const DropDownListMultipleItem& entry);
    bool IsSelected(const DropDownListMultipleItem& item) const;
    // These neither tell the listener nor refresh the special entries. The second is true when it changed anything.
    void SetItemSelectedInternal(DropDownListMultipleItem& item, bool value);
    bool SetGroupSelected(int group, bool value);
    void SetAllInScope(DropDownListMultipleItem& entry, bool value);
    void UpdateSpecialButtonStates();
    void SetExpanded(bool value, bool fromOutOfBoundsClick);
    // Opened, the menu hands the keys to the choice of its first one-choice group, else to its first option, so that
    // a filter opens at its top; closed, it takes them back from an option that held them.
    void MoveKeysOnExpand(bool value);
    void CollapseInternal(bool fromOutOfBoundsClick);

    Selections selectedStates;
    std::vector<std::vector<Ref<DropDownListMultipleItem>>> items;
    std::vector<SelectionType> groupSelectionTypes;
    std::vector<Ref<DropDownListMultipleHeading>> groupHeadings;
    bool expanded = false;

    std::vector<Ref<DropDownListMultipleHeading>> sampleHeadings;
    std::vector<Ref<DropDownListMultipleItem>> sampleItems;
    Ref<SceneObject> mcCheckBox;
    // Has the states "tiny", "short", "medium" and "long".
    Ref<SimpleAnimator> listArea;
    Ref<Transform> viewPort;
    Ref<Label> mainText;
};

}  // namespace tsr
