#pragma once

#include "battle/flow/view_records.h"
#include "battle/screen/hud/ability_selection_menu.h"
#include "battle/screen/hud/ap_bars.h"

namespace tsr {

// A character's icon with a bar for each ability, in portrait. It pulses while one is charged; a tap opens its menu.
class AbilityChargeWidget : public Component {
public:
    void Init(AbilitySelectionMenu& menu, std::string_view iconKey);
    // Shows what the menu's entries hold.
    void Refresh();

private:
    TSR_REFLECTED(AbilityChargeWidget);

    void OnClicked();

    Ref<AbilitySelectionMenu> abilityMenu;
    std::vector<Ref<GameBoardAbilityData>> abilityBar;
    Ref<SimpleAnimator> thisAnimator;
    Ref<Image> bmpIcon;
};

// One side's AP counters and, for portrait, a widget and a menu for each character and for the team-ups. Its template
// is "battle/team_charges".
class AbilityChargeWidgetsManager : public AbilityChargeIndicator {
public:
    static constexpr int kMaxAbilityChargeWidgets = 4;
    static constexpr int knCharSlotForTeamUpAbilities = 3;

    void PostInitialize(const HudHost& host);
    void ModifyAndShowBarCharge(int bar, int total, bool fromMatch, bool showDeltaBars) override;
    void EnableAuxiliaryCharge(bool enable) override;
    void UpdateAbilityNameAndDescription(int team, int character, int ability, bool isAuxiliary, std::string_view name,
                                         std::string_view description) override;
    void UpdateAbilityCost(int team, int character, int ability, bool isAuxiliary, int cost, bool passive) override;
    void UpdateAbilityColor(int team, int character, int ability, bool isAuxiliary, int bar) override;
    void UpdateAbilityActive(bool active, int team, int character, int ability, bool isAuxiliary,
                             int auxiliaryIndex) override;
    void OnActiveTeamChanged(int activeTeam, bool shouldEnemyAPBarSwitch) override;
    void SetAbilityDisabled(int character, int ability) override;
    void SetAcceptInput(bool accept) override;
    void SetRuckusPointInfo(int cost, std::int64_t points) override;
    // A team-up's entry shows the tile of its AP, and no picture.
    void SetTeamUpPortraitInfo(int /*slot*/, const TeamUpPicture&) {}
    static void SetForcedAbilitySelectOnNextAbilityMenuOpened(int ability);

    // Hears each side's AP, for the lists in landscape.
    Delegate<void(int bar, int total)> onChargeChanged;

private:
    TSR_REFLECTED(AbilityChargeWidgetsManager);

    // Changes an entry, if there is one, and then its widget.
    template <class Change>
    void ChangeEntry(int character, int ability, bool isAuxiliary, Change change);
    std::vector<AbilityInfo> AbilitiesOf(const HudHost& host, int character) const;
    std::vector<AbilityInfo> TeamUpsOf(const HudHost& host) const;

    int team = 0;
    bool auxiliaryEnabled = false;

    std::vector<Ref<AbilityChargeWidget>> abilityChargeWidgets;
    std::vector<Ref<AbilitySelectionMenu>> abilityMenus;
    Ref<SimpleAnimator> widgetRow;
};

}  // namespace tsr
