#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/input/events.h"
#include "screens/battle/hud/hud_host.h"

namespace tsr {

// What the information panel shows of one ability, as an entry reports it when it is selected.
struct AbilityInfo {
    int nColor = 0;           // An AP bar; 6 for a team-up.
    int nOriginalColor = -1;  // A team-up's own colour; -1 for a character's ability.
    std::string sName, sDesc, sCostText;
    int nCharge = 0, nMaxCharge = 0;
    bool bPassive = false;
    int nTeam = 0, nChar = 0, nAbility = 0, nCost = 0;
    std::string sCharName;
    int nCharLevel = 0;
    bool bDisplayRuckusPoints = false;
};

// All that the widgets know of one ability.
struct AbilityEntryInfo {
    int colorFrame = 0;
    std::string name;
    std::string description;
    int cost = 0;
    int team = 0;
    int character = 0;  // For a team-up: in a menu its number, in a list -1.
    int internalIndex = 0;
    bool showRuckusPoints = false;
    int originalColor = -1;  // A team-up's own colour.
    std::string charName;    // A team-up's character, and the level that it is shown at.
    int charLevel = 0;
};

// The bar that shows how far one ability is charged. Its template is "battle/ability_bar".
class GameBoardAbilityData : public Component {
public:
    static constexpr std::string_view ksFrameDisabled = "disabled";
    static constexpr std::string_view ksFramePassive = "passive";
    static constexpr std::string_view ksFrameActive = "active";

    // For an entry of a menu or a list, which keeps its own numbers.
    void Show(int colorFrame, float share, bool charged);

    // For a bar of a widget: each setter redraws when the value changes.
    void Setup();
    int iCost() const { return m_iCost; }
    int iCharge() const { return m_iCharge; }
    bool bPassive() const { return m_bPassive; }
    bool bDisabled() const { return m_bDisabled; }
    void SetCost(int cost);
    void SetCharge(int charge);
    void SetMaxCharge(int maxCharge);
    void SetPassive(bool passive);
    void SetDisabled(bool disabled);
    // Disabled shows only that; passive is full; otherwise charge over cost.
    void UpdateFillBar();
    void UpdateHighlightAnimActive();
    void SetBarHighlightColorFrame(int frame);
    void SetFillBarFrame(int frame);
    void SetBGBarFrame(int frame);
    void SetAllVisible(bool visible);
    void SetFrameByLabel(std::string_view label);

    int nAbility = 0;
    int nColor = 0;
    int nOriginalColor = -1;
    bool bCharged = false;

private:
    TSR_REFLECTED(GameBoardAbilityData);

    int m_iCost = 0, m_iCharge = 0, m_iMaxCharge = 0;
    bool m_bPassive = false, m_bDisabled = false;

    Ref<SimpleAnimator> thisAnimator, APFillBarImage, BGBarBar, apHighlightAnimAPBarHighlightColor;
    Ref<SimpleAnimator> animator;  // "disabled", "passive", "active"
    Ref<SceneObject> apHighlightAnim;
};

// The button of one ability, in a menu or a list. Its template is "battle/ability_entry".
class MenuAbilityData : public Component, public IHoverHandler {
public:
    // The one selected entry of the whole screen.
    static inline constinit Ref<MenuAbilityData> selectedAbility;
    // The pictures of the team-ups' abilities, by place.
    static constexpr std::array<std::string_view, 3> m_kaTeamUpAbilityIcon = {
        "AbilityMenu_TeamUpIcon0", "AbilityMenu_TeamUpIcon1", "AbilityMenu_TeamUpIcon2"};

    void Init(AbilityEntryInfo ability, int visibleIndex);
    void Clear();
    const AbilityEntryInfo& Info() const { return info; }
    bool HasAbility() const { return initialized; }
    bool IsCharged() const { return charged && !disabled; }
    // Whether it has been told it is charged, used or not.
    bool bCharged() const { return charged; }
    // The AP bar that pays for it.
    int Bar() const { return std::min(info.colorFrame, kAuxiliaryBar); }
    bool IsPassive() const { return info.cost == 0 && !charged; }
    void SetCharged(bool isCharged);
    void SetDisabled();
    void SetName(std::string_view name);
    void SetDescription(std::string_view description) { info.description = description; }
    void SetCost(int cost);
    void SetColorFrame(int frame);
    // Ignores the AP of other colours.
    void SetColorCharge(int bar, int units);
    // The AP cap of a bar, which the information panel is told.
    void SetColorChargeMax(int bar, int units);
    void ShowChargeOn(GameBoardAbilityData& bar) const;

    void Select();
    // Also stops the loop of a selection that has lost its charge since.
    void Deselect();
    bool HoldsLoopingSound() const { return chargedSelectedLoopingSoundId >= 0; }
    // The frame of a list's focus, which selects nothing.
    void ShowFocus(bool focused);
    void OnPointerEnter(PointerEvent&) override { hoverCallback(true); }
    void OnPointerExit(PointerEvent&) override { hoverCallback(false); }

    int team = 0;
    int character = 0;
    int visibleAbilityIndex = 0;
    int internalAbilityIndex = 0;
    int m_nCharOverall = 0;  // The widget that holds its menu; 3 for the team-ups'.
    Delegate<void(MenuAbilityData*)> OnClickCallback;
    Delegate<void(bool hovered)> hoverCallback;
    // Told when it is selected, with what the information panel shows.
    Delegate<void(const AbilityInfo&)> ShowAbilityInfoDelegate;
    Delegate<void(MenuAbilityData*)> OnSelectedCallback;

private:
    TSR_REFLECTED(MenuAbilityData);

    void OnClicked() { OnClickCallback(this); }
    int Charge() const;
    void UpdateMainFrame();

    AbilityEntryInfo info;
    std::array<int, kAuxiliaryBar + 1> pools = {};
    std::array<int, kAuxiliaryBar + 1> poolCaps = {};
    bool initialized = false;
    bool charged = false;
    bool disabled = false;
    bool tracksCharge = false;
    int chargedSelectedLoopingSoundId = -1;

    Ref<SimpleAnimator> thisAnimator, tile;
    Ref<SceneObject> selectionEffect;
    Ref<Label> nameText, costText;
    Ref<GameBoardAbilityData> chargeBar;
};

}  // namespace tsr
