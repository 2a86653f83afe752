/*
 * Runs the menu in which a charged ability is picked and fired; the shared OpenedSelectionMenu
 * lets one menu be open at a time. Values for a single ability go to the entry at that index if it
 * has an ability, while AP by colour goes to every place. PostInit has to run before a menu opens,
 * because opening selects an entry and so uses the callbacks bound there. The first tap on an
 * entry selects it, and a second one fires it if charged: the menu closes and the battle flow gets
 * the ability.
 */
#include "screens/battle/hud/ability_selection_menu.h"

#include <fmt/format.h>
#include <algorithm>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "battle/flow/battle_flow.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/hud/ability_charge_widgets.h"

namespace tsr {

TSR_TYPE(AbilitySelectionMenu, Component) {
    TSR_FIELD(abilityData);
    TSR_FIELD(btnCloseAbilitySelectionMenuButton);
    TSR_FIELD(bmpIcon);
    TSR_FIELD(thisAnimator)
        .Clips(
            "RightOrientation_1 RightOrientation_2 RightOrientation_3 RightOrientation_Passive LeftOrientation_1 "
            "LeftOrientation_2 LeftOrientation_3 LeftOrientation_Passive");
    TSR_FIELD(selectionBeam);
    TSR_METHOD(CloseAbilityMenu);
}

MenuAbilityData& AbilitySelectionMenu::Entry(int index) const {
    return *At(abilityData, index);
}

// An empty place ignores the call; a name set there would be lost anyway, since Init replaces the
// whole info.
void AbilitySelectionMenu::UpdateAbilityName(int ability, std::string_view name) {
    if (Entry(ability).HasAbility()) {
        Entry(ability).SetName(name);
    }
}

void AbilitySelectionMenu::UpdateAbilityDesc(int ability, std::string_view description) {
    if (Entry(ability).HasAbility()) {
        Entry(ability).SetDescription(description);
    }
}

void AbilitySelectionMenu::UpdateAbilityCost(int ability, int cost) {
    if (Entry(ability).HasAbility()) {
        Entry(ability).SetCost(cost);
    }
}

void AbilitySelectionMenu::UpdateAbilityColor(int ability, int colorFrame) {
    if (Entry(ability).HasAbility()) {
        Entry(ability).SetColorFrame(colorFrame);
    }
}

void AbilitySelectionMenu::DisableAbility(int ability) {
    if (Entry(ability).HasAbility()) {
        Entry(ability).SetDisabled();
    }
}

void AbilitySelectionMenu::SetAbilityCharged(int ability, bool charged) {
    if (Entry(ability).HasAbility()) {
        Entry(ability).SetCharged(charged);
    }
}

// Reports what the entry was last told, so a used ability can still count as charged here.
bool AbilitySelectionMenu::AbilityIsCharged(int ability) const {
    return Entry(ability).HasAbility() && Entry(ability).bCharged();
}

// Empty entries are told as well, so that one filled later starts with the AP already in its pool.
void AbilitySelectionMenu::SetColorCharge(int bar, int charge) {
    for (int i = 0; i < kMaxAbilities; ++i) {
        Entry(i).SetColorCharge(bar, charge);
    }
}

void AbilitySelectionMenu::SetColorChargeMax(int bar, int maxCharge) {
    for (int i = 0; i < kMaxAbilities; ++i) {
        Entry(i).SetColorChargeMax(bar, maxCharge);
    }
}

void AbilitySelectionMenu::PreInit(int newTeam, int newCharacter, bool auxiliary) {
    team = newTeam;
    character = newCharacter;
    isAuxiliary = auxiliary;
    if (auxiliary) {
        thisAnimator->GotoAndStopByLabel("LeftOrientation_1");
    }
    UIManager::WaitForTexture(At(AbilityChargeWidget::kaAbilityChargeWidgetIcon, newCharacter), bmpIcon.Get());
}

// Refusing input also blocks OpenAbilityMenu and CloseAbilityMenu, and so CloseCurrentAbilityMenu;
// a menu to be closed from code has to be closed first.
void AbilitySelectionMenu::SetAcceptInput(bool accept) {
    bAcceptInput = accept;
    btnCloseAbilitySelectionMenuButton->SetInteractable(accept);
}

void AbilitySelectionMenu::PostInit(Delegate<void(const AbilityInfo&)> showAbilityInfo, Action hideAbilityInfo) {
    for (const Ref<MenuAbilityData>& entry : abilityData) {
        entry->ShowAbilityInfoDelegate = showAbilityInfo;
        entry->OnSelectedCallback = {this, &AbilitySelectionMenu::OnAbilitySelected};
    }
    HideAbilityInfoDelegate = std::move(hideAbilityInfo);
}

void AbilitySelectionMenu::CloseCurrentAbilityMenu() {
    if (OpenedSelectionMenu) {
        OpenedSelectionMenu->CloseAbilityMenu();
    }
}

// A second tap on the widget closes its menu.
void AbilitySelectionMenu::OpenAbilityMenu() {
    if (!bAcceptInput) {
        return;
    }
    if (OpenedSelectionMenu.Get() == this && Object().ActiveInHierarchy()) {
        CloseAbilityMenu();
        UIManager::BroadcastEvent("SCRIPT_OnAbilityMenuToggled");
        return;
    }
    if (OpenedSelectionMenu) {
        return;
    }
    // Active before anything is selected, because Select looks for its window without inactive
    // parents and starts the sound loop there.
    Object().SetActive(true);
    OpenedSelectionMenu = this;
    for (const Ref<MenuAbilityData>& entry : abilityData) {
        entry->OnClickCallback = {this, &AbilitySelectionMenu::SelectOrFireAbility};
    }
    MenuAbilityData* first = FirstChoice();
    if (first) {
        first->Select();
    }
    // Only a team-up menu without abilities goes without the beam.
    selectionBeam->SetActive(first != nullptr || !isAuxiliary);
    WindowManager::StartSoundEvent("onAPUIOpened");
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().OpenedAbilityMenu();
    }
    UIManager::BroadcastEvent("SCRIPT_OnAbilityMenuToggled");
}

