/*
 * Builds a menu of option groups and keeps what is ticked in it. selectedStates holds the truth,
 * and the items only display it; items, selectedStates, groupSelectionTypes and groupHeadings
 * share the group index, so they must grow and empty together. A group has to be added before its
 * options. A click on an option passes through OnItemClicked and SetItemSelected, and one on a
 * special entry through SetAllInScope; both refresh the special entries before telling the
 * listener. Opening and closing meet in SetExpanded.
 */
#include "app/widgets/dropdowns/drop_down_list_multiple.h"

#include <algorithm>

#include "app/widgets/dropdowns/drop_down_list_multiple_item.h"
#include "app/widgets/dropdowns/drop_down_list_utils.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "core/pools/template_pool.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(DropDownListMultiple, Widget) {
    TSR_FIELD(sampleHeadings);
    TSR_FIELD(sampleItems);
    TSR_FIELD(mcCheckBox);
    TSR_FIELD(listArea);
    TSR_FIELD(viewPort);
    TSR_FIELD(mainText);
    TSR_METHOD(Expand);
}

void DropDownListMultiple::AddGroup(std::string_view sLocalizedTitle, SelectionType eSelectionType,
                                    HeadingVisibility eHeadingVisibility, int iHeadingStyle) {
    // The style is checked even for a hidden heading. A bad one adds no group, so options added
    // next would land in the group before it.
    if (!IsValidIndex(sampleHeadings, iHeadingStyle)) {
        return;
    }
    Ref<DropDownListMultipleHeading> heading;
    if (eHeadingVisibility == HeadingVisibility::Shown) {
        heading = &TemplatePool::Instantiate(*sampleHeadings[iHeadingStyle], viewPort);
        // items has not grown yet, so its size is the index of the new group: the first heading is
        // "mcHeading0".
        heading->Object().SetName(fmt::format("mcHeading{}", items.size()));
        heading->SetLabel(sLocalizedTitle);
    }
    // A hidden heading is stored as null, which keeps groupHeadings in step with the other
    // vectors.
    groupHeadings.push_back(heading);
    groupSelectionTypes.push_back(eSelectionType);
    selectedStates.emplace_back();
    items.emplace_back();
}

DropDownListMultipleItem* DropDownListMultiple::AppendItem(std::string_view text, int style) {
    if (items.empty() || !IsValidIndex(sampleItems, style)) {
        return nullptr;
    }
    // Both numbers are read before the option is stored. With two groups, the last holding three
    // options, the new one is group 1, index 3, named "mcSelectableOption1_3".
    const int group = Count(items) - 1;
    const int index = Count(items.back());
    DropDownListMultipleItem& item = TemplatePool::Instantiate(*sampleItems[style], viewPort);
    item.Object().SetName(fmt::format("mcSelectableOption{}_{}", group, index));
    item.SetOwner(this, group, index);
    item.SetText(text, text);
    items.back().emplace_back(&item);
    // Each option, special entries included, needs its own flag here, because
    // SetItemSelectedInternal writes to an existing place.
    selectedStates.back().push_back(false);
    return &item;
}

void DropDownListMultiple::AddItem(std::string_view sLocalizedText, bool bInitiallySelected, int iItemStyle) {
    // A refused option takes no index. In a Single group with A ticked, adding B ticked and then C
    // unticked leaves C at index 1.
    if (bInitiallySelected && !items.empty() && groupSelectionTypes.back() == SelectionType::Single &&
        std::ranges::any_of(OrdinaryItems(Count(items) - 1), [this](auto* item) { return IsSelected(*item); })) {
        return;
    }
    if (DropDownListMultipleItem* item = AppendItem(sLocalizedText, iItemStyle)) {
        SetItemSelectedInternal(*item, bInitiallySelected);
        // A Clear or Select all entry added before this option must not go on saying that nothing, or everything, is
        // ticked: a menu built with some options ticked would offer no Clear until its first change.
        UpdateSpecialButtonStates();
    }
}

void DropDownListMultiple::AddItem(std::string_view sLocalizedText, SpecialFunction eSpecialFunction,
                                   SpecialScope eSpecialScope, int iItemStyle) {
    if (DropDownListMultipleItem* entry = AppendItem(sLocalizedText, iItemStyle)) {
        // Must come before the refresh, which passes over entries that have no special function.
        entry->SetSpecialFunction(eSpecialFunction, eSpecialScope);
        UpdateSpecialButtonStates();
    }
}

void DropDownListMultiple::Clear() {
    // items is emptied first, so GetItem finds nothing while the options go back. They are
    // released before the children of viewPort are destroyed, or the pool would be handed
    // destroyed options.
    for (const auto& group : std::exchange(items, {})) {
        for (const Ref<DropDownListMultipleItem>& item : group) {
            TemplatePool::TryRelease(item);
        }
    }
    selectedStates.clear();
    groupHeadings.clear();
    groupSelectionTypes.clear();
    SceneObjects::DestroyChildren(*viewPort);
}

