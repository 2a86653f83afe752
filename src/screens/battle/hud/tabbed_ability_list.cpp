/*
 * Spreads twelve ability entries over four tabs, three to a tab, and keeps the drawing in step
 * with the chosen tab, the focus and the charge of each ability. Setters write into an entry by
 * slot, and those that can change a tab's look end in ShowCurrentTab, which redraws the tabs from
 * the stored state. SetTab carries taps, keys and a fired ability to another tab, while SetFocus
 * is the one place that moves the focus. SetTeamIndex belongs before the abilities are filled in,
 * since each entry is handed the team as it stands then.
 */
#include "screens/battle/hud/tabbed_ability_list.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/picture_keys.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/hud/hud_host.h"
#include "screens/battle/view/battle_values.h"

namespace tsr {

TSR_TYPE(TabbedAbilityList, Component) {
    TSR_FIELD(btnAbilitiesTop);
    TSR_FIELD(page);
    TSR_FIELD(abilityActivePulse);
    TSR_FIELD(characterTab);
    TSR_FIELD(bmpCharacterIcon);
    TSR_FIELD(thisAnimator);
    TSR_FIELD(abilityListTeamUp);
    TSR_FIELD(focusGlow);
    TSR_FIELD(abilityBubble);
    TSR_FIELD(bubbleText);
    TSR_METHOD(ButtonCallbackSetTab);
}

// A slot is tab * 3 + place, so place 1 of tab 2 is slot 7. The method is const yet returns a
// mutable entry, which lets getters and setters share the one bounds check.
MenuAbilityData& TabbedAbilityList::Entry(int slot) const {
    if (slot >= kcAbilities) {
        throw std::out_of_range("Too many abilities in AbilityList");
    }
    return *At(btnAbilitiesTop, slot);
}

void TabbedAbilityList::Setup() {
    // The exchange sets the flag and reads its old value in one step, so a repeated call leaves
    // the callbacks and the hidden parts alone.
    if (std::exchange(setupCalled, true)) {
        return;
    }
    for (int slot = 0; slot < kcAbilities; ++slot) {
        Entry(slot).hoverCallback = {this, [this, slot](bool hovered) { OnAbilityHover(slot, hovered); }};
    }
    abilityListTeamUp->SetActive(false);
    focusGlow->SetActive(false);
}

// Any other index keeps the team already set. The team picks the portraits and decides whether a
// hint may show the ruckus points.
void TabbedAbilityList::SetTeamIndex(int index) {
    if (index == 0 || index == 1) {
        team = index;
    }
}

void TabbedAbilityList::GotoAndStop(int frame) {
    thisAnimator->GotoAndStop(frame);
}

void TabbedAbilityList::SetNumberOfTabs(int count, int) {
    // A refused count leaves tabs and currentTabIndex as they were; only the object is switched
    // off.
    if (count < 1 || count > kcTabs) {
        Object().SetActive(false);
        return;
    }
    tabs = count;
    // With fewer tabs the current one may be gone: tab 3 becomes tab 1 when the count drops to 2.
    currentTabIndex = std::clamp(currentTabIndex, 0, std::max(tabs - 1, 0));
    ShowCurrentTab();
}

// Points come before cost, so 5 points against a cost of 20 read "5/20". The text is only stored;
// the next ShowAbilityHint puts it in the bubble.
void TabbedAbilityList::SetRuckusPointInfo(int cost, std::int64_t points) {
    ruckusText = fmt::format("{}/{}", points, cost);
}

void TabbedAbilityList::SetAbilityInfo(int slot, std::string_view name, std::string_view description,
                                       int tileFrameIndex, int cost, int owner, int tab, int internalIndex,
                                       int visibleIndex, Delegate<void(MenuAbilityData*)> onClicked, bool isAuxiliary,
                                       bool showRuckusPoints) {
    // A team-up belongs to no single character, so its owner is stored as -1, which
    // GetAbilityOwner then returns.
    Entry(slot).Init({tileFrameIndex, std::string(name), std::string(description), cost, team, isAuxiliary ? -1 : owner,
                      internalIndex, showRuckusPoints},
                     visibleIndex);
    Entry(slot).OnClickCallback = std::move(onClicked);
    // This comes after Init because it redraws the tabs, and the pulse and the team-up prompt are
    // worked out from the entry's new contents.
    SetTabAuxiliary(tab, isAuxiliary);
    ShowTabIcon(tab, isAuxiliary);
}

// Clears one entry and keeps the tab's icon; ShowEmptyTab is the one that also sets the icon.
void TabbedAbilityList::SetEmptyAbilityInfo(int slot, int, int tab, int, int, bool isAuxiliary) {
    Entry(slot).Clear();
    SetTabAuxiliary(tab, isAuxiliary);
}

void TabbedAbilityList::ShowEmptyTab(int tab, bool isAuxiliary) {
    for (int i = 0; i < kcTabbedAbilities; ++i) {
        // Tab 2 clears slots 6, 7 and 8.
        Entry(tab * kcTabbedAbilities + i).Clear();
    }
    SetTabAuxiliary(tab, isAuxiliary);
    ShowTabIcon(tab, isAuxiliary);
}

void TabbedAbilityList::SetTabAuxiliary(int tab, bool isAuxiliary) {
    At(isTabAuxiliary, tab) = isAuxiliary;
    ShowCurrentTab();
}

void TabbedAbilityList::ShowTabIcon(int tab, bool isAuxiliary) {
    // The portrait is looked up by team and tab number, not by the owner given for an ability.
    UIManager::WaitForTexture(
        isAuxiliary ? std::string(PictureKeys::kTileColorAuxArtSymbol) : PictureKeys::CharPortrait(team, tab),
        At(bmpCharacterIcon, tab).Get());
}

void TabbedAbilityList::SetAbilityColor(int slot, ColorType color) {
    Entry(slot).SetColorFrame(ColorFrameOf(static_cast<int>(color)));
}

void TabbedAbilityList::SetAbilityActive(int slot, bool active, int) {
    Entry(slot).SetCharged(active);
    // A tab pulses by the charge of its entries, so a change of charge needs a redraw.
    ShowCurrentTab();
}

void TabbedAbilityList::SetAbilityDisabled(int slot) {
    Entry(slot).SetDisabled();
    ShowCurrentTab();
}

void TabbedAbilityList::ShowAbilityHint(int slot, bool show) {
    // The index is tested before Entry is called, because ShowAbilityHintForFocus passes -1 when
    // nothing is focused. An empty entry hides the bubble, even when asked to show it.
    show = show && IsValidIndex(btnAbilitiesTop, slot) && Entry(slot).HasAbility();
    abilityBubble->SetActive(show);
    if (show) {
        const AbilityEntryInfo& info = Entry(slot).Info();
        bubbleText->SetText(fmt::format("<b>{}</b>  {}\n{}", info.name,
                                        info.showRuckusPoints && team == 0 ? ruckusText : "", info.description));
    }
}

void TabbedAbilityList::ButtonCallbackSetTab(int tab) {
    // The sound marks a real change only. A tap on the current tab still goes on to SetTab, which
    // sets the pointer's mark again and tells the battle flow.
    if (tab != currentTabIndex && canSwitchTabs) {
        WindowManager::StartSoundEvent("onAPButton");
    }
    SetTab(tab);
}

void TabbedAbilityList::MoveTab(int delta) {
    if (!canSwitchTabs) {
        return;
    }
    // A key keeps the focus by whole tabs, on an ability of the new tab, so that Return fires what is drawn selected.
    const int old = currentTabIndex;
    SetTab(currentTabIndex + delta, true);
    // At either end SetTab clamps back to the same tab, and the focus then stays put.
    if (!hasKeyFocus || old == currentTabIndex) {
        return;
    }
    const int first = currentTabIndex * kcTabbedAbilities;
    // Holds the focus inside the new tab. From slot 2 on tab 0, one step right gives slot 5; if 5
    // and 4 are empty, the loop steps back to 3, which is taken even when empty.
    int slot = std::clamp(focusedIndex >= 0 ? focusedIndex : first, first, first + kcTabbedAbilities - 1);
    while (slot > first && !Entry(slot).HasAbility()) {
        --slot;
    }
    SetFocus(slot);
}

void TabbedAbilityList::SetTab(int tab, bool byKey) {
    if (!canSwitchTabs) {
        return;
    }
    const int old = currentTabIndex;
    // Out-of-range tabs stop at the ends, so MoveTab can add its delta unchecked.
    currentTabIndex = std::clamp(tab, 0, std::max(tabs - 1, 0));
    // The focus keeps its place on the tab.
    const int follows = std::clamp(kcTabbedAbilities * (currentTabIndex - old) + std::max(focusedIndex, 0), 0,
                                   kcTabs * kcTabbedAbilities - 1);
    if (focusedIndex < 0) {
        lastFocusedIndex = follows;
    } else {
        SetFocus(follows);
    }
    // The bubble describes an entry of the tab being left, so it closes; the slot number is
    // irrelevant when hiding.
    if (old != currentTabIndex) {
        ShowAbilityHint(0, false);
    }
    ShowCurrentTab();
    // A pointer's focus marks only the ability that fired last, and only on its own tab.
    if (!controllerDriven && !byKey) {
        SetFocus(lastAbilityActivatedTab == currentTabIndex ? lastAbilityActivatedIndex : -1);
    }
    // Help that waits for an ability menu hears of a new tab as one opened and closed.
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().OpenedAbilityMenu();
        host->HudFlow().ClosedAbilityMenu();
    }
}

