/*
 * Joins the widgets around the board and passes values on to them. Init builds the health manager,
 * so it must run before SetHealth or SetHealthStatusVisible. Setup ties each team's charge
 * indicator to its ability list, and the remaining calls mostly forward to a label, a panel or the
 * pause button.
 */
#include "battle/screen/hud/game_status.h"

#include "app/ui/input/button_events.h"
#include "app/ui/ui_manager.h"
#include "battle/screen/hud/character_selection_panel.h"
#include "battle/screen/hud/tabbed_ability_list.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(GameStatus, Component) {
    TSR_FIELD(charSelectPanels);
    TSR_FIELD(abilityChargeIndicators);
    TSR_FIELD(abilityLists);
    TSR_FIELD(txtPuzzleModeWinConditionTitle);
    TSR_FIELD(txtPuzzleModeProgress);
    TSR_FIELD(txtPuzzleModeRuleModiferDescriptions);
    TSR_FIELD(btnPause);
    TSR_METHOD(PauseClicked);
}

void GameStatus::Init() {
    // The first panel's bars become team 0 and the second's team 1. Both entries are read without
    // a check, so the template must supply both.
    healthStatusManager =
        std::make_unique<HealthStatusManager>(charSelectPanels[0]->healthStatus, charSelectPanels[1]->healthStatus);
}

void GameStatus::Setup() {
    for (int team = 0; team < Count(abilityLists); ++team) {
        // One index picks both ends, so a change on team 1's indicator reaches team 1's list.
        // There must be an indicator for each list.
        abilityChargeIndicators[team]->onChargeChanged = {abilityLists[team].Get(), &TabbedAbilityList::SetColorCharge};
    }
}

void GameStatus::PostInitialize(HudHost* host) {
    for (const Ref<AbilityChargeWidgetsManager>& indicator : abilityChargeIndicators) {
        indicator->PostInitialize(Deref(host));
    }
}

void GameStatus::SetWinConditionTitle(std::string_view text) {
    txtPuzzleModeWinConditionTitle->SetText(text);
}

void GameStatus::SetWinConditionProgress(std::string_view text) {
    txtPuzzleModeProgress->SetText(text);
}

void GameStatus::SetRuleModifierDescriptions(std::string_view text) {
    txtPuzzleModeRuleModiferDescriptions->SetText(text);
}

AbilityChargeIndicator* GameStatus::GetAbilityChargeIndicator(int team) const {
    return At(abilityChargeIndicators, team).Get();
}

CharacterSelectionPanelBase* GameStatus::GetCharSelectPanel(int team) const {
    return IsValidIndex(charSelectPanels, team) ? charSelectPanels[team].Get() : nullptr;
}

void GameStatus::SetHealthStatusVisible(int team, int slot, bool visible) {
    healthStatusManager->SetVisibility(team, slot, visible);
}

void GameStatus::SetHealth(int team, int slot, int, std::string_view name, int minHealth, int totalHealth,
                           int maxHealth, int cumulativeMaxHealth, bool battleDamaged) {
    // Health goes first because the manager keeps a bar hidden until it has had a maximum of at
    // least 1. With the calls turned round, a new bar would stay hidden.
    healthStatusManager->UpdateHealth(team, slot, minHealth, totalHealth, maxHealth, cumulativeMaxHealth);
    healthStatusManager->SetVisibility(team, slot, true);
    healthStatusManager->SetBattleDamaged(team, slot, battleDamaged);
    // The panel's name label is for the character in front, so updates for the other slots leave
    // it alone.
    if (slot == 0) {
        charSelectPanels[team]->charName->SetText(name);
    }
}

void GameStatus::PauseClicked() {
    // This method is public and reflected, so it can be called without the button. Testing
    // Interactable here makes DisablePauseButton hold for those calls too.
    if (btnPause->Interactable() && ButtonEvents::Allowed(&btnPause->Object())) {
        UIManager::TriggerTransition("Pause");
    }
}

void GameStatus::DisablePauseButton(bool disable) {
    btnPause->SetInteractable(!disable);
}

}  // namespace tsr
