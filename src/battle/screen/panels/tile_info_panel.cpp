/*
 * Fills, opens and closes the panel that describes a tapped tile. Init must run first, as it
 * stores the flow and the closed callback that the other methods call. ShowForTile fills in the
 * totals, the AP bar and the text, and may tell the flow which ability is on view. Hide only
 * starts the closing animation; AnimOutComplete then sets the object's state from isOpen, so a
 * panel shown again in the meantime stays visible.
 */
#include "battle/screen/panels/tile_info_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/picture_keys.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {
namespace {

// Fortify and Indestructible do not count as frozen here, so an ability on such a tile is still
// selected.
bool ShouldShowAsFrozen(TileFrozenType frozen) {
    return frozen != TileFrozenType::None && frozen != TileFrozenType::Fortify &&
           frozen != TileFrozenType::Indestructible;
}

}  // namespace

TSR_TYPE(TileInfoPanelMC::TotalLabels) {
    TSR_FIELD(strike);
    TSR_FIELD(protect);
    TSR_FIELD(damageOverTime);
}

TSR_TYPE(TileInfoPanelMC, Component) {
    TSR_FIELD(thisAnimator).Clips("AnimOut");
    TSR_FIELD(abilityChargeBar);
    TSR_FIELD(txtName);
    TSR_FIELD(txtDescription);
    TSR_FIELD(txtCharge);
    TSR_FIELD(fillBar);
    TSR_FIELD(background);
    TSR_FIELD(btnClose);
    TSR_FIELD(characterIconTop);
    TSR_FIELD(bmpIcon);
    TSR_FIELD(friendly);
    TSR_FIELD(enemy);
    TSR_METHOD(AnimOutComplete);
}

void TileInfoPanelMC::TotalLabels::Show(const TileInfo::Totals& totals) const {
    strike->SetText(std::to_string(totals.strike));
    protect->SetText(std::to_string(totals.protect));
    damageOverTime->SetText(std::to_string(totals.damageOverTime));
}

bool TileInfoPanelMC::HoldsAbility(TileSubType subType) {
    return TileSubTypeSet::IsCountingSubType(subType) || subType == TileSubType::Trap || subType == TileSubType::Target;
}

void TileInfoPanelMC::Init(BattleFlow& battle, Action closed) {
    flow = &battle;
    onClosed = std::move(closed);
    background->AddListener({this, &TileInfoPanelMC::OnCloseClicked});
    btnClose->AddListener({this, &TileInfoPanelMC::OnCloseClicked});
    Object().SetActive(false);
}

void TileInfoPanelMC::ShowForTile(const TileInfo& info, int charge, int maxCharge, bool forceOpen) {
    // Kept because Hide later deselects this tile by its column and row.
    boardTile = info.loc;
    isOpen = true;
    forceTIPOpenUntilUseAbility = forceOpen;
    Object().SetActive(true);
    thisAnimator->GotoAndPlayByLabel("AnimIn");
    WindowManager::StartSoundEvent("onTileInfoPanelOpen");

    friendly.Show(info.friendly);
    enemy.Show(info.enemy);
    const bool holdsAbility = HoldsAbility(info.subType);
    // The AP bar needs a colour from kAPColors and a tile without an ability. Otherwise it is
    // hidden and its labels are left as they were.
    const bool hasPool = std::ranges::count(ColorTypeC::kAPColors, info.color) > 0;
    abilityChargeBar->Object().SetActive(hasPool && !holdsAbility);
    if (hasPool && !holdsAbility) {
        // The charge is capped for display: 14 with a maximum of 10 shows as 10 and a full bar.
        ShowCharge(info.color, std::min(charge, maxCharge), maxCharge);
    }
    // Only the first ability is shown. With an empty list the pointer stays null, and the tile's
    // own name and description are used.
    const TileInfo::AbilityInfo* ability = holdsAbility && !info.abilityInfos.empty() ? &info.abilityInfos[0] : nullptr;
    txtName->SetText(ability ? ability->name : info.name);
    txtDescription->SetText(ability ? ability->desc : info.desc);
    characterIconTop->SetActive(false);
    // A frozen tile still shows its ability's text, but the flow is not told of a selection and
    // the icon stays hidden.
    if (ability && !ShouldShowAsFrozen(info.frozen)) {
        SelectAbility(*ability);
    }
}

void TileInfoPanelMC::ShowCharge(ColorType color, int charge, int maxCharge) {
    abilityChargeBar->GotoAndStopByLabel(EnumName(color));
    // 6 of 12 fills half the bar; a maximum of 0 gives an empty bar instead of a division by zero.
    fillBar->SetFillAmount(maxCharge > 0 ? static_cast<float>(charge) / static_cast<float>(maxCharge) : 0);
    txtCharge->SetText(
        fmt::format("{} {}", charge, LocalizationManager::Localize("UI_CharacterInfoPanel_AbilityCostLabel")));
}

void TileInfoPanelMC::SelectAbility(const TileInfo::AbilityInfo& ability) {
    WindowManager::StartSoundEvent("onTileInfoPanelAbilitySelected");
    flow->TileInfoPanelAbilitySelected(ability.ownerTeam, ability.ownerChar, ability.teamUp, ability.hazard,
                                       ability.support);
    if (!ability.hazard && !ability.support) {
        characterIconTop->SetActive(true);
        UIManager::WaitForTexture(PictureKeys::kTileInfoPanelCharIconSym, bmpIcon);
        WindowManager::StartSoundEvent("onCharacterIconPanelOpen");
    }
}

void TileInfoPanelMC::Hide(bool deselectTile) {
    // A second call does nothing, so onClosed runs once per opening. A forced panel ignores the
    // close buttons too, until ShowForTile sets the flag anew.
    if (!isOpen || forceTIPOpenUntilUseAbility) {
        return;
    }
    // Cleared before the calls below, so a Hide that they lead to returns at once.
    isOpen = false;
    if (deselectTile) {
        flow->DeselectedTile(boardTile.Col(), boardTile.Row());
    }
    thisAnimator->GotoAndPlayByLabel("AnimOut");
    WindowManager::StartSoundEvent("onTileInfoPanelClose");
    UIManager::BroadcastEvent("PanelClosed");
    onClosed();
}

void TileInfoPanelMC::AnimOutComplete() {
    Object().SetActive(isOpen);
}

}  // namespace tsr
