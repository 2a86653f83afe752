/*
 * Opens and closes a menu of abilities, picks the entry to show first and fires the selected one.
 * Opening routes the entries' clicks to SelectOrFireAbility, which either describes an entry or
 * fires it. OpenedSelectionMenu and the entries' selectedAbility are static, so the menus share
 * one open menu and one selection.
 */
#include "battle/screen/hud/ability_selection_menu.h"

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "battle/flow/battle_flow.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(AbilitySelectionMenu, Component) {
    TSR_FIELD(abilityData);
    TSR_FIELD(abilityTextName);
    TSR_FIELD(abilityTextDescription);
    TSR_FIELD(btnFire);
    TSR_METHOD(CloseAbilityMenu);
    TSR_METHOD(OnFireClicked);
}

MenuAbilityData& AbilitySelectionMenu::Entry(int index) const {
    return *At(abilityData, index);
}

void AbilitySelectionMenu::OpenAbilityMenu() {
    // Refuses while a menu is open, be it this one or another; the open one has to be closed
    // first.
    if (!bAcceptInput || OpenedSelectionMenu) {
        return;
    }
    // Comes before Describe, whose Select looks up the window without asking for inactive parents
    // and starts the charged sound there.
    Object().SetActive(true);
    OpenedSelectionMenu = this;
    for (const Ref<MenuAbilityData>& entry : abilityData) {
        entry->OnClickCallback = {this, &AbilitySelectionMenu::SelectOrFireAbility};
    }
    Describe(FirstChoice());
    WindowManager::StartSoundEvent("onAPButton");
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().OpenedAbilityMenu();
    }
    UIManager::BroadcastEvent("SCRIPT_OnAbilityMenuToggled");
}

// The one that a tutorial asks for, or else the dearest that is charged, or else the first.
MenuAbilityData* AbilitySelectionMenu::FirstChoice() const {
    // A forced index that is out of range or names an empty entry is not used up; it waits for a
    // later menu. A used one is reset to -1, so it counts once.
    if (int& forced = sForcedAbilitySelectOnNextAbilityMenuOpened;
        IsValidIndex(abilityData, forced) && Entry(forced).HasAbility()) {
        return &Entry(std::exchange(forced, -1));
    }
    MenuAbilityData* best = nullptr;
    const auto worth = [](const MenuAbilityData& entry) { return entry.IsCharged() ? entry.Info().cost : 0; };
    for (const Ref<MenuAbilityData>& entry : abilityData) {
        // Charged costs of 6 and 9 beside an uncharged 12 are worth 6, 9 and 0, so the 9 wins. A
        // tie keeps the earlier entry, and with nothing charged the first ability stays. The
        // result is null when the menu has no abilities.
        if (entry->HasAbility() && (!best || worth(*entry) > worth(*best))) {
            best = entry.Get();
        }
    }
    return best;
}

void AbilitySelectionMenu::CloseAbilityMenu() {
    if (!bAcceptInput || OpenedSelectionMenu.Get() != this) {
        return;
    }
    if (MenuAbilityData::selectedAbility) {
        MenuAbilityData::selectedAbility->Deselect();
    }
    // Cleared before the flow and the scripts are told, so that they find no menu open.
    OpenedSelectionMenu = nullptr;
    Object().SetActive(false);
    WindowManager::StartSoundEvent("onAPUIClosed");
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().ClosedAbilityMenu();
    }
    UIManager::BroadcastEvent("SCRIPT_OnAbilityMenuToggled");
}

void AbilitySelectionMenu::SelectOrFireAbility(MenuAbilityData* entry) {
    WindowManager::StartSoundEvent("onAbilitySelected");
    // Opening already selects an entry, so a first tap on that one fires it.
    if (MenuAbilityData::selectedAbility.Get() == entry) {
        OnFireClicked();
    } else {
        Describe(entry);
    }
}

void AbilitySelectionMenu::OnFireClicked() {
    // Taken before the menu closes, because closing clears the selection. With nothing selected or
    // no charge, the menu stays open.
    const MenuAbilityData* entry = MenuAbilityData::selectedAbility.Get();
    if (!entry || !entry->IsCharged()) {
        return;
    }
    CloseAbilityMenu();
    if (HudHost* host = HudHost::Of(*this)) {
        // The frame is capped to give a bar number. For a team-up, the character passed is the
        // team-up's number.
        host->HudFlow().TileInfoPanelAbilityActivated(std::min(entry->Info().colorFrame, kAuxiliaryBar), entry->team,
                                                      entry->character, entry->internalAbilityIndex);
    }
}

void AbilitySelectionMenu::Describe(MenuAbilityData* entry) {
    btnFire->SetActive(entry && entry->IsCharged());
    // Null comes from FirstChoice when there are no abilities; nothing is selected then.
    if (!entry) {
        abilityTextName->SetText("");
        abilityTextDescription->SetText(LocalizationManager::Localize("UI_Hud_NoAbilities"));
        return;
    }
    entry->Select();
    const AbilityInfo& info = entry->Info();
    abilityTextName->SetText(info.showRuckusPoints ? info.name + "  " + ruckusText : info.name);
    abilityTextDescription->SetText(info.description);
}

}  // namespace tsr
