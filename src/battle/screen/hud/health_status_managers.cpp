#include "battle/screen/hud/health_status_managers.h"

#include "battle/screen/hud/health_status.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(HealthBarsUI) {
    TSR_FIELD(healthStatus);
    TSR_FIELD(charName);
}

HealthStatus& HealthStatusManager::Widget(int team, int slot) const {
    return *At(At(healthStatus, team), slot);
}

void HealthStatusManager::ShowHealthChange(int team, int slot, int difference) {
    Widget(team, slot).ShowHealthChange(difference);
}

bool HealthStatusManager::IsDisplayingHealthChange(int team, int slot) const {
    return Widget(team, slot).IsDisplayingHealthChange();
}

int HealthStatusManager::GetCurrentHealthChange(int team, int slot) const {
    return Widget(team, slot).GetCurrentHealthChange();
}

void HealthStatusManager::ClearHealthChange(int team, int slot) {
    Widget(team, slot).ClearHealthChange();
}

HealthStatusManagerOnGameBoard::HealthStatusManagerOnGameBoard(const HealthBarsUI& heroes,
                                                               const HealthBarsUI& enemies) {
    sides[0].healthBars = heroes;
    sides[1].healthBars = enemies;
    healthStatus = {heroes.healthStatus, enemies.healthStatus};
    for (int team = 0; team < kcTeams; ++team) {
        for (int slot = 0; slot < kcSlots; ++slot) {
            Widget(team, slot).Init();
            SetVisibility(team, slot, false);
        }
    }
}

void HealthStatusManagerOnGameBoard::SetVisibility(int team, int slot, bool visible) {
    Side& side = At(sides, team);
    At(side.pendingSetSlotVisible, slot) = visible && !side.slotWasInitialized[slot];
    Widget(team, slot).Object().SetActive(visible && side.slotWasInitialized[slot]);
}

void HealthStatusManagerOnGameBoard::UpdateHealth(int team, int slot, int, std::string_view name, int minHealth,
                                                  int totalHealth, int maxHealth, int cumulativeMaxHealth) {
    if (maxHealth < 1) {
        return;
    }
    Side& side = At(sides, team);
    At(side.slotWasInitialized, slot) = true;
    if (side.pendingSetSlotVisible[slot]) {
        SetVisibility(team, slot, true);
    }
    Widget(team, slot).UpdateHealth(minHealth, totalHealth, maxHealth, std::max(cumulativeMaxHealth, maxHealth));
    Widget(team, slot).ShowHealthNumberText();
    if (slot == 0) {
        side.healthBars.charName->SetText(name);
    }
}

void HealthStatusManagerOnGameBoard::SetBattleDamaged(int team, int slot, bool damaged) {
    Widget(team, slot).SetBattleDamaged(damaged);
}

}  // namespace tsr
