#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "battle/screen/hud/ap_bars.h"
#include "battle/screen/hud/health_status_managers.h"

namespace tsr {

class CharacterSelectionPanelBase;

// Everything around the board, in both layouts: portraits, health, AP, abilities and the pause button. It hands out the
// widgets of the layout in use.
//
// Its template, "battle/game_status", fills the screen and leaves room for the board: in portrait a square of 1040
// whose lower edge is 210 above the screen's, in landscape one of 1000 in the middle. It also holds the landscape
// widgets that the view drives itself: "charSelectLeftH", "charSelectRightH", "heroAbilities" and "villainAbilities".
class GameStatus : public Component {
public:
    // The tray, and each side's part of it.
    struct APBar {
        Ref<APTray> apTray;
        Ref<HorizontalAPBar> contentAllyTiles, contentEnemyTiles;
        HorizontalAPBar::APPopupBar allyPopups, enemyPopups;
    };

    void Init();
    void Setup();
    void PostInitialize(HudHost* host);
    void UpdateLayout(bool vertical);

    void SetShowAPBar(bool show) { mcAPBar.apTray->SetShowAPBar(show); }
    void SetWinConditionTitle(std::string_view text) { mcAPBar.apTray->SetWinConditionTitle(text); }
    void SetWinConditionProgress(std::string_view text) { mcAPBar.apTray->SetWinConditionProgress(text); }
    void SetRuleModifierDescriptions(std::string_view text) { mcAPBar.apTray->SetRuleModifierDescriptions(text); }

    AbilityChargeIndicator* GetAbilityChargeIndicator(int team) const;
    // The portrait layout's; null for a number that is no team's.
    CharacterSelectionPanelBase* GetCharSelectPanel(int team) const;
    HealthStatusManager* GetHealthStatus() const {
        return (verticalLayout ? healthStatusManagerV : healthStatusManagerH).get();
    }
    void SetHealthStatusVisible(int team, int slot, bool visible);
    void SetHealth(int team, int slot, int character, std::string_view name, int minHealth, int totalHealth,
                   int maxHealth, int cumulativeMaxHealth, bool battleDamaged);

    void PauseClicked();
    void DisablePauseButton(bool disable);
    void DisableAP(int /*team*/) {}

    Delegate<void(int team)> openTeamAbilityChargeIndicatorCallback;
    std::vector<Ref<AbilityChargeWidgetsManager>> abilityChargeIndicatorsV;

private:
    TSR_REFLECTED(GameStatus);

    void OnCreate() override;
    void OnAbilityChargeIndicatorOpened(int team);

    bool verticalLayout = true;
    std::unique_ptr<HealthStatusManager> healthStatusManagerH, healthStatusManagerV;

    Ref<CharacterSelectionPanelBase> charSelectPanel0, charSelectPanel1;
    std::vector<Ref<AbilityChargeIndicator>> abilityChargeIndicatorsH;
    APBar mcAPBar;
    HealthBarsUI playerHealthBarsH, enemyHealthBarsH, playerHealthBarsV, enemyHealthBarsV;
    Ref<TSRButton> btnPause;
};

}  // namespace tsr