DropDownListMultipleItem* DropDownListMultiple::GetItem(int iGroup, int iItem) const {
    return IsValidIndex(items, iGroup) && IsValidIndex(items[iGroup], iItem) ? items[iGroup][iItem].Get() : nullptr;
}

// Gives the options in menu order, without the special entries. kEveryGroup takes them from all
// groups, and a group that does not exist gives an empty result.
std::vector<DropDownListMultipleItem*> DropDownListMultiple::OrdinaryItems(int group) const {
    std::vector<DropDownListMultipleItem*> ordinary;
    for (const auto& groupItems : items) {
        std::ranges::copy_if(groupItems, std::back_inserter(ordinary), [group](const auto& item) {
            return !item->GetSpecialFunction() && (group == kEveryGroup || item->Group() == group);
        });
    }
    return ordinary;
}

int DropDownListMultiple::ScopeOf(const DropDownListMultipleItem& entry) {
    return entry.GetScope() == SpecialScope::Global ? kEveryGroup : entry.Group();
}

bool DropDownListMultiple::IsItemSelected(int iGroup, int iItem) const {
    // GetItem has checked both indexes by the time the flag is read, since each option has a flag
    // at the same place.
    return GetItem(iGroup, iItem) && selectedStates[iGroup][iItem];
}

bool DropDownListMultiple::IsSelected(const DropDownListMultipleItem& item) const {
    return IsItemSelected(item.Group(), item.Index());
}

void DropDownListMultiple::SetItemSelectedInternal(DropDownListMultipleItem& item, bool value) {
    // The flag and the check mark change together here; writing one alone would let the menu show
    // something other than what GetSelectedItems returns.
    At(At(selectedStates, item.Group()), item.Index()) = value;
    item.SetSelected(value);
}

bool DropDownListMultiple::SetGroupSelected(int group, bool value) {
    bool changed = false;
    for (DropDownListMultipleItem* item : OrdinaryItems(group)) {
        // Compared before the write, which would otherwise hide the difference. One changed option
        // is enough to make the result true.
        changed |= IsSelected(*item) != value;
        SetItemSelectedInternal(*item, value);
    }
    return changed;
}

void DropDownListMultiple::SetItemSelected(int iGroup, int iItem, bool bSelected, bool bNotify) {
    DropDownListMultipleItem* item = GetItem(iGroup, iItem);
    // Special entries are refused because their state is worked out from the options. An unchanged
    // value returns early, so the listener hears of real changes only. Other options of a Single
    // group are left alone here; OnItemClicked clears them beforehand.
    if (!item || item->GetSpecialFunction() || IsSelected(*item) == bSelected) {
        return;
    }
    SetItemSelectedInternal(*item, bSelected);
    UpdateSpecialButtonStates();
    if (bNotify) {
        onSelectedItemsChangedListener(this, iGroup, iItem);
    }
}

void DropDownListMultiple::ApplySelectionsDontNotify(Selections abNewSelections) {
    for (int group = 0; group < Count(abNewSelections); ++group) {
        if (!IsValidIndex(items, group)) {
            return;
        }
        for (int index = 0; index < Count(abNewSelections[group]); ++index) {
            DropDownListMultipleItem* item = GetItem(group, index);
            if (!item) {
                return;
            }
            // Flags of special entries are skipped but still take up their index, so a result of
            // GetSelectedItems can be passed back as it is. Options beyond the end of a given
            // group keep their state.
            if (!item->GetSpecialFunction()) {
                SetItemSelectedInternal(*item, abNewSelections[group][index]);
            }
        }
    }
    UpdateSpecialButtonStates();
}

void DropDownListMultiple::DeselectAll() {
    SetGroupSelected(kEveryGroup, false);
}

void DropDownListMultiple::UpdateSpecialButtonStates() {
    for (const auto& group : items) {
        for (const Ref<DropDownListMultipleItem>& entry : group) {
            if (!entry->GetSpecialFunction()) {
                continue;
            }
            const bool selects = entry->GetSpecialFunction() == SpecialFunction::SelectAll;
            // Select all is done when every option in its scope is ticked, Clear when none is:
            // flags true, false, true leave both undone. With no options in scope all_of is true,
            // so an entry added first starts as done.
            const bool isDone = std::ranges::all_of(OrdinaryItems(ScopeOf(*entry)),
                                                    [&](const auto* item) { return IsSelected(*item) == selects; });
            SetItemSelectedInternal(*entry, isDone);
            // Only Clear is disabled when done. Select all stays pressable, and pressing it then
            // changes nothing, so SetAllInScope tells nobody.
            if (!selects) {
                entry->SetEnabled(!isDone);
            }
        }
    }
}

void DropDownListMultiple::OnItemClicked(DropDownListMultipleItem& item) {
    if (!expanded) {
        return;
    }
    const bool wasSelected = IsSelected(item);
    // A Single group keeps its choice when that is clicked again. Otherwise the group is cleared
    // silently first: with flags true, false and a click on option 1, they become false, false and
    // then false, true, with one notification.
    if (At(groupSelectionTypes, item.Group()) == SelectionType::Single) {
        if (wasSelected) {
            return;
        }
        SetGroupSelected(item.Group(), false);
    }
    SetItemSelected(item.Group(), item.Index(), !wasSelected, true);
}

