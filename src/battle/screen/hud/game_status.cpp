#include "battle/screen/hud/game_status.h"

#include "app/ui/ui_manager.h"
#include "app/ui/ui_names.h"
#include "battle/screen/hud/ap_bars.h"
#include "battle/screen/hud/character_selection_panel.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/sequence.h"

namespace tsr {

TSR_TYPE(GameStatus, Component) {
    TSR_FIELD(charSelectPanel0);
    TSR_FIELD(charSelectPanel1);
    TSR_FIELD(abilityChargeIndicators);
    TSR_FIELD(playerHealthBars);
    TSR_FIELD(enemyHealthBars);
    TSR_FIELD(btnPause);
}

void GameStatus::Init() {
    healthStatusManager = std::make_unique<HealthStatusManagerOnGameBoard>(playerHealthBars, enemyHealthBars);
    btnPause->AddListener({this, &GameStatus::PauseClicked});
}

AbilityChargeIndicator* GameStatus::GetAbilityChargeIndicator(int team) const {
    return At(abilityChargeIndicators, team);
}

CharacterSelectionPanelBase* GameStatus::GetCharSelectPanel(int team) const {
    return team == 0 ? charSelectPanel0.Get() : team == 1 ? charSelectPanel1.Get() : nullptr;
}

void GameStatus::SetHealthStatusVisible(int team, int slot, bool visible) {
    healthStatusManager->SetVisibility(team, slot, visible);
}

void GameStatus::SetHealth(int team, int slot, int character, std::string_view name, int minHealth, int totalHealth,
                           int maxHealth, int cumulativeMaxHealth, bool battleDamaged) {
    healthStatusManager->SetVisibility(team, slot, true);
    healthStatusManager->UpdateHealth(team, slot, character, name, minHealth, totalHealth, maxHealth,
                                      cumulativeMaxHealth);
    healthStatusManager->SetBattleDamaged(team, slot, battleDamaged);
}

void GameStatus::PauseClicked() {
    const Sequence* tutorial = FTUESettingsManager::activeSequence;
    const Step* step = tutorial ? tutorial->GetCurrentStep() : nullptr;
    if (btnPause->Interactable() && !(step && step->IsBlockingInput())) {
        UIManager::TriggerTransition(UITrigger::kPause);
    }
}

void GameStatus::DisablePauseButton(bool disable) {
    btnPause->SetInteractable(!disable);
}

}  // namespace tsr
