#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"
//@INC Vec2

namespace tsr::engine {
class Label;
}

namespace tsr {

class HealthStatus;
class SimpleAnimator;

// The health bars of both teams, by team and slot, as one layout draws them.
class HealthStatusManager {
public:
    using Bars = std::vector<Ref<HealthStatus>>;

    virtual ~HealthStatusManager() = default;

    virtual void SetVisibility(int /*team*/, int /*slot*/, bool /*visible*/) {}
    virtual void UpdateHealth(int /*team*/, int /*slot*/, int /*character*/, std::string_view /*name*/,
                              int /*minHealth*/, int /*totalHealth*/, int /*maxHealth*/, int /*cumulativeMaxHealth*/) {}
    virtual void ShowHealthChange(int team, int slot, int difference);
    // In the world.
    virtual Vec2 GetDamageNumberLocation(int /*team*/, int /*slot*/) const { return {0, 0}; }
    virtual void SetBattleDamaged(int /*team*/, int /*slot*/, bool /*damaged*/) {}
    bool IsDisplayingHealthChange(int team, int slot) const;
    int GetCurrentHealthChange(int team, int slot) const;
    void ClearHealthChange(int team, int slot);

protected:
    HealthStatus& Widget(int team, int slot) const;

    std::array<Bars, 2> healthStatus;
};

// The portrait layout's six bars, under the busts. A tap on one shows every other bar's number until the next tap.
class HealthStatusManagerInGameStatus : public HealthStatusManager {
public:
    static constexpr int kcMaxTeams = 2;
    static constexpr int kcMaxChars = 3;

    // Heroes' bars, then the enemies'.
    HealthStatusManagerInGameStatus(Bars heroes, Bars enemies);

    void SetVisibility(int team, int slot, bool visible) override;
    void UpdateHealth(int team, int slot, int character, std::string_view name, int minHealth, int totalHealth,
                      int maxHealth, int cumulativeMaxHealth) override;
    Vec2 GetDamageNumberLocation(int team, int slot) const override;
    void SetBattleDamaged(int team, int slot, bool damaged) override;
    void SwapStates(HealthStatus& widget);

private:
    // Nothing shows before the battle's first real health.
    bool m_bGameValidInit = false;
};

// One layered fill of the landscape bars: health without temporary health, with it, and the present maximum.
struct HealthBarFill {
    Ref<SceneObject> sceneObject;
    Ref<SimpleAnimator> baseHealthBarArt, tempHealthBarArt, currentMaxHealthBarArt;  // "Normal", "Healing"
    Ref<SimpleAnimator> animator;                                                    // 1 normal, 2 battle-damaged
    Ref<SimpleAnimator> baseHealth, tempHealth, currentMaxHealth;                    // fills
};

struct HealthNumber {
    Ref<SceneObject> sceneObject;
    Ref<Label> healthNumber, healthNumberFlipped;
};

struct CharName {
    Ref<Label> charName, charNameFlipped;
    Ref<SceneObject> sceneObject;
};

// One team's landscape bars, three of each by slot.
struct HealthStatusManagerOnGameBoardUI {
    std::vector<HealthNumber> healthNumber;
    std::vector<CharName> charName;
    std::vector<HealthBarFill> healthBar;
    std::vector<Ref<HealthStatus>> healthStatus;
    Ref<SimpleAnimator> animator;  // "AnimInHealthBar_1", when the front character changes
};

// The landscape layout's bars, beside the busts on the board's sides, with a number and a name each. A slot shows
// only once it has had a real health.
class HealthStatusManagerOnGameBoard : public HealthStatusManager {
public:
    static constexpr int kcTeams = 2;
    static constexpr int kcSlots = 3;

    HealthStatusManagerOnGameBoard(HealthStatusManagerOnGameBoardUI& heroes, HealthStatusManagerOnGameBoardUI& enemies);

    void SetVisibility(int team, int slot, bool visible) override;
    void UpdateHealth(int team, int slot, int character, std::string_view name, int minHealth, int totalHealth,
                      int maxHealth, int cumulativeMaxHealth) override;
    void ShowHealthChange(int team, int slot, int difference) override;
    void SetBattleDamaged(int team, int slot, bool damaged) override;

private:
    template <class T>
    using PerSlot = std::array<std::array<T, kcSlots>, kcTeams>;

    std::array<HealthStatusManagerOnGameBoardUI*, kcTeams> healthBars{};
    std::array<int, kcTeams> firstSlotCharIndex = {-1, -1};
    PerSlot<HealthNumber*> healthBarNumber{};
    PerSlot<CharName*> healthBarCharName{};
    PerSlot<HealthBarFill*> healthBarFill{};
    PerSlot<std::optional<bool>> pendingSetSlotVisible{};
    PerSlot<std::optional<bool>> slotWasInitialized{};
    PerSlot<std::string> charName{};
};

}  // namespace tsr