void DropDownListMultiple::SetAllInScope(DropDownListMultipleItem& entry, bool value) {
    if (SetGroupSelected(ScopeOf(entry), value)) {
        UpdateSpecialButtonStates();
        // The listener gets the place of the entry that was pressed, not of the options it
        // changed.
        onSelectedItemsChangedListener(this, entry.Group(), entry.Index());
    }
}

bool DropDownListMultiple::AreItemStatesEqual(const std::optional<Selections>& oldState,
                                              const std::optional<Selections>& newState) {
    // Two empty optionals compare equal, so the first test is what makes a missing pair count as
    // different.
    return oldState && oldState == newState;
}

bool DropDownListMultiple::AreItemStatesEqualSized(const std::optional<Selections>& oldState,
                                                   const std::optional<Selections>& newState) {
    // Compares the number of groups and the size of each, not the flags: {true, false} matches
    // {false, false}, but not {true}.
    return oldState && newState && std::ranges::equal(*oldState, *newState, {}, std::ranges::size, std::ranges::size);
}

void DropDownListMultiple::SetItemEnabled(int iGroup, int iItem, bool bEnabled) {
    if (DropDownListMultipleItem* item = GetItem(iGroup, iItem)) {
        item->SetEnabled(bEnabled);
    }
}

void DropDownListMultiple::SetItemText(int iGroup, int iItem, std::string_view sText) {
    if (DropDownListMultipleItem* item = GetItem(iGroup, iItem)) {
        // Passes no raw text, so GetRawItemText goes on returning the text given to AddItem.
        item->SetText(sText);
    }
}

std::string DropDownListMultiple::GetItemText(int iGroup, int iItem) const {
    const DropDownListMultipleItem* item = GetItem(iGroup, iItem);
    return item ? item->GetText() : "";
}

std::string DropDownListMultiple::GetRawItemText(int iGroup, int iItem) const {
    const DropDownListMultipleItem* item = GetItem(iGroup, iItem);
    return item ? item->GetRawText() : "";
}

void DropDownListMultiple::SetTitleText(std::string_view sTitleText) {
    mainText->SetText(sTitleText);
}

void DropDownListMultiple::SetSelected(bool bSelected) {
    mcCheckBox->SetActive(bSelected);
}

void DropDownListMultiple::SetMenuSize(MenuSize newSize) {
    // In the order of MenuSize, whose value is the index: Small plays "short" and Large plays
    // "long". A change to the enum must be made here too.
    constexpr std::string_view kLabels[] = {"tiny", "short", "medium", "long"};
    if (const int index = static_cast<int>(newSize); IsValidIndex(kLabels, index)) {
        listArea->GotoAndPlayByLabel(kLabels[index], 0);
    }
}

void DropDownListMultiple::SetExpanded(bool value, bool fromOutOfBoundsClick) {
    expanded = value;
    // Shown before the keys move, because KeyTarget accepts only a button that is active. The
    // listener comes last and sees the finished state.
    listArea->Object().SetActive(value);
    MoveKeysOnExpand(value);
    onStateChangedListener(this, value, fromOutOfBoundsClick);
}

void DropDownListMultiple::MoveKeysOnExpand(bool value) {
    if (!value) {
        DropDownListUtils::TakeKeysBack(listArea->GetTransform(), GetComponent<TSRButton>());
        return;
    }
    TSRButton* first = nullptr;
    TSRButton* chosen = nullptr;
    for (int group = 0; group < Count(items) && !chosen; ++group) {
        for (DropDownListMultipleItem* item : OrdinaryItems(group)) {
            TSRButton* target = item->KeyTarget();
            first = first ? first : target;
            // Ticks in a Multiple group do not count. If group 0 is Multiple and option 2 of
            // Single group 1 is ticked, that option gets the keys; with no such choice, the first
            // option that can be pressed does.
            if (target && IsSelected(*item) && groupSelectionTypes[group] == SelectionType::Single) {
                chosen = target;
                break;
            }
        }
    }
    if (TSRButton* target = chosen ? chosen : first) {
        DropDownListUtils::GiveKeysTo(*target, listArea->GetTransform());
    }
}

Rect DropDownListMultiple::FloatingListArea() const {
    return expanded ? listArea->GetTransform().WorldRect() : Rect{};
}

void DropDownListMultiple::CollapseInternal(bool fromOutOfBoundsClick) {
    // Closing a closed menu does nothing, so Update and CloseFloatingList can ask freely without a
    // false report to the listener.
    if (expanded) {
        SetExpanded(false, fromOutOfBoundsClick);
    }
}

void DropDownListMultiple::OnStart() {
    // Uses the current flag rather than false, so a menu expanded before its start stays open.
    listArea->Object().SetActive(expanded);
}

void DropDownListMultiple::Update() {
    if (DropDownListUtils::WasPressedOutside(GetTransform(), listArea->GetTransform())) {
        CollapseInternal(true);
    }
}

}  // namespace tsr
