#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
//@INC Vec2

namespace tsr {

class HealthStatus;

// The six health bars, by team and slot. Each waits for its first real health before it shows.
class HealthStatusManager {
public:
    using Bars = std::vector<Ref<HealthStatus>>;

    HealthStatusManager(Bars heroes, Bars enemies);

    void SetVisibility(int team, int slot, bool visible);
    void UpdateHealth(int team, int slot, int minHealth, int totalHealth, int maxHealth, int cumulativeMaxHealth);
    void SetBattleDamaged(int team, int slot, bool damaged);
    void ShowHealthChange(int team, int slot, int difference);
    Vec2 GetDamageNumberLocation(int team, int slot) const;
    bool IsDisplayingHealthChange(int team, int slot) const;
    int GetCurrentHealthChange(int team, int slot) const;
    void ClearHealthChange(int team, int slot);

private:
    HealthStatus& Widget(int team, int slot) const;

    std::array<Bars, 2> healthStatus;
    std::array<std::array<bool, 3>, 2> slotWasInitialized = {};
};

}  // namespace tsr
