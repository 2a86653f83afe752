#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screens/battle/hud/ability_entries.h"

namespace tsr {

// The menu of one character's abilities, in portrait. A first tap on an entry selects it, which opens the widgets'
// information panel, and a second fires it. Only one menu is open at a time. Its template is "battle/ability_menu".
class AbilitySelectionMenu : public Component {
public:
    static constexpr int kMaxAbilities = 3;
    static inline int sForcedAbilitySelectOnNextAbilityMenuOpened = -1;
    static inline constinit Ref<AbilitySelectionMenu> OpenedSelectionMenu;

    MenuAbilityData& Entry(int index) const;

    // Each changes an entry only once it holds an ability.
    void UpdateAbilityName(int ability, std::string_view name);
    void UpdateAbilityDesc(int ability, std::string_view description);
    void UpdateAbilityCost(int ability, int cost);
    void UpdateAbilityColor(int ability, int colorFrame);
    void DisableAbility(int ability);
    void SetAbilityCharged(int ability, bool charged);
    bool AbilityIsCharged(int ability) const;
    // Every entry of that AP bar.
    void SetColorCharge(int bar, int charge);
    void SetColorChargeMax(int bar, int maxCharge);
    // Whose abilities these are; a team-up menu points the other way.
    void PreInit(int team, int character, bool isAuxiliary);
    void SetAcceptInput(bool accept);
    void SetRuckusText(std::string text) { ruckusText = std::move(text); }

    // Every entry reports its selection through these.
    void PostInit(Delegate<void(const AbilityInfo&)> showAbilityInfo, Action hideAbilityInfo);

    void OpenAbilityMenu();
    void CloseAbilityMenu();
    static void CloseCurrentAbilityMenu();
    static void Destruct() { OpenedSelectionMenu = nullptr; }

private:
    TSR_REFLECTED(AbilitySelectionMenu);

    MenuAbilityData* FirstChoice() const;
    void SelectOrFireAbility(MenuAbilityData* entry);
    void FireAbility(const MenuAbilityData& entry);
    void OnAbilitySelected(MenuAbilityData* entry);

    bool isAuxiliary = false;
    int team = 0;
    int character = 0;
    bool bAcceptInput = true;
    std::string ruckusText;
    Action HideAbilityInfoDelegate;

    std::vector<Ref<MenuAbilityData>> abilityData;
    Ref<TSRButton> btnCloseAbilitySelectionMenuButton;
    Ref<Image> bmpIcon;
    Ref<SimpleAnimator> thisAnimator;  // Where the beam points: "RightOrientation_2", "LeftOrientation_Passive" ...
    Ref<SceneObject> selectionBeam;
};

}  // namespace tsr
