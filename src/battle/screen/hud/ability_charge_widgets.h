#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/flow/view_records.h"
#include "battle/screen/hud/ability_entries.h"
#include "battle/screen/hud/ap_bars.h"

namespace tsr {

class AbilitySelectionMenu;

// A character's icon with a bar for each ability, in portrait. It pulses while one is charged; a tap opens its menu.
class AbilityChargeWidget : public Component {
public:
    static constexpr int kMaxAbilityBars = 3;

    void Setup();
    void PreInit(int team, int character, bool isAuxiliary);
    void InitNthAbility(const AbilityInfo& ability, int internalIndex);
    void PostInit(Delegate<void(const AbilityInfo&)> showInfo, Action hideInfo);

    // Each does nothing for an ability that is not shown.
    void UpdateAbilityName(int ability, std::string_view name);
    void UpdateAbilityDescription(int ability, std::string_view description);
    void UpdateAbilityCost(int ability, int cost);
    void UpdateAbilityColor(int ability, int bar);
    void UpdateAbilityActive(bool active, int ability);
    void DisableAbility(int ability);

    void SetColorCharge(int bar, int charge);
    void SetColorChargeMax(int bar, int maxCharge);
    // Sends AP flying from a match to the widget, if it has a use for that colour.
    void DisplayAPFx(Vec2 from, int bar);
    void SetAcceptInput(bool accept);

    Ref<AbilitySelectionMenu> abilityMenu;

private:
    TSR_REFLECTED(AbilityChargeWidget);

    void OnCreate() override;
    void RefreshBar(int ability);

    bool isAuxiliary = false;
    int team = 0;
    int numChargedAbilities = 0;

    std::vector<GameBoardAbilityData> m_aAbilityData;
    Ref<SimpleAnimator> abilityReadyIndicator, thisAnimator;
    Ref<TSRButton> btnOpenAbilitySelectionMenuButton;
    Ref<Image> bmpIcon;
};

// One side's AP and abilities in portrait: a widget for each character and one for the team-ups, the side's counters in
// the tray, and the panel that tells what the selected ability does.
class AbilityChargeWidgetsManager : public AbilityChargeIndicator {
public:
    static constexpr int kMaxAbilityChargeWidgets = 4;
    static constexpr int knCharSlotForTeamUpAbilities = 3;

    void Init(HorizontalAPBar& bar, const HorizontalAPBar::APPopupBar& popups, APTray& tray, int team);
    void Setup();
    void PostInitialize(HudHost* host, int team) override;
    void SetVisible(bool visible);
    void DisableAbilityChargeWidgets();

    void SetBarColor(int bar, int colorFrame, bool segmented) override;
    void SetBarChargeMax(int bar, int units) override;
    void SetBarCharge(int bar, int units) override;
    int GetBarCharge(int bar) const override;
    void ModifyAndShowBarCharge(int bar, int total, bool fromMatch, bool showDeltaBars) override;
    void EnableAuxiliaryCharge(bool enable) override;
    void DisplayAPFx(Vec2 from, int bar) override;
    void UpdateAbilityNameAndDescription(int team, int character, int ability, bool isAuxiliary, std::string_view name,
                                         std::string_view description) override;
    void UpdateAbilityCost(int team, int character, int ability, bool isAuxiliary, int cost, bool passive) override;
    void UpdateAbilityColor(int team, int character, int ability, bool isAuxiliary, int bar) override;
    void UpdateAbilityActive(bool active, int team, int character, int ability, bool isAuxiliary,
                             int auxiliaryIndex) override;
    void OnActiveTeamChanged(int team, bool shouldEnemyAPBarSwitch) override;
    void SetAbilityDisabled(int character, int ability) override;
    void SetAcceptInput(bool accept) override;
    void SetRuckusPointInfo(int cost, std::int64_t points) override;

    void SetTeamUpPortraitInfo(int slot, const TeamUpPicture& picture);
    static void SetForcedAbilitySelectOnNextAbilityMenuOpened(int ability);
    APTray& Tray() const { return *apTray; }

private:
    TSR_REFLECTED(AbilityChargeWidgetsManager);

    void OnCreate() override;
    // Null for the other side.
    AbilityChargeWidget* WidgetFor(int team, int character, bool isAuxiliary) const;
    void SetUpWidget(const HudHost& host, int slot);
    void AddAbilities(const HudHost& host, int character);
    void AddTeamUps(const HudHost& host);
    void ShowAbilityInfo(const AbilityInfo& ability);
    void HideAbilityInfo(bool reshow);
    void OnAnimOutComplete();
    void FillAbilityInfo();

    int team = 0;
    bool auxiliaryEnabled = false;
    bool showingAbilityInfo = false;
    AbilityInfo abilityInfo;
    std::set<std::pair<int, int>> abilitiesDisabled;  // Widget and ability.
    std::array<TeamUpPicture, 3> teamUpPortraits;
    Ref<HorizontalAPBar> horizontalAPBar;
    Ref<APTray> apTray;

    std::vector<Ref<AbilityChargeWidget>> abilityChargeWidgets;
    std::vector<Ref<AbilitySelectionMenu>> abilityMenus;  // One for each widget, drawn over them all.
    Ref<SimpleAnimator> thisAnimator;
    Ref<TSRButton> btnBGInputBlocker;

    // The information panel.
    Ref<SimpleAnimator> abilityTextBG, abilityTextBGNameBG, abilityTextAPCostWidget, abilityTextAPCostWidgetTileWidget;
    Ref<Label> abilityTextName, abilityTextDescription, costText, chargeText, ruckusScoreText, teamUpOwner;
    Ref<Image> teamUpPortrait;
    Ref<SceneObject> ruckusScoreWidget, chargeDisplay;
    GameBoardAbilityData abilityData1;
};

}  // namespace tsr
