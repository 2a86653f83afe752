#pragma once

#include <memory>

#include "screens/battle/hud/ability_charge_widgets.h"
#include "screens/battle/hud/health_status_managers.h"

namespace tsr {

class CharacterSelectionPanelBase;

// Everything around the board: portraits, health, AP, abilities and the pause button, in the layout of the screen.
// Portrait draws each side's AP and abilities through its widget manager and the shared tray, and health under the
// busts; landscape through plain counters, with the bars on the board's sides.
//
// Its template, "battle/game_status", fills the screen and leaves room for the board: in portrait a square of 1040
// whose lower edge is 210 above the screen's, in landscape one of 1000 in the middle.
class GameStatus : public Component {
public:
    // The tray and both sides' bars in it.
    struct APBar {
        Ref<APTray> apTray;
        Ref<HorizontalAPBar> contentAllyTiles;
        APPopupBar allyPopups;
        Ref<HorizontalAPBar> contentEnemyTiles;
        APPopupBar enemyPopups;
    };

    void Init();
    void Setup();
    void UpdateLayout(bool verticalLayout);
    void PostInitialize(HudHost& host);

    void SetShowAPBar(bool show);
    void SetWinConditionTitle(std::string_view text);
    void SetWinConditionProgress(std::string_view text);
    void SetRuleModifierDescriptions(std::string_view text);

    AbilityChargeIndicator* GetAbilityChargeIndicator(int team) const;
    AbilityChargeWidgetsManager& GetWidgetManager(int team) const { return *At(abilityChargeIndicatorsV, team); }
    // Null for a number that is no team's.
    CharacterSelectionPanelBase* GetCharSelectPanel(int team) const;
    HealthStatusManager* GetHealthStatus() const { return healthStatusManager; }
    void SetHealthStatusVisible(int team, int slot, bool visible);
    void SetHealth(int team, int slot, int character, std::string_view name, int minHealth, int totalHealth,
                   int maxHealth, int cumulativeMaxHealth, bool battleDamaged);
    APTray& Tray() const { return *mcAPBar.apTray; }

    void SetOpenTeamAbilityChargeIndicatorCallback(Delegate<void(int team)> callback) {
        openTeamAbilityChargeIndicatorCallback = std::move(callback);
    }
    void OnHeroAbilityChargeIndicatorOpened(SceneObject&) { OnAbilityChargeIndicatorOpened(0); }
    void OnEnemyAbilityChargeIndicatorOpened(SceneObject&) { OnAbilityChargeIndicatorOpened(1); }
    void OnPauseClicked() { PauseClicked(); }
    void PauseClicked();
    void DisablePauseButton(bool disable);
    void DisableAP(int /*team*/) {}

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(GameStatus);

    void OnAbilityChargeIndicatorOpened(int team);

    bool verticalLayout = true;
    bool bAbilityChargeIndicatorsH = false;
    HealthStatusManager* healthStatusManager = nullptr;
    std::unique_ptr<HealthStatusManagerOnGameBoard> healthStatusManagerH;
    std::unique_ptr<HealthStatusManagerInGameStatus> healthStatusManagerV;
    Delegate<void(int team)> openTeamAbilityChargeIndicatorCallback;

    Ref<CharacterSelectionPanelBase> charSelectPanel0, charSelectPanel1;
    std::vector<Ref<AbilityChargeIndicator>> abilityChargeIndicatorsH;
    std::vector<Ref<AbilityChargeWidgetsManager>> abilityChargeIndicatorsV;
    APBar mcAPBar;
    HealthStatusManagerOnGameBoardUI playerHealthBarsH, enemyHealthBarsH;
    std::vector<Ref<HealthStatus>> healthStatusBars;  // Heroes' three, then the enemies'.
    Ref<TSRButton> btnPause;
};

}  // namespace tsr
