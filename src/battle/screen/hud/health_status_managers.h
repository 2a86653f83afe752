#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "battle/screen/hud/hud_host.h"
#include "engine/base/math.h"

namespace tsr {

class HealthStatus;

// The six health bars of one layout, by team and slot.
class HealthStatusManager {
public:
    static constexpr int kcTeams = 2;
    static constexpr int kcSlots = 3;

    virtual ~HealthStatusManager() = default;

    virtual void SetVisibility(int team, int slot, bool visible) = 0;
    virtual void UpdateHealth(int team, int slot, int character, std::string_view name, int minHealth, int totalHealth,
                              int maxHealth, int cumulativeMaxHealth) = 0;
    virtual void SetBattleDamaged(int team, int slot, bool damaged) = 0;
    virtual void ShowHealthChange(int team, int slot, int difference);
    virtual Vec2 GetDamageNumberLocation(int /*team*/, int /*slot*/) const { return {0, 0}; }

    bool IsDisplayingHealthChange(int team, int slot) const;
    int GetCurrentHealthChange(int team, int slot) const;
    void ClearHealthChange(int team, int slot);

protected:
    HealthStatus& Widget(int team, int slot) const;

    std::array<std::vector<Ref<HealthStatus>>, kcTeams> healthStatus;
};

// One side's health bars in a template, by slot.
struct HealthBarsUI {
    std::vector<Ref<HealthStatus>> healthStatus;
    Ref<Label> charName;  // Of the character in front.
    Ref<SimpleAnimator> animator;
};

// The bars in portrait. They stay hidden until a first real health arrives.
class HealthStatusManagerInGameStatus final : public HealthStatusManager, public Trackable {
public:
    HealthStatusManagerInGameStatus(const HealthBarsUI& heroes, const HealthBarsUI& enemies);

    void SetVisibility(int team, int slot, bool visible) override;
    void UpdateHealth(int team, int slot, int character, std::string_view name, int minHealth, int totalHealth,
                      int maxHealth, int cumulativeMaxHealth) override;
    void SetBattleDamaged(int team, int slot, bool damaged) override;
    Vec2 GetDamageNumberLocation(int team, int slot) const override;

private:
    void SwapStates(HealthStatus* clicked);

    std::array<Ref<Label>, kcTeams> frontNames;
    bool m_bGameValidInit = false;
};

// The bars in landscape. Each waits for its own first health before it shows.
class HealthStatusManagerOnGameBoard final : public HealthStatusManager {
public:
    HealthStatusManagerOnGameBoard(const HealthBarsUI& heroes, const HealthBarsUI& enemies);

    void SetVisibility(int team, int slot, bool visible) override;
    void UpdateHealth(int team, int slot, int character, std::string_view name, int minHealth, int totalHealth,
                      int maxHealth, int cumulativeMaxHealth) override;
    void SetBattleDamaged(int team, int slot, bool damaged) override;

private:
    struct Side {
        HealthBarsUI healthBars;
        int firstSlotCharIndex = -1;
        std::array<bool, kcSlots> pendingSetSlotVisible = {};
        std::array<bool, kcSlots> slotWasInitialized = {};
    };

    std::array<Side, kcTeams> sides;
};

}  // namespace tsr
