/*
 * Shows one team's abilities a tab at a time and fires one on its second tap. Entries lie in one
 * flat array, so a tab's rows start at the tab number times three. Most setters change an entry
 * and call Refresh, which redraws everything from the stored state. SetAbilityInfo and
 * SetEmptyAbilityInfo do not, so a batch of them needs a refreshing call afterwards. hintSlot
 * names the entry in the bubble and also serves as the memory of the first tap.
 */
#include "battle/screen/hud/tabbed_ability_list.h"

#include "app/common/kelm_constants.h"
#include "app/ui/ui_manager.h"
#include "battle/flow/picture_keys.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(TabbedAbilityList::AbilityUIDefinition) {
    TSR_FIELD(btn);
    TSR_FIELD(tile);
    TSR_FIELD(look);
    TSR_FIELD(title);
    TSR_FIELD(cost);
    TSR_FIELD(focusMark);
}

TSR_TYPE(TabbedAbilityList::Tab) {
    TSR_FIELD(btn);
    TSR_FIELD(icon);
    TSR_FIELD(selectedMark);
    TSR_FIELD(readyMark);
}

TSR_TYPE(TabbedAbilityList, Component) {
    TSR_FIELD(abilities);
    TSR_FIELD(tab);
    TSR_FIELD(bubble);
    TSR_FIELD(bubbleName);
    TSR_FIELD(bubbleDescription);
    TSR_FIELD(bubbleAction);
}

void TabbedAbilityList::Setup() {
    for (int row = 0; row < Count(abilities); ++row) {
        // The listener carries a row, not a slot, because the same buttons serve whichever tab is
        // open.
        abilities[row].btn->AddListener(TSRButtonActionData({this, &TabbedAbilityList::OnEntryClicked}, row));
    }
    for (int i = 0; i < Count(tab); ++i) {
        tab[i].btn->AddListener(TSRButtonActionData({this, &TabbedAbilityList::SetTab}, i));
    }
}

void TabbedAbilityList::SetTeamIndex(int index) {
    team = index;
    for (int i = 0; i < Count(tab); ++i) {
        UIManager::WaitForTexture(PictureKeys::AbilityListCharIcon(team, i), tab[i].icon);
    }
}

void TabbedAbilityList::SetNumberOfTabs(int count) {
    tabs = count;
    // With tab 3 open and a new count of 3, the tab becomes 2. A count of 0 makes the inner result
    // -1, which max lifts to 0.
    currentTabIndex = std::max(0, std::min(currentTabIndex, tabs - 1));
    Refresh();
}

void TabbedAbilityList::SetAbilityInfo(int slot, std::string_view name, std::string_view description,
                                       int tileFrameIndex, int cost, int owner, int internalIndex,
                                       Delegate<void(int, int)> onFired) {
    // The active and disabled flags are not written here, so an entry filled over an older one
    // keeps both.
    Entry& entry = At(entries, slot);
    entry.valid = true;
    entry.name = name;
    entry.description = description;
    entry.colorFrame = tileFrameIndex;
    entry.cost = cost;
    entry.owner = owner;
    entry.internalIndex = internalIndex;
    entry.onFired = std::move(onFired);
}

void TabbedAbilityList::SetEmptyAbilityInfo(int slot) {
    At(entries, slot) = {};
}

void TabbedAbilityList::SetAbilityName(int slot, std::string_view name) {
    At(entries, slot).name = name;
    Refresh();
}

void TabbedAbilityList::SetAbilityDescription(int slot, std::string_view description) {
    At(entries, slot).description = description;
    Refresh();
}

void TabbedAbilityList::SetAbilityCost(int slot, int cost) {
    At(entries, slot).cost = cost;
    Refresh();
}

void TabbedAbilityList::SetAbilityColor(int slot, ColorType color) {
    // The color is turned into a tile frame once, here, so that Refresh can work with frame
    // numbers alone.
    At(entries, slot).colorFrame = At(KelmConstants::kColorToColorFrameIndex, static_cast<int>(color));
    Refresh();
}

void TabbedAbilityList::SetAbilityActive(int slot, bool active) {
    At(entries, slot).active = active;
    Refresh();
}

void TabbedAbilityList::SetAbilityDisabled(int slot) {
    // No setter takes this back; SetEmptyAbilityInfo clears it by replacing the whole entry.
    At(entries, slot).disabled = true;
    Refresh();
}

int TabbedAbilityList::GetAbilityOwner(int slot) const {
    return At(entries, slot).owner;
}

int TabbedAbilityList::GetAbilityOwnerIndex(int slot) const {
    return At(entries, slot).internalIndex;
}