void TabbedAbilityList::SetLastAbilityActivatedHighlight(int index, int tab) {
    // Both fields are stored before SetTab runs, because SetTab reads them to choose the pointer's
    // mark. For slot 7 on tab 2, coming from tab 0, SetTab first shifts the focus to 11 and then
    // sets it back to 7.
    lastAbilityActivatedIndex = index;
    lastAbilityActivatedTab = tab;
    if (!controllerDriven) {
        // When tab switching is off, SetTab returns at once and this call alone places the mark.
        SetFocus(index);
        SetTab(tab);
    }
}

void TabbedAbilityList::ShowCurrentTab() {
    bool anyShown = false;
    for (int tab = 0; tab < kcTabs; ++tab) {
        bool ready = false;
        for (int i = 0; i < kcTabbedAbilities; ++i) {
            const MenuAbilityData& entry = Entry(tab * kcTabbedAbilities + i);
            // One charged ability is enough to make its tab pulse, including a tab whose page is
            // hidden.
            ready = ready || (entry.HasAbility() && entry.IsCharged());
        }
        abilityActivePulse[tab]->SetActive(ready);
        characterTab[tab]->Object().SetActive(tab < tabs);
        characterTab[tab]->GotoAndStopByLabelIfNewer(tab == currentTabIndex ? "selected" : "unselected");
        page[tab]->SetActive(tab == currentTabIndex);
        // Only the current tab's entries count towards anyShown.
        for (int i = 0; i < kcTabbedAbilities && tab == currentTabIndex; ++i) {
            anyShown = anyShown || Entry(tab * kcTabbedAbilities + i).HasAbility();
        }
    }
    // A team-up tab with nothing on it says how to bring one.
    abilityListTeamUp->SetActive(!anyShown && At(isTabAuxiliary, std::clamp(currentTabIndex, 0, kcTabs - 1)));
}

