/*
 * Shows what is known about one tile and lets an ability that it holds be selected. The setters
 * store data in fields and `Update` rewrites the name, description and charge bar from them, so a
 * new field that affects the display belongs there. `SetBaseData` has to precede `SetAbilityData`,
 * which reads the flags it derives from the tile's subtype. A selection is a pointer into the
 * panel's own fixed array, and it overrides the tile's text until it is cleared. Closing starts an
 * animation, and the object is deactivated in a separate step.
 */
#include "screens/battle/panels/tile_info_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "battle/board/tile_type_struct.h"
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

TSR_TYPE(TileInfoPanelMC::TotalLabels) {
    TSR_FIELD(strike);
    TSR_FIELD(protect);
    TSR_FIELD(damageOverTime);
}

TSR_TYPE(TileInfoPanelMC, Component) {
    TSR_FIELD(thisAnimator).Clips("AnimOut");
    TSR_FIELD(top);
    TSR_FIELD(abilityChargeBar);
    TSR_FIELD(txtName);
    TSR_FIELD(txtDescription);
    TSR_FIELD(txtCharge);
    TSR_FIELD(fillBar);
    TSR_FIELD(background);
    TSR_FIELD(btnClose);
    TSR_FIELD(bmpIcon);
    TSR_FIELD(friendly);
    TSR_FIELD(enemy);
    TSR_METHOD(AnimOutComplete);
}

// Copies everything by value, so the record does not depend on the `TileInfo` afterwards.
// `abilitySlot` is left alone, since `Init` assigned it for good.
void TileInfoPanelMC::AbilityData::SetData(ColorType tileColor, TileSubType tileSubType, TileSubTypeDisplay display,
                                           const TileInfo::AbilityInfo& ability, bool isCountdown, bool isTrap,
                                           bool isTarget) {
    color = tileColor;
    name = ability.name;
    desc = ability.desc;
    cost = ability.costOrCountdownTurnsRemaining;
    ownerTeam = ability.ownerTeam;
    ownerChar = ability.ownerChar;
    ownerAbilitySlot = ability.ownerAbilitySlot;
    subType = tileSubType;
    subTypeDisplay = display;
    counterTile = isCountdown;
    trap = isTrap;
    target = isTarget;
    teamUp = ability.teamUp;
    hazard = ability.hazard;
    support = ability.support;
    dataSet = true;
}

void TileInfoPanelMC::TotalLabels::Show(const TileInfo::Totals& totals) const {
    strike->SetText(LocalizationManager::FormatNumber(totals.strike));
    protect->SetText(LocalizationManager::FormatNumber(totals.protect));
    damageOverTime->SetText(LocalizationManager::FormatNumber(totals.damageOverTime));
}

// The same three cases that `SetBaseData` stores as `counterTile`, `trap` and `target`; keep the
// two in step.
bool TileInfoPanelMC::HoldsAbility(TileSubType subType) {
    return TileSubTypeSet::IsCountingSubType(subType) || subType == TileSubType::Trap || subType == TileSubType::Target;
}

// Fortify and Indestructible share the enum with the frozen states but do not count as frozen
// here, so abilities on such tiles can still be selected.
bool TileInfoPanelMC::ShouldShowAsFrozen(TileFrozenType frozen) {
    return frozen != TileFrozenType::None && frozen != TileFrozenType::Fortify &&
           frozen != TileFrozenType::Indestructible;
}

// Must run before the panel is used: `flow` is a plain pointer that the panel does not own, so the
// battle has to outlive it.
void TileInfoPanelMC::Init(BattleFlow& battle, Action closed) {
    flow = &battle;
    onClosed = std::move(closed);
    for (int i = 0; i < kcMaxAbilities; ++i) {
        // Resetting the record also resets its slot number, hence the assignment after it.
        abilityData[i] = {};
        abilityData[i].abilitySlot = i;
    }
    background->AddListener({this, &TileInfoPanelMC::onBGClick});
    btnClose->AddListener({this, &TileInfoPanelMC::OnCloseClicked});
    top->GotoAndStopByLabel("Hidden");
    Object().SetActive(false);
    Update();
}

