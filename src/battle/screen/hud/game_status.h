#pragma once

#include <memory>

#include "battle/screen/hud/ability_charge_widgets.h"
#include "battle/screen/hud/health_status_managers.h"

namespace tsr {

class CharacterSelectionPanelBase;
class TabbedAbilityList;

// Everything around the board: portraits, health, AP, abilities and the pause button.
//
// Its template, "battle/game_status", fills the screen and leaves room for the board: in portrait a square of 1040
// whose lower edge is 210 above the screen's, in landscape one of 1000 in the middle.
class GameStatus : public Component {
public:
    void Init();
    void Setup();
    void PostInitialize(HudHost* host);

    // Both layouts have room for the AP, so it always shows.
    void SetShowAPBar(bool) {}
    void SetWinConditionTitle(std::string_view text);
    void SetWinConditionProgress(std::string_view text);
    void SetRuleModifierDescriptions(std::string_view text);

    AbilityChargeIndicator* GetAbilityChargeIndicator(int team) const;
    // Null for a number that is no team's.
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
    // By team.
    std::vector<Ref<CharacterSelectionPanelBase>> charSelectPanels;
    std::vector<Ref<AbilityChargeWidgetsManager>> abilityChargeIndicators;
    std::vector<Ref<TabbedAbilityList>> abilityLists;
    Ref<Label> txtPuzzleModeWinConditionTitle, txtPuzzleModeProgress, txtPuzzleModeRuleModiferDescriptions;
    Ref<TSRButton> btnPause;
};

}  // namespace tsr
