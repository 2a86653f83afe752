/*
 * Shows a team's equip slots and reports clicks on them. Each slot switches between three
 * exclusive looks, empty, team-up and boost, by toggling the same few scene objects, and sets
 * TeamUpIndex and BoostIndex to match, so a callback can tell what was clicked. TeamUpsSlotsWidget
 * prepares the whole row, either with a pair of callbacks or read-only, and the screen then fills
 * the slots it gets from GetSlot.
 */
#include "screens/comics/teamups/team_ups_slots_widget.h"

#include "app/common/kelm_constants.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "core/values/tile_type.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "screens/battle/hud/hud_host.h"
#include "screens/battle/tiles/tile_widget_mono.h"

namespace tsr {

TSR_TYPE(TeamUpsPopupSlot, OssaBehaviour) {
    TSR_FIELD(m_mcTeamUp);
    TSR_FIELD(teamUpPortrait);
    TSR_FIELD(txtTeamUpLevel);
    TSR_FIELD(teamUpTileWidget);
    TSR_FIELD(boost);
    TSR_FIELD(boostPortrait);
    TSR_FIELD(txtBoostStackSize);
    TSR_FIELD(infoButton);
    TSR_FIELD(btnInfo);
    TSR_FIELD(mcHitShape);
    TSR_FIELD(selectedBG);
    TSR_FIELD(emptyBG);
}

TSR_TYPE(TeamUpsSlotsWidget, OssaBehaviour) {
    TSR_FIELD(itemSlots);
}

void TeamUpsPopupSlot::OnCreate() {
    // The listeners are attached here and look up the callbacks at click time, so Init and
    // InitReadOnly can switch the slot's mode later without adding listeners.
    btnInfo->AddListener(Action(this, &TeamUpsPopupSlot::OnInfoClicked));
    mcHitShape->AddListener(Action(this, &TeamUpsPopupSlot::_OnMouseDown));
}

void TeamUpsPopupSlot::Init(int iSlotIndex, SlotCallback fnOnSelected, SlotCallback fnOnInfoPressed) {
    SlotIndex = iSlotIndex;
    OnSelected = std::move(fnOnSelected);
    OnInfoPressed = std::move(fnOnInfoPressed);
    btnInfo->SetInteractable(true);
    readOnlyMode = false;
}

void TeamUpsPopupSlot::InitReadOnly() {
    SlotIndex = -1;
    OnSelected = nullptr;
    OnInfoPressed = nullptr;
    btnInfo->SetInteractable(false);
    readOnlyMode = true;
}

void TeamUpsPopupSlot::SetSelected(bool selected) {
    selectedBG->SetActive(selected);
}

void TeamUpsPopupSlot::ShowEmpty() {
    m_mcTeamUp->SetActive(false);
    boost->SetActive(false);
    infoButton->SetActive(false);
    emptyBG->SetActive(true);
    // Both indices go to -1 here, while ShowTeamUp and ShowBoost set one and clear the other, so a
    // slot reused for a new item does not keep the old item's index.
    TeamUpIndex = -1;
    BoostIndex = -1;
    teamUpPortrait->SetSprite(nullptr);
    boostPortrait->SetSprite(nullptr);
    mcHitShape->SetAudioType(UIAudioData::ButtonType::Basic, UIAudioData::ResourceType::None, TileType::None);
}

void TeamUpsPopupSlot::ShowTeamUp(int nIndex, const TeamUpWidgetConfig& config) {
    TeamUpIndex = nIndex;
    BoostIndex = -1;
    if (const CharacterBaseData* character = CharacterManager::GetCharacter(config.characterIdentifier)) {
        AssetReferenceLoader::SetSprite(*teamUpPortrait, character->GetCharacterSelectPortraitFilePath(HString()));
    }
    txtTeamUpLevel->SetText(
        LocalizationManager::Replace(LocalizationManager::Localize("UI_TeamUpsPopup_TeamUpLevelText"),
                                     "{$DisplayLevel}", std::to_string(config.displayLevel)));
    teamUpTileWidget->SetColorFrameIndex(
        TileWidgetFrame(KelmConstants::ColorToColorFrameIndex(static_cast<int>(config.abilityColor))));
    m_mcTeamUp->SetActive(true);
    boost->SetActive(false);
    // The info button is hidden in a read-only slot, where a click would have no callback to
    // reach.
    infoButton->SetActive(!readOnlyMode);
    emptyBG->SetActive(false);
}

void TeamUpsPopupSlot::ShowBoost(int nIndex, const BoostWidgetConfig& config) {
    TeamUpIndex = -1;
    BoostIndex = nIndex;
    AssetReferenceLoader::SetSprite(*boostPortrait, config.iconFilePath.Get());
    txtBoostStackSize->SetText(
        LocalizationManager::Replace(LocalizationManager::Localize("UI_TeamUpsPopup_BoostStackText"), "{$StackSize}",
                                     std::to_string(config.stackSize)));
    m_mcTeamUp->SetActive(false);
    boost->SetActive(true);
    infoButton->SetActive(!readOnlyMode);
    emptyBG->SetActive(false);
}

void TeamUpsPopupSlot::_OnMouseDown() {
    // InitReadOnly has set the callbacks to null, so this check has to come before the call.
    if (!readOnlyMode) {
        OnSelected(*this);
    }
}

void TeamUpsPopupSlot::OnInfoClicked() {
    if (!readOnlyMode) {
        OnInfoPressed(*this);
    }
}

TeamUpsPopupSlot* TeamUpsSlotsWidget::GetSlot(int nSlot) const {
    // The range test runs before the cast to size_t, which would turn -1 into a huge index. Slots
    // 0, 1 and 2 pass; -1 and 3 give null.
    return nSlot >= 0 && nSlot < knMaxSlots ? itemSlots[static_cast<size_t>(nSlot)].Get() : nullptr;
}

void TeamUpsSlotsWidget::Init(const TeamUpsPopupSlot::SlotCallback& OnSelected,
                              const TeamUpsPopupSlot::SlotCallback& OnInfoPressed) {
    for (int slot = 0; slot < knMaxSlots; ++slot) {
        // Each slot gets the same two callbacks, and the receiver tells the slots apart by the
        // SlotIndex, 0 to 2, of the slot passed to it.
        itemSlots[static_cast<size_t>(slot)]->Init(slot, OnSelected, OnInfoPressed);
    }
}

void TeamUpsSlotsWidget::InitReadOnly() {
    for (const Ref<TeamUpsPopupSlot>& slot : itemSlots) {
        slot->InitReadOnly();
    }
}

}  // namespace tsr