// Derives the flags that later steps rely on. `charge` and `maxCharge` are stored unclamped;
// `ShowCharge` limits what is displayed.
void TileInfoPanelMC::SetBaseData(const TileInfo& tile, int tileCharge, int tileMaxCharge) {
    color = tile.color;
    subType = tile.subType;
    subTypeDisplay = tile.subTypeDisplay;
    name = tile.name;
    desc = tile.desc;
    charge = tileCharge;
    maxCharge = tileMaxCharge;
    counterTile = TileSubTypeSet::IsCountingSubType(tile.subType);
    crit = tile.type == TileType::Crit;
    frozenType = tile.frozen;
    trap = tile.subType == TileSubType::Trap;
    target = tile.subType == TileSubType::Target;
    ownerTeam = tile.owningTeam;
    Update();
}

void TileInfoPanelMC::ClearAbilityData() {
    // The icon is animated out only if it rests in its open state, so clearing with no icon open
    // makes no closing sound.
    if (top->GetCurrentLabel() == "default") {
        top->GotoAndPlayByLabel("AnimOut");
        WindowManager::StartSoundEvent("onCharacterIconPanelClose");
    }
    // Dropped before the records are cleared, as it points at one of them. `ClearData` merely
    // lowers the flag, and the old strings stay until overwritten.
    selectedAbility = nullptr;
    for (AbilityData& ability : abilityData) {
        ability.ClearData();
    }
    overrideNameDesc = false;
    Update();
}

void TileInfoPanelMC::SetAbilityData(int n, const TileInfo::AbilityInfo& ability) {
    if (!counterTile && !trap && !target) {
        return;
    }
    // One override serves all slots, so after several calls the last ability's name and
    // description are the ones kept.
    overrideNameDesc = true;
    overrideName = ability.name;
    overrideDesc = ability.desc;
    At(abilityData, n).SetData(color, subType, subTypeDisplay, ability, counterTile, trap, target);
    Update();
}

void TileInfoPanelMC::SetSpecialTileTotals(const TileInfo::Totals& friendlyTotals,
                                           const TileInfo::Totals& enemyTotals) {
    friendly.Show(friendlyTotals);
    enemy.Show(enemyTotals);
}

// Counts filled slots, and the searches below use that count as their limit. Slots therefore have
// to be filled from 0 without gaps: with 0 and 2 filled the count is 2, and slot 2 is not looked
// at.
int TileInfoPanelMC::GetNumAbilities() const {
    return static_cast<int>(std::ranges::count_if(abilityData, &AbilityData::IsDataSet));
}

// Opens with no ability selected and the icon hidden, but leaves the ability records alone, so
// they can be filled beforehand.
void TileInfoPanelMC::ShowForTile(TileLocation cell, bool forceOpen) {
    selectedAbility = nullptr;
    boardTile = cell;
    top->GotoAndStopByLabel("Hidden");
    Object().SetActive(true);
    thisAnimator->GotoAndPlayByLabel("AnimIn");
    WindowManager::StartSoundEvent("onTileInfoPanelOpen");
    forceTIPOpenUntilUseAbility = forceOpen;
    Update();
}

void TileInfoPanelMC::ShowAbility(int n) {
    // The frozen test comes first, so `at` is not reached on a frozen tile; otherwise an `n`
    // outside 0 to 2 throws.
    if (!ShouldShowAsFrozen(frozenType) && abilityData.at(n).IsDataSet()) {
        onAbilityWidgetClicked(abilityData[n]);
    }
}

// Goes by slot order, not by comparing costs. With costs 5, 9 and 14 and a charge of 10, this
// picks slot 0 and `ShowHighestChargedAbility` picks slot 1. A cost equal to the charge qualifies,
// and if none does, nothing is selected.
void TileInfoPanelMC::ShowLowestChargedAbility() {
    if (ShouldShowAsFrozen(frozenType)) {
        return;
    }
    for (int i = 0; i < GetNumAbilities(); ++i) {
        if (abilityData[i].cost <= charge) {
            return onAbilityWidgetClicked(abilityData[i]);
        }
    }
}

void TileInfoPanelMC::ShowHighestChargedAbility() {
    if (ShouldShowAsFrozen(frozenType)) {
        return;
    }
    for (int i = GetNumAbilities() - 1; i >= 0; --i) {
        if (abilityData[i].cost <= charge) {
            return onAbilityWidgetClicked(abilityData[i]);
        }
    }
}

