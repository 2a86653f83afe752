#pragma once

#include <vector>

#include "battle/screen/hud/ability_entries.h"

namespace tsr {

// The menu of one character's abilities, in portrait. Only one is open at a time.
class AbilitySelectionMenu : public Component {
public:
    static constexpr int kMaxAbilities = 3;
    static inline int sForcedAbilitySelectOnNextAbilityMenuOpened = -1;
    static inline constinit Ref<AbilitySelectionMenu> OpenedSelectionMenu;

    void Setup();
    void PreInit(int team, int character, bool isAuxiliary);
    void InitNthAbility(const AbilityInfo& ability, int internalIndex);
    void PostInit(Delegate<void(const AbilityInfo&)> showInfo, Action hideInfo);

    // Null for an entry that holds no ability.
    MenuAbilityData* GetMenuAbilityData(int index) const;
    bool AbilityIsCharged(int index) const;
    void SetColorCharge(int bar, int charge);
    void SetColorChargeMax(int bar, int maxCharge);
    void SetAcceptInput(bool accept);

    // Closes the menu when it is the open one.
    void OpenAbilityMenu();
    void CloseAbilityMenu();
    static void CloseCurrentAbilityMenu();
    static void Destruct() { OpenedSelectionMenu = nullptr; }

private:
    TSR_REFLECTED(AbilitySelectionMenu);

    void OnCreate() override;
    void SelectFirstChoice();
    void OnAbilitySelected(MenuAbilityData* entry);

    bool isAuxiliary = false;
    int team = 0;
    int character = 0;
    bool bAcceptInput = true;
    Action HideAbilityInfoDelegate;

    // By entry.
    std::vector<Ref<MenuAbilityData>> abilityData;
    std::vector<Ref<SimpleAnimator>> selectionEffect;
    std::vector<Ref<SceneObject>> tile;
    std::vector<Ref<TSRButton>> tileHitShape;
    std::vector<MenuAbilityData::TileEffectData> tileeffectData;

    Ref<TSRButton> btnCloseAbilitySelectionMenuButton;
    Ref<Image> bmpIcon;
    Ref<SimpleAnimator> thisAnimator;
    Ref<SceneObject> emptyNote;
};

}  // namespace tsr
