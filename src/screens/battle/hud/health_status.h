#pragma once

#include <string>

#include "core/components/ossa_behaviour.h"
#include "engine/reflect/fwd.h"

namespace tsr::engine {
class Label;
}

namespace tsr {

class SimpleAnimator;
class TSRButton;

// The number that pops up when health changes.
struct DamageIndicator {
    Ref<SimpleAnimator> animator;  // "heal", "damage" and "empty".
    Ref<Label> healNumberTxtNumber, DamageNumberTxtNumber;
    // A template's shadow copies, which a change empties and hides.
    Ref<Label> HealNumberTxtShadow, DamageNumberTxtShadow;
};

// One character's health bar, with its number and its changes; its template is "battle/health_status".
class HealthStatus : public OssaBehaviour {
public:
    void Init();
    // All three bars are measured against `cumulativeMax`.
    void UpdateHealth(int min, int total, int max, int cumulativeMax);
    void UpdateHealthIconOnly(int min, int total, int max, int cumulativeMax);
    void ShowHealthNumberText();
    void HideHealthNumberText();
    void SetTempHealthVisibility(bool visible);
    void SetBattleDamaged(bool damaged);
    void SetMainHealthVisible(bool visible);
    static std::string HealthNumberToString(int health);

    void ShowHealthChange(int healthDiff);
    void ClearHealthChange();
    bool IsDisplayingHealthChange() const { return isDisplayingHealthChange; }
    int GetCurrentHealthChange() const { return isDisplayingHealthChange ? curHealthDiff : 0; }
    // In the world.
    Vec2 GetDamageNumberLocation() const;

    double warningThreshold = 0.25;
    bool battleDamaged = false;
    Ref<TSRButton> thisButton;
    bool isActivated = false;  // Kept by whoever listens to the button.

protected:
    void OnStart() override;

private:
    TSR_REFLECTED(HealthStatus);

    void SetHealthFrame(SimpleAnimator& bar, int health) const;
    void OnHealthChangeFinished() { isDisplayingHealthChange = false; }

    int minHealth = 1;  // What cannot be lost.
    int totalHealth = 1;
    int maxHealth = 1;
    int cumulativeMaxHealth = 1;
    int curHealthDiff = 0;
    bool isDisplayingHealthChange = false;

    Ref<SimpleAnimator> animTop;
    Ref<SimpleAnimator> mcHealthMin, mcTotalHealth, mcCurrentMaxHealth;
    Ref<SimpleAnimator> animHealthMin, animTotalHealth, animCurrentMaxHealth;
    DamageIndicator damageHealIndicator;
    Ref<Label> healthNumberText;
    Ref<SimpleAnimator> thisAnimator;
};

}  // namespace tsr
