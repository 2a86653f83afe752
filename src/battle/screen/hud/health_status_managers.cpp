/*
 * Routes each call for a team and slot to the matching health bar. A flag for each bar records
 * whether it has had usable health, and SetVisibility consults that flag before showing it.
 */
#include "battle/screen/hud/health_status_managers.h"

#include "battle/screen/hud/health_status.h"
#include "engine/base/checked.h"
#include "engine/scene/scene_object.h"

namespace tsr {

// Moves both lists in, then sets up and hides each bar, which matches the flags that all start out
// false.
HealthStatusManager::HealthStatusManager(Bars heroes, Bars enemies)
    : healthStatus{std::move(heroes), std::move(enemies)} {
    for (const Bars& side : healthStatus) {
        for (const Ref<HealthStatus>& bar : side) {
            bar->Init();
            bar->Object().SetActive(false);
        }
    }
}

HealthStatus& HealthStatusManager::Widget(int team, int slot) const {
    return *At(At(healthStatus, team), slot);
}

void HealthStatusManager::SetVisibility(int team, int slot, bool visible) {
    // A request to show a bar that has no health yet is not remembered; after the first good
    // UpdateHealth, SetVisibility must be called again.
    Widget(team, slot).Object().SetActive(visible && slotWasInitialized[team][slot]);
}

void HealthStatusManager::UpdateHealth(int team, int slot, int minHealth, int totalHealth, int maxHealth,
                                       int cumulativeMaxHealth) {
    // A maximum below 1 is ignored whole: the bar keeps its numbers and its flag, so a new bar
    // given 0 stays hidden.
    if (maxHealth >= 1) {
        Widget(team, slot).UpdateHealth(minHealth, totalHealth, maxHealth, cumulativeMaxHealth);
        slotWasInitialized[team][slot] = true;
    }
}

void HealthStatusManager::SetBattleDamaged(int team, int slot, bool damaged) {
    Widget(team, slot).SetBattleDamaged(damaged);
}

void HealthStatusManager::ShowHealthChange(int team, int slot, int difference) {
    Widget(team, slot).ShowHealthChange(difference);
}

Vec2 HealthStatusManager::GetDamageNumberLocation(int team, int slot) const {
    return Widget(team, slot).GetDamageNumberLocation();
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

}  // namespace tsr
