#pragma once

#include <array>
#include <string>
#include <string_view>

#include "battle/screen/hud/hud_host.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/input/events.h"

namespace tsr {

// All that the widgets know of one ability.
struct AbilityInfo {
    int colorFrame = 0;
    std::string name;
    std::string description;
    int cost = 0;
    int team = 0;
    int character = 0;  // For a team-up: in a menu its number, in a list -1.
    int internalIndex = 0;
    bool showRuckusPoints = false;
};

// The bar that shows how far one ability is charged. Its template is "battle/ability_bar".
class GameBoardAbilityData : public Component {
public:
    void Show(int colorFrame, float share, bool charged);

private:
    TSR_REFLECTED(GameBoardAbilityData);

    Ref<SimpleAnimator> thisAnimator, APFillBarImage;
    Ref<SceneObject> apHighlightAnim;
};

// The button of one ability, in a menu or a list. Its template is "battle/ability_entry".
class MenuAbilityData : public Component, public IHoverHandler {
public:
    // The one selected entry of the whole screen.
    static inline constinit Ref<MenuAbilityData> selectedAbility;

    void Init(AbilityInfo ability, int visibleIndex);
    void Clear();
    const AbilityInfo& Info() const { return info; }
    bool HasAbility() const { return initialized; }
    bool IsCharged() const { return charged && !disabled; }
    bool IsPassive() const { return info.cost == 0 && !charged; }
    void SetCharged(bool isCharged);
    void SetDisabled();
    void SetName(std::string_view name);
    void SetDescription(std::string_view description) { info.description = description; }
    void SetCost(int cost);
    void SetColorFrame(int frame);
    // Ignores the AP of other colours.
    void SetColorCharge(int bar, int units);
    void ShowChargeOn(GameBoardAbilityData& bar) const;

    void Select();
    void Deselect();
    void OnPointerEnter(PointerEvent&) override { hoverCallback(true); }
    void OnPointerExit(PointerEvent&) override { hoverCallback(false); }

    int team = 0;
    int character = 0;
    int visibleAbilityIndex = 0;
    int internalAbilityIndex = 0;
    Delegate<void(MenuAbilityData*)> OnClickCallback;
    Delegate<void(bool hovered)> hoverCallback;

private:
    TSR_REFLECTED(MenuAbilityData);

    void OnClicked() { OnClickCallback(this); }
    int Charge() const;
    void UpdateMainFrame();

    AbilityInfo info;
    std::array<int, kAuxiliaryBar + 1> pools = {};
    bool initialized = false;
    bool charged = false;
    bool disabled = false;
    int chargedSelectedLoopingSoundId = -1;

    Ref<SimpleAnimator> thisAnimator, tile;
    Ref<SceneObject> selectionEffect;
    Ref<Label> nameText, costText;
    Ref<GameBoardAbilityData> chargeBar;
};

}  // namespace tsr
