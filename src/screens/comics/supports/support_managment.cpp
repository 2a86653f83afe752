// The support list's view: the card records that its list shows, in the logic's order.

#include "screens/comics/supports/support_managment.h"
#include "screens/comics/supports/support_view_helpers.h"

#include "app/ui/ui_manager.h"
#include "app/widgets/currency_widget.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "save/game_state_data.h"

namespace tsr {

using SupportViews::SetText;
using SupportViews::Show;

// The search fields are cleared before the base class loads, so nothing it does there can meet an
// old search. currentFilterIdx is left alone, and InitializeFilterList selects it again.
void SupportManagment::OnLoad() {
    SetText(remotePlayerToggleRosterButtonLabelText,
            LocalizationManager::Localize("UI_SupportManagement_RemotePlayerToggleRosterButton"));
    if (remotePlayerToggleRosterButton) {
        // Hidden by default; EnableRemotePlayerDataMode shows it.
        SceneObjects::Show(&remotePlayerToggleRosterButton->Object(), false);
    }
    if (currencyWidget) {
        currencyWidget->SetOrixDisplay(CurrencyWidget::OrixDisplay::Support);
    }
    searchFilterIndex = 0;
    isSearchMode = false;
    searchString.clear();
    startedInputSearchTxt = false;
    UIRemoteSupportManagement::OnLoad();
}

void SupportManagment::OnBindingDown(std::string_view bindingName) {
    UIRemoteSupportManagement::OnBindingDown(bindingName);
    // CloseOpenMenus is called only for the cancel binding. When it returns true the press is used
    // up and the window stays open.
    if (bindingName == "UI.Cancel" && !CloseOpenMenus()) {
        // BackClicked plays no sound itself, so the binding path adds it here.
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        BackClicked();
    }
}

void SupportManagment::OnBackClicked() {
    BackClicked();
}

// Leaving also cancels a flow that began at a hero. Other flow states are left untouched, and the
// done transition fires in either case.
void SupportManagment::BackClicked() {
    GameStateData& state = *GameStateData::GetInstance();
    if (state.supportEquipFlowType == SupportEquipFlowType::FromCharacterToSupport) {
        state.supportManagementModifiedSupportList = true;
        // The hero's id must be copied out before the flow fields are reset below, or it would be
        // lost.
        state.comicInfoComicInstanceID = state.supportEquipFlowCharacterComicInstanceId;
        state.supportEquipFlowType.reset();
        state.supportEquipFlowCharacterComicInstanceId.reset();
        state.supportEquipFlowSupportId.clear();
    }
    UIManager::TriggerTransition(kDoneTrigger);
}

// Appends the first half of a card's record; the order of calls becomes the order of the list.
// SetSupportCoverInfo2 must follow before the next card is added, because it completes only the
// latest record.
void SupportManagment::SetSupportCoverInfo(std::string_view sSupportId, std::string_view sName,
                                           std::string_view sSubTitle, int uRank, int uLevel, int uMaxLevel,
                                           std::string_view sSupportType, bool bUnowned, int uMaxRank,
                                           bool bCategoryLocked, bool bTimerLocked, bool bEquippedToSelectedCharacter,
                                           std::string_view sEquipToCategory, bool bSynergyWithSelectedCharacter) {
    SupportRosterContentItemInfo& info = rosterContents.emplace_back();
    info.supportId = sSupportId;
    info.name = sName;
    info.subTitle = sSubTitle;
    info.rank = uRank;
    info.level = uLevel;
    info.maxLevel = uMaxLevel;
    info.supportType = sSupportType;
    info.unowned = bUnowned;
    info.maxRank = uMaxRank;
    info.categoryLocked = bCategoryLocked;
    info.timerLocked = bTimerLocked;
    info.equippedToSelectedCharacter = bEquippedToSelectedCharacter;
    info.equipToCategory = sEquipToCategory;
    info.synergyWithSelectedCharacter = bSynergyWithSelectedCharacter;
    // Taken anew for each record, since growing the vector can move its elements and invalidate an
    // earlier pointer.
    lastItemInfo = &info;
}

// Without a current record, as after ResetRosterContentsScroller, the values are dropped.
void SupportManagment::SetSupportCoverInfo2(bool bDuplicate, const SpriteReference& sImageSymbol, int nImageWidth,
                                            int nImageHeight, int nImageOffsetX, int nImageOffsetY, bool bFlippedX,
                                            float fRotation, float fAlpha, std::string_view sLifecycle) {
    if (!lastItemInfo) {
        return;
    }
    SupportRosterContentItemInfo& info = *lastItemInfo;
    info.supportDuplicate = bDuplicate;
    info.textureReplacement = sImageSymbol;
    info.textureImageWidth = nImageWidth;
    info.textureImageHeight = nImageHeight;
    info.textureImageOffsetX = nImageOffsetX;
    info.textureImageOffsetY = nImageOffsetY;
    info.textureFlippedX = bFlippedX;
    info.textureRotation = fRotation;
    info.textureAlpha = fAlpha;
    // Taken from the window and not from the caller, so remote mode has to be enabled before the
    // records are filled. Records filled earlier keep the old value.
    info.remotePlayerDataMode = remotePlayerDataMode;
    info.lifecycle = sLifecycle;
}

// The menu index is used directly as the enum value, so the entries added in
// InitializeSearchFilterList must stay in the order of SupportSearchFilterType.
void SupportManagment::UpdateNativeSearchParameters() {
    SetSearchParameters(isSearchMode, static_cast<SupportSearchFilterType>(searchFilterIndex), searchString);
}

}  // namespace tsr