void TileInfoPanelMC::onAbilityWidgetClicked(AbilityData& ability) {
    WindowManager::StartSoundEvent("onTileInfoPanelAbilitySelected");
    // Changing from one selected ability to another does not replay the icon's entrance. The test
    // has to come before `selectedAbility` is assigned.
    if (!selectedAbility) {
        top->GotoAndPlayByLabel("AnimIn");
    }
    selectedAbility = &ability;
    // Runs after the entrance has started, because for a hazard or support ability it sends the
    // icon back to "Hidden".
    Update();
    flow->TileInfoPanelAbilitySelected(ability.ownerTeam, ability.ownerChar, ability.teamUp, ability.hazard,
                                       ability.support);
}

void TileInfoPanelMC::Update() {
    // The bar belongs to plain coloured tiles. Special tiles, crit tiles and a selected ability
    // hide it.
    const bool showsCharge = !counterTile && !trap && !target && !crit && !selectedAbility;
    abilityChargeBar->Object().SetActive(showsCharge);
    if (showsCharge) {
        ShowCharge();
    }
    if (selectedAbility) {
        txtName->SetText(selectedAbility->name);
        txtDescription->SetText(selectedAbility->desc);
        // A hazard or a support ability has no owner on the board to show.
        if (selectedAbility->hazard || selectedAbility->support) {
            top->GotoAndStopByLabel("Hidden");
        } else {
            UIManager::WaitForTexture(PictureKeys::kTileInfoPanelCharIconSym, bmpIcon);
        }
        WindowManager::StartSoundEvent("onCharacterIconPanelOpen");
        return;
    }
    // A tile whose abilities can be selected shows no text until one is.
    if ((counterTile || trap || target) && !ShouldShowAsFrozen(frozenType)) {
        txtName->SetText("");
        txtDescription->SetText("");
        return;
    }
    // A countdown, trap or target tile gets this far when it shows as frozen. Nothing can be
    // selected on it then, so the stored ability text stands in for the tile's own.
    txtName->SetText(overrideNameDesc ? overrideName : name);
    txtDescription->SetText(overrideNameDesc ? overrideDesc : desc);
}

// The cap of a colour without a pool is read as the white one, so a tile of any colour has a bar; with no cap the
// bar keeps its frame and loses its fill.
void TileInfoPanelMC::ShowCharge() {
    // Limits the display to the cap: a charge of 14 with a cap of 12 reads 12 and fills the bar,
    // while 5 of 20 fills a quarter.
    const int shown = std::min(charge, maxCharge);
    fillBar->Object().SetActive(maxCharge >= 1);
    // Also keeps the division below from a cap of zero.
    if (maxCharge < 1) {
        return;
    }
    const bool hasState = std::ranges::count(ColorTypeC::kAPColors, color) > 0;
    abilityChargeBar->GotoAndStopByLabel(hasState ? EnumName(color) : EnumName(ColorType::White));
    fillBar->SetFillAmount(static_cast<float>(shown) / static_cast<float>(maxCharge));
    txtCharge->SetText(fmt::format("{} {}", shown, LocalizationManager::Localize(m_ksAPLabelToken)));
}

void TileInfoPanelMC::Hide(bool deselectTile) {
    // The label test stops a second click during the closing animation from repeating the sounds,
    // the event and `onClosed`. The forced state refuses both the background and the close button,
    // as they come through here too.
    if (!Object().ActiveInHierarchy() || thisAnimator->GetCurrentLabel() == "AnimOut" || forceTIPOpenUntilUseAbility) {
        return;
    }
    if (deselectTile) {
        // `deselectTile` decides only whether the battle is told; `onClosed` is called either way.
        flow->DeselectedTile(boardTile.Col(), boardTile.Row());
    }
    ClearAbilityData();
    thisAnimator->GotoAndPlayByLabel("AnimOut");
    WindowManager::StartSoundEvent("onTileInfoPanelClose");
    UIManager::BroadcastEvent(ksPanelClosedEvent);
    onClosed();
}

// Deactivating is left to this step because `Hide` has only started the animation, which needs the
// object active until it ends.
void TileInfoPanelMC::AnimOutComplete() {
    Object().SetActive(false);
}

}  // namespace tsr
