#pragma once

#include <string>
#include <string_view>

#include "battle/screen/hud/hud_host.h"
#include "engine/ui/input/events.h"

namespace tsr {

// All that the widgets know of one ability.
struct AbilityInfo {
    int nColor = 0;           // A bar.
    int nOriginalColor = -1;  // A team-up ability's own colour.
    std::string sName;
    std::string sDesc;
    std::string sCostText;
    int nCharge = 0;
    int nMaxCharge = 0;
    bool bPassive = false;
    int nTeam = 0;
    int nChar = 0;
    int nAbility = 0;  // Among those shown.
    int nCost = 0;
    std::string sCharName;
    int nCharLevel = 0;
    bool bDisplayRuckusPoints = false;
};

// The bar that shows how far one ability is charged.
struct GameBoardAbilityData {
    void Setup();
    void UpdateFillBar();
    void UpdateHighlightAnimActive();
    void SetColorFrame(int frame);
    void SetAllVisible(bool visible);

    int nColor = -1;  // A bar; -1 while unused.
    int m_iCost = 0;
    int m_iCharge = 0;
    int m_iMaxCharge = 0;
    bool m_bPassive = false;
    bool m_bDisabled = false;
    bool bCharged = false;

    Ref<SimpleAnimator> animator, apHighlightAnim, APFillBar, APFillBarImage;
};

// The button of one ability. In a menu a first tap selects it and tells what it does, and a second fires it.
class MenuAbilityData : public Component, public IHoverHandler {
public:
    // Its looks in a menu.
    struct TileEffectData {
        Ref<SimpleAnimator> animator, BasicTileColor, TapFX;
        Ref<Image> BasicTileColorTile;  // A team-up's own picture.
        Ref<Label> name, cost;
    };

    // The one selected entry of the whole screen.
    static inline constinit Ref<MenuAbilityData> selectedAbility;

    void Setup(SimpleAnimator& selectionEffect, SceneObject& tile, TSRButton& hitArea, Action onFired,
               const TileEffectData& effects);
    void Init(const AbilityInfo& ability, int internalIndex);
    void Clear();
    void SetCharged(bool charged);
    void SetDisabled(bool disabled);
    void SetName(std::string_view name);
    void SetCost(int cost);
    void SetColor(int bar);
    bool bCharged() const { return m_bCharged; }
    bool bPassive() const { return info.nCost == 0 && !m_bCharged; }
    bool IsDisabled() const { return !isActiveAbility; }

    void SelectOrFireAbility();
    void Select();
    void Deselect();

    void OnPointerEnter(PointerEvent&) override { Hover(true); }
    void OnPointerExit(PointerEvent&) override { Hover(false); }

    AbilityInfo info;
    bool initialized = false;
    int team = 0;
    int character = 0;  // In the team-ups' menu, which team-up; in a list, -1 for any.
    int visibleAbilityIndex = 0;
    int internalAbilityIndex = 0;
    Delegate<void(const AbilityInfo&)> ShowAbilityInfoDelegate;
    Delegate<void(MenuAbilityData*)> OnSelectedCallback;

    // In a tabbed list.
    int slot = 0;
    bool isActiveAbility = false;
    Delegate<void(MenuAbilityData*)> OnClickCallback;
    Delegate<void(int slot, bool hovered)> hoverCallback;
    Ref<TSRButton> thisButton;
    Ref<SimpleAnimator> thisAnimator;
    Ref<SceneObject> activateAbilityControllerButton;

private:
    void UpdateMainFrame();
    void Hover(bool hovered);

    bool m_bCharged = false;
    bool m_bDisabled = false;
    int chargedSelectedLoopingSoundId = -1;
    Ref<SimpleAnimator> selectionEffect;
    Ref<SceneObject> tileButton;
    Ref<TSRButton> btnTileButton;
    TileEffectData tileEffects;
    Action OnFiredAbilityCallback;
};

}  // namespace tsr
