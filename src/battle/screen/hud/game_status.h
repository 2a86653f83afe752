#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "battle/screen/hud/ap_bars.h"
#include "battle/screen/hud/health_status_managers.h"

namespace tsr {

class CharacterSelectionPanelBase;

// Everything around the board, in both layouts: portraits, health, AP, abilities and the pause button.
//
// Its template, "battle/game_status", fills the screen and leaves room for the board: in portrait a square of 1040
// whose lower edge is 210 above the screen's, in landscape one of 1000 in the middle. It also holds the
// widgets that the view drives itself: "charSelectLeftH", "charSelectRightH", "heroAbilities" and "villainAbilities".
class GameStatus : public Component {
public:
    void Init();

    AbilityChargeIndicator* GetAbilityChargeIndicator(int team) const;
    CharacterSelectionPanelBase* GetCharSelectPanel(int team) const;
    HealthStatusManager* GetHealthStatus() const { return healthStatusManager.get(); }
    void SetHealthStatusVisible(int team, int slot, bool visible);
    void SetHealth(int team, int slot, int character, std::string_view name, int minHealth, int totalHealth,
                   int maxHealth, int cumulativeMaxHealth, bool battleDamaged);

    void PauseClicked();
    void DisablePauseButton(bool disable);
    void DisableAP(int /*team*/) {}

private:
    TSR_REFLECTED(GameStatus);

    std::unique_ptr<HealthStatusManager> healthStatusManager;
    Ref<CharacterSelectionPanelBase> charSelectPanel0, charSelectPanel1;
    std::vector<Ref<AbilityChargeIndicator>> abilityChargeIndicators;
    HealthBarsUI playerHealthBars, enemyHealthBars;
    Ref<TSRButton> btnPause;
};

}  // namespace tsr