void TabbedAbilityList::OnFocus(bool focused) {
    hasKeyFocus = focused;
    // Losing the focus passes -1, and SetFocus saves the old slot in lastFocusedIndex; gaining it
    // returns there, or to slot 0 if none was saved.
    SetFocus(focused ? std::max(lastFocusedIndex, 0) : -1);
    focusGlow->SetActive(focused);
}

void TabbedAbilityList::SetFocus(int slot) {
    slot = std::min(slot, kcTabs * kcTabbedAbilities - 1);
    // Leaving early also protects lastFocusedIndex, which would otherwise be overwritten with the
    // current slot.
    if (slot == focusedIndex) {
        return;
    }
    lastFocusedIndex = focusedIndex;
    // The old entry is unmarked before the index changes, so at most one entry is left marked.
    if (focusedIndex >= 0) {
        Entry(focusedIndex).ShowFocus(false);
    }
    focusedIndex = std::max(slot, -1);
    if (focusedIndex >= 0) {
        Entry(focusedIndex).ShowFocus(true);
    }
}

void TabbedAbilityList::MoveFocus(int delta) {
    // With nothing focused, the first key lands on the shown tab's first entry.
    const int first = currentTabIndex * kcTabbedAbilities;
    const int slot = focusedIndex < 0 ? first : std::clamp(focusedIndex + delta, 0, kcAbilities - 1);
    // The focus never crosses to another tab here: from slot 2, a step of 1 gives slot 3, which
    // lies on tab 1 and is refused. An empty entry also stops the move instead of being skipped.
    if (slot != focusedIndex && IsAbilityOnCurrentTab(slot) && Entry(slot).HasAbility()) {
        SetFocus(slot);
        WindowManager::StartSoundEvent("onTileInfoPanelAbilitySelected");
    }
}

}  // namespace tsr