bool TabbedAbilityList::IsReady(int slot) const {
    // The slot is not checked, so callers must pass one that lies within entries.
    return entries[slot].valid && entries[slot].active && !entries[slot].disabled;
}

void TabbedAbilityList::Refresh() {
    for (int i = 0; i < Count(tab); ++i) {
        const int first = i * kcTabbedAbilities;
        tab[i].btn->Object().SetActive(i < tabs);
        tab[i].selectedMark->SetActive(i == currentTabIndex);
        // A tab that is not open is marked as well: tab 2 looks at slots 6, 7 and 8.
        tab[i].readyMark->SetActive(IsReady(first) || IsReady(first + 1) || IsReady(first + 2));
    }
    for (int row = 0; row < kcTabbedAbilities; ++row) {
        const int slot = currentTabIndex * kcTabbedAbilities + row;
        const Entry& entry = entries[slot];
        const AbilityUIDefinition& shown = abilities[row];
        shown.btn->Object().SetActive(entry.valid);
        shown.title->SetText(entry.name);
        shown.cost->SetText(entry.cost > 0 ? std::to_string(entry.cost) : "");
        shown.tile->GotoAndStopIfNewer(entry.colorFrame);
        shown.look->GotoAndPlayByLabelIfNewer(IsReady(slot) ? "Ready" : "Waiting");
        // focusedRow is a row and hintSlot a slot in the whole list. Focus therefore stays on the
        // same row when the tab changes, while the hint belongs to one entry.
        shown.focusMark->SetActive(row == focusedRow || slot == hintSlot);
    }
    bubble->SetActive(hintSlot >= 0);
    if (hintSlot >= 0) {
        bubbleName->SetText(entries[hintSlot].name);
        bubbleDescription->SetText(entries[hintSlot].description);
        // These are the conditions under which OnEntryClicked fires, so the action appears only
        // when a second tap would work.
        bubbleAction->Object().SetActive(team == 0 && IsReady(hintSlot));
    }
}

void TabbedAbilityList::OnEntryClicked(int row) {
    const int slot = currentTabIndex * kcTabbedAbilities + row;
    // Must be read before ShowAbilityHint, which overwrites hintSlot; on a second tap it closes
    // the bubble, and the comparison would then fail.
    const bool isSecondTap = slot == hintSlot;
    ShowAbilityHint(slot, !isSecondTap);
    if (isSecondTap && team == 0 && IsReady(slot)) {
        entries[slot].onFired(entries[slot].owner, entries[slot].internalIndex);
    }
}

void TabbedAbilityList::ShowAbilityHint(int slot, bool show) {
    // Asking to show an empty or out-of-range slot closes the bubble that is open. The -1 that
    // GetFocus gives for no focus ends up here too.
    hintSlot = show && IsValidIndex(entries, slot) && entries[slot].valid ? slot : -1;
    Refresh();
}

void TabbedAbilityList::ShowAbilityHintForFocus(bool show) {
    ShowAbilityHint(GetFocus(), show);
}

void TabbedAbilityList::SetTab(int index) {
    if (canSwitchTabs && index >= 0 && index < tabs) {
        currentTabIndex = index;
        // The slot is ignored when show is false. The call closes the old tab's bubble, and its
        // Refresh draws the new tab.
        ShowAbilityHint(0, false);
    }
}

void TabbedAbilityList::MoveTab(int delta) {
    // Does not wrap: SetTab ignores a number outside the tabs, so a step past either end changes
    // nothing.
    SetTab(currentTabIndex + delta);
}

void TabbedAbilityList::SetHasFocus(bool focused) {
    focusedRow = focused ? 0 : -1;
    Refresh();
}

void TabbedAbilityList::MoveFocus(int delta) {
    // Without focus the row is -1, and a step of one either way clamps to 0, so moving also gives
    // the list focus.
    focusedRow = std::clamp(focusedRow + delta, 0, kcTabbedAbilities - 1);
    Refresh();
}

int TabbedAbilityList::GetFocus() const {
    // Without focus this names a wrong slot, such as 2 on tab 1 or -1 on tab 0, so the sign is
    // tested before entries is read.
    const int slot = currentTabIndex * kcTabbedAbilities + focusedRow;
    return focusedRow >= 0 && entries[slot].valid ? slot : -1;
}

void TabbedAbilityList::SetLastAbilityActivatedHighlight(int, int index) {
    // The player's own list stays where the player left it.
    if (team != 0) {
        SetTab(index);
    }
}

}  // namespace tsr