// The one that a tutorial asks for, or else the dearest that is charged, or else the first.
MenuAbilityData* AbilitySelectionMenu::FirstChoice() const {
    // An index outside the entries, such as -1, asks for nothing. A request is used once, and one
    // for a place without an ability is kept for the next menu.
    if (int& forced = sForcedAbilitySelectOnNextAbilityMenuOpened;
        IsValidIndex(abilityData, forced) && Entry(forced).HasAbility()) {
        return &Entry(std::exchange(forced, -1));
    }
    MenuAbilityData* best = nullptr;
    // Charged costs of 6 and 8 beside an uncharged 9 give worths of 6, 8 and 0, so 8 wins. The
    // strict comparison keeps the earlier entry on a tie, hence the first when none is charged.
    const auto worth = [](const MenuAbilityData& entry) { return entry.IsCharged() ? entry.Info().cost : 0; };
    for (const Ref<MenuAbilityData>& entry : abilityData) {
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
    // Cleared before the callbacks below, so code they run finds no menu open.
    OpenedSelectionMenu = nullptr;
    Object().SetActive(false);
    HideAbilityInfoDelegate();
    WindowManager::StartSoundEvent("onAPUIClosed");
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().ClosedAbilityMenu();
    }
    UIManager::BroadcastEvent("SCRIPT_OnAbilityMenuToggled");
}

void AbilitySelectionMenu::SelectOrFireAbility(MenuAbilityData* entry) {
    WindowManager::StartSoundEvent("onAbilitySelected");
    // A second tap on an uncharged entry does no more than play the sound.
    if (MenuAbilityData::selectedAbility.Get() != entry) {
        entry->Select();
    } else if (entry->IsCharged()) {
        FireAbility(*entry);
    }
}

void AbilitySelectionMenu::OnAbilitySelected(MenuAbilityData* entry) {
    const auto found =
        std::ranges::find(abilityData, entry, [](const Ref<MenuAbilityData>& item) { return item.Get(); });
    // Places count from 1 in the labels: the second entry gives RightOrientation_2, or
    // LeftOrientation_2 in a team-up menu, and a passive one ends in Passive.
    const int place = found == abilityData.end() ? 1 : static_cast<int>(found - abilityData.begin()) + 1;
    thisAnimator->GotoAndStopByLabel(fmt::format("{}Orientation_{}", isAuxiliary ? "Left" : "Right",
                                                 entry->IsPassive() ? std::string("Passive") : std::to_string(place)));
}

// The menu closes first, so the ability's own input finds the board free.
void AbilitySelectionMenu::FireAbility(const MenuAbilityData& entry) {
    // Copied before closing, so nothing done on the way can change what is fired. The slot is the
    // internal index, not the place in the menu.
    const int bar = entry.Bar(), team = entry.team, character = entry.character, slot = entry.internalAbilityIndex;
    CloseAbilityMenu();
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().TileInfoPanelAbilityActivated(bar, team, character, slot);
    }
}

}  // namespace tsr
