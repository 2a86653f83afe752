// The character screen's costumes overlay and its supports area: what the hero wears and whom it brings along.

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "core/ids/global_string_cache.h"
#include "save/game_state_data.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/character_info_view_parts.h"
#include "screens/comics/character/costume_equip_item_mc.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/supports/support_cover_widget.h"

namespace tsr {

using namespace character_view;

// --- Costumes ---

void CharacterInfo::InitCostumes() {
    // Reads the overlay's state and doesn't change it, so it can run again at each change of
    // aspect ratio: an overlay that is open stays open. The null argument puts the name and the
    // equip button into their nothing-selected state until entries arrive.
    RefreshCostumeUIFromSelectedInfo(nullptr);
    RefreshCostumesUIVisibility();
    Show(costumesTop, costumesPopupOpen);
}

// The right to equip is only stored here. The equip button takes it into account at the next
// RefreshCostumeUIFromSelectedInfo, so set it before the entries are added.
void CharacterInfo::SetCostumesEnabled(bool enabled, bool canEquip) {
    costumesEnabled = enabled;
    costumesEquippable = canEquip;
    Show(btnCostumeWidget, enabled);
}

void CharacterInfo::ResetCostumeContentsScroller() {
    if (costumesScrollingContents) {
        costumesScrollingContents->Restart(true);
    }
}

// Keeps the entry in two places, the vector and the scrolling list. Their order must stay the
// same, because SyncCostumeListEntries pairs them by index. The vector takes its copy first, since
// the list call moves the entry away.
void CharacterInfo::AddCostumeEntry(CostumeEquipItemInfo entry) {
    costumeEquipItemInfos.push_back(entry);
    if (costumesScrollingContents && costumeEquipItemMC) {
        costumesScrollingContents->AddItem(Arg(std::move(entry)), costumeEquipItemMC.Get());
    }
}

// Starts a new set of costumes: call this first, then AddCostumeInfo for each costume, then
// AddCostumeInfoComplete for the title. The default look gets an entry but isn't counted, so the
// default plus four costumes, two of them owned, gives 2 and 4.
void CharacterInfo::BeginAddCostumeInfo(bool defaultLookEquipped, std::string_view defaultLookSymbol) {
    costumesNumOwned = costumesNumTotal = 0;
    costumeEquipItemInfos.clear();
    ResetCostumeContentsScroller();
    auto look = std::make_shared<ComicWidgetSmallConfig>();
    look->imageSymbol = std::string(defaultLookSymbol);
    look->owned = true;
    CostumeEquipItemInfo entry;
    entry.equipped = entry.selected = defaultLookEquipped;
    entry.config = ComicCoverWidget::Configuration(std::move(look));
    entry.config.defaultCostume = true;
    entry.config.showAbilityNumber = false;
    entry.config.hideColorFrame = true;
    entry.config.nameVisible = false;
    AddCostumeEntry(entry);
    if (defaultLookEquipped) {
        // The entry was passed by value above, so its configuration is still whole here.
        ShowEquippedCostumeCover(*entry.config.nativeConfig, true);
        // The address points into the vector and holds only for this call, as the next entry added
        // may move the elements.
        RefreshCostumeUIFromSelectedInfo(&costumeEquipItemInfos.back());
    }
}

// A null costume is dropped before it is counted, so the totals match the entries that were added.
void CharacterInfo::AddCostumeInfo(std::shared_ptr<ComicWidgetSmallConfig> costumeComic, bool equipped) {
    if (!costumeComic) {
        return;
    }
    ++costumesNumTotal;
    // Ownership must be read here, because the pointer is moved into the entry's configuration
    // further down.
    if (costumeComic->owned) {
        ++costumesNumOwned;
    }
    CostumeEquipItemInfo entry;
    entry.equipped = entry.selected = equipped;
    entry.config = ComicCoverWidget::Configuration(std::move(costumeComic));
    entry.config.showAbilityNumber = false;
    entry.config.nameVisible = false;
    // A look has no level: its empty plate would stand over the worn mark.
    entry.config.hideLevel = true;
    AddCostumeEntry(entry);
    if (equipped) {
        ShowEquippedCostumeCover(*entry.config.nativeConfig, false);
        RefreshCostumeUIFromSelectedInfo(&costumeEquipItemInfos.back());
    }
}

void CharacterInfo::ShowEquippedCostumeCover(const ComicWidgetSmallConfig& costume, bool defaultLook) {
    if (!costumeComicCoverWidget) {
        return;
    }
    // The cover gets a copy of the costume's configuration, so it shares no object with the list
    // entry, whose pointer OnCostumeSelected uses as its identity.
    ComicCoverWidget::Configuration config(std::make_shared<ComicWidgetSmallConfig>(costume));
    config.defaultCostume = defaultLook;
    config.showAbilityNumber = false;
    config.hideColorFrame = true;
    config.nameVisible = false;
    costumeComicCoverWidget->Configure(config);
}

void CharacterInfo::AddCostumeInfoComplete() {
    // The inner call fills in the owned count and the outer one the total, so both counters must
    // be final: run this after the last AddCostumeInfo.
    Text(costumesTitleLabel,
         ReplaceAll(LocalizeWith("UI_ComicInfo_Costumes_PanelTitle", "${Owned}", std::to_string(costumesNumOwned)),
                    "${Total}", std::to_string(costumesNumTotal)));
}

// Draws the name and the equip button for one entry, or for none when the item is null. The
// default look is shown under the same text as an empty selection, since it has no costume name.
void CharacterInfo::RefreshCostumeUIFromSelectedInfo(const CostumeEquipItemInfo* item) {
    if (!item) {
        Interactable(btnCostumeEquip, false);
        Text(costumesSelectedCostumeName, LocalizationManager::Localize("UI_ComicInfo_Costumes_NoneSelected"));
        return;
    }
    const ComicWidgetSmallConfig* costume = item->config.nativeConfig.get();
    const bool owned = costume && costume->owned;
    // Three conditions must hold together: the hero may be changed, the look is the default or
    // owned, and it isn't worn already. An owned look that is already worn therefore hides the
    // button.
    const bool canEquip = costumesEquippable && (item->config.defaultCostume || owned) && !item->equipped;
    Interactable(btnCostumeEquip, canEquip);
    Show(btnCostumeEquip, canEquip);
    Text(costumesSelectedCostumeName, item->config.defaultCostume || !costume
                                          ? LocalizationManager::Localize("UI_ComicInfo_Costumes_NoneSelected")
                                          : costume->nameCaps);
}

// Selects a look for preview and does not equip it, which is left to OnEquipCostumeClicked. It
// moves the selection to the pressed entry, redraws the list and tells the logic if the selection
// changed.
void CharacterInfo::OnCostumeSelected(CostumeEquipItemMC& pressed) {
    // An element stands for the entry whose cover set-up it shows.
    const std::shared_ptr<ComicWidgetSmallConfig>& shown = pressed.ItemInfo().config.nativeConfig;
    // The match is by pointer and not by costume id. Entries without a configuration are skipped,
    // so that two nulls can't be taken for a match.
    const auto entry = std::ranges::find_if(costumeEquipItemInfos, [&](const CostumeEquipItemInfo& info) {
        return info.config.nativeConfig && info.config.nativeConfig == shown;
    });
    if (costumesScrollingContents) {
        // Marks the elements in sight directly, leaving the pressed one as the sole marked
        // element. This happens even if no entry matches it.
        for (int i = 0; i < costumesScrollingContents->Count(); ++i) {
            if (auto* element = dynamic_cast<CostumeEquipItemMC*>(costumesScrollingContents->GetElementAt(i))) {
                element->ShowSelectedMark(element == &pressed);
            }
        }
    }
    if (entry == costumeEquipItemInfos.end()) {
        return;
    }
    // Must be read before the loop below overwrites the flags. A second press on the same look
    // redraws it but doesn't raise CostumeSelected again.
    const bool changed = !entry->selected;
    for (CostumeEquipItemInfo& info : costumeEquipItemInfos) {
        // Comparing addresses leaves exactly one entry selected, even if two entries hold equal
        // data.
        info.selected = &info == &*entry;
    }
    SyncCostumeListEntries();
    RefreshCostumeUIFromSelectedInfo(&*entry);
    if (changed) {
        // The default look goes out as an empty id. The configuration can be dereferenced here
        // because the search accepted only entries that have one.
        const std::string costumeId =
            entry->config.defaultCostume ? std::string() : entry->config.nativeConfig->costumeID;
        CostumeSelected(GlobalStringCache::Instance().Add(costumeId));
    }
}

// The list's entries carry the flags that an element shows when it comes into sight again.
void CharacterInfo::SyncCostumeListEntries() {
    if (!costumesScrollingContents) {
        return;
    }
    // Stops at the shorter of the list and the vector, so a list that isn't filled in step with
    // the entries can't lead to a read past the end.
    for (int i = 0; i < costumesScrollingContents->Count() && i < engine::Count(costumeEquipItemInfos); ++i) {
        if (const std::shared_ptr<BaseScrollingList::Entity> entity = costumesScrollingContents->GetEntity(i)) {
            entity->data = Arg(costumeEquipItemInfos[static_cast<size_t>(i)]);
        }
        // An element that is in sight is redrawn now. A null or an element of another type fails
        // the cast and is passed over.
        if (auto* element = dynamic_cast<CostumeEquipItemMC*>(costumesScrollingContents->GetElementAt(i))) {
            element->_Reset(costumeEquipItemInfos[static_cast<size_t>(i)]);
        }
    }
}

void CharacterInfo::OnEquipCostumeClicked() {
    if (!costumesEquippable) {
        return;
    }
    // The optional tells two cases apart: unset means that nothing was selected, while an empty
    // string means that the default look was.
    std::optional<std::string> equippedId;
    for (CostumeEquipItemInfo& item : costumeEquipItemInfos) {
        // Equipping turns the selection into the worn look, and the same assignment takes the mark
        // off the look worn before.
        item.equipped = item.selected;
        if (item.selected) {
            equippedId = item.config.defaultCostume || !item.config.nativeConfig ? std::string()
                                                                                 : item.config.nativeConfig->costumeID;
        }
    }
    // The list is redrawn before the logic is told, while the entries are still those that were
    // just changed.
    SyncCostumeListEntries();
    if (equippedId) {
        PlayFXAtAnchor(kEquipCostumeFxID, kEquipCostumeFxName, costumeEquipFXAnchor);
        // The logic refreshes the costumes, which rebuilds the entries.
        CostumeEquipped(GlobalStringCache::Instance().Add(*equippedId));
    }
    // The selected entry is searched for afresh, because the call above may have rebuilt the
    // vector and a pointer taken earlier would then be stale.
    const auto selected = std::ranges::find_if(costumeEquipItemInfos, &CostumeEquipItemInfo::selected);
    RefreshCostumeUIFromSelectedInfo(selected == costumeEquipItemInfos.end() ? nullptr : &*selected);
}

void CharacterInfo::OnCostumeWidgetClicked() {
    ShowCostumesOverlay();
}

void CharacterInfo::OnCloseCostumesClicked() {
    HideCostumesOverlay();
}

void CharacterInfo::OnShowCostumesUIClicked() {
    // This button toggles, while OnHideCostumesUIClicked can only hide.
    costumesUIHidden = !costumesUIHidden;
    RefreshCostumesUIVisibility();
}

void CharacterInfo::OnHideCostumesUIClicked() {
    costumesUIHidden = true;
    RefreshCostumesUIVisibility();
}

// Opens the overlay. For a hero being recruited it stops the unlock effect and clears its flag,
// which lets HideCostumesOverlay start the effect again once.
void CharacterInfo::ShowCostumesOverlay() {
    if (isRecruiting) {
        StopFX(kUnlockReadyFxName);
        unlockReadyFXStarted = false;
    }
    costumesPopupOpen = true;
    RefreshCostumesUIVisibility();
    // Shown before its clip starts, because an inactive animator plays nothing.
    Show(costumesTop, true);
    Play(costumesTop, "AnimIn");
    Play(comicInfoCostumesContentCostumesManagement, "CostumesVisible");
    Play(costumeShowHideUIButton, "CostumesVisible");
    BroadcastStateChanged();
}

void CharacterInfo::HideCostumesOverlay() {
    // The flag guards against starting the effect a second time while it already runs.
    if (isRecruiting && !unlockReadyFXStarted) {
        PlayFXAtAnchor(kUnlockReadyFxID, kUnlockReadyFxName, unlockReadyAnchor);
        unlockReadyFXStarted = true;
    }
    costumesPopupOpen = false;
    // Cleared so that the next opening begins with the costume controls in view.
    costumesUIHidden = false;
    // With the flag just cleared, this plays the visible clips, so the hidden ones have to be
    // played after it.
    RefreshCostumesUIVisibility();
    Play(costumesTop, "AnimOut");
    Play(comicInfoCostumesContentCostumesManagement, "CostumesHidden");
    Play(costumeShowHideUIButton, "CostumesHidden");
    Show(costumesTop, false);
    BroadcastStateChanged();
}

// Sets the two toggle buttons so that at most one of them shows, and neither while the overlay is
// closed. With the overlay open and its controls hidden, the show button is up and the hide button
// is gone.
void CharacterInfo::RefreshCostumesUIVisibility() {
    Show(btnShowCostumeUI, costumesPopupOpen && costumesUIHidden);
    Interactable(btnShowCostumeUI, Shown(btnShowCostumeUI));
    Show(btnHideCostumeUI, costumesPopupOpen && !costumesUIHidden);
    Interactable(btnHideCostumeUI, Shown(btnHideCostumeUI));
    Play(comicInfoCostumesContentCostumesManagement, costumesUIHidden ? "CostumesHidden" : "CostumesVisible");
    Play(costumeShowHideUIButton, costumesUIHidden ? "CostumesHidden" : "CostumesVisible");
}

// --- Supports ---

void CharacterInfo::InitSupports() {
    // The table refers to the members and copies none of them, so it is good only within this
    // call. Several buttons lead to one handler, and a button that the layout lacks is skipped.
    const struct {
        const Ref<TSRButton>& button;
        void (CharacterInfo::*handler)();
    } bindings[] = {
        {btnHubSupportEquippedCover, &CharacterInfo::OnSupportWidgetClicked},
        {btnHubSupportUnequippedCover, &CharacterInfo::OnSupportEquipClicked},
        {btnSupportEquip, &CharacterInfo::OnSupportEquipClicked},
        {btnSupportEquipBox, &CharacterInfo::OnSupportEquipClicked},
        {btnSupportSwap, &CharacterInfo::OnSupportSwapClicked},
        {btnSupportLocked, &CharacterInfo::OnSupportLockedClicked},
        {btnSupportDetails, &CharacterInfo::OnSupportDetailsClicked},
        {btnSupportCover, &CharacterInfo::OnSupportDetailsClicked},
    };
    for (const auto& binding : bindings) {
        if (binding.button) {
            binding.button->AddListener(Action(this, binding.handler));
        }
    }
    Show(supportsTop, false);
}

// SkipToSupportsPage does nothing while this is off, so enable the supports before asking for that
// page.
void CharacterInfo::SetSupportsEnabled(bool enabled) {
    supportsEnabled = enabled;
    Show(hubSupportWidget, enabled);
}

void CharacterInfo::SetSupportInfo(bool equipped, bool ownSupport, bool onCooldown, std::string_view cooldownText) {
    supportEquipped = equipped;
    supportOwn = ownSupport;
    supportOnCooldown = onCooldown;
    // Two flags give four clips. A support worn by another player's hero gives
    // RemoteSupportEquipped, and none of the lock, swap and equip buttons shows below, since each
    // of them needs ownSupport.
    const char* state = equipped ? (ownSupport ? "SupportEquipped" : "RemoteSupportEquipped")
                                 : (ownSupport ? "SupportUnequipped" : "RemoteSupportUnequipped");
    Play(comicInfoSupportsContent, state);
    Play(hubSupportWidget, state);
    if (equipped) {
        Play(comicInfoSupportsContentSupportEquipped, state);
        Play(hubSupportWidgetHubSupportEquipped, state);
    }
    // The lock and swap pictures follow the cooldown alone, while their buttons also need the
    // support to be equipped and the player's own.
    Show(supportLocked, onCooldown);
    Show(supportSwap, !onCooldown);
    Text(txtSupportCooldown, cooldownText);
    Show(txtSupportCooldown, equipped && onCooldown);
    Show(btnSupportLocked, equipped && ownSupport && onCooldown);
    Show(btnSupportSwap, equipped && ownSupport && !onCooldown);
    Show(btnSupportEquip, !equipped && ownSupport);
}

void CharacterInfo::UpdateHubSupportWidget(std::shared_ptr<ComicWidgetSmallConfig> support, int /*level*/) {
    // A null support changes nothing here: the thumbnail keeps the cover that it was given last.
    if (support && supportComicCoverWidgetHub) {
        ComicCoverWidget::Configuration config(support);
        config.nameVisible = false;
        // The level is too small to read on this thumbnail; the supports popup shows it on the full card.
        config.hideLevel = true;
        supportComicCoverWidgetHub->Configure(config);
    }
}

void CharacterInfo::SetSupportCoverInfo(const UIMovieHelpers::SupportCoverInfo& info) {
    if (supportCover) {
        supportCover->SetSupportCoverInfo(info.supportId, info.name, info.subtitle, info.rank, info.level,
                                          info.maxLevelForRank, info.supportType, info.unowned, info.maxRank,
                                          info.cannotEquip, info.onCooldown, info.equippedHere,
                                          info.requiredCategoryName, info.synergy);
    }
}

void CharacterInfo::SetSupportCoverInfo2(const UIMovieHelpers::SupportCoverInfo2& info) {
    // Static, so that the reference passed in place of a missing portrait stays valid after this
    // call returns.
    static const SpriteReference none;
    if (supportCover) {
        supportCover->SetSupportCoverInfo2(info.duplicate, info.portrait ? *info.portrait : none, info.imageWidth,
                                           info.imageHeight, info.imageOffsetX, info.imageOffsetY, info.flippedX,
                                           info.rotation, info.alpha, info.lifecycle);
    }
}

void CharacterInfo::PlayEquipFX() {
    if (supportCover) {
        supportCover->PlayEquipFX();
    }
}

void CharacterInfo::OnSupportWidgetClicked() {
    ShowSupportsPopup();
}

// The test for a remote player's hero sits here and not at the buttons, because three buttons lead
// to this handler.
void CharacterInfo::OnSupportEquipClicked() {
    if (!remotePlayerDataMode) {
        SelectedSupportEquip();
    }
}

void CharacterInfo::OnSupportSwapClicked() {
    SelectedSupportEquip();
}

void CharacterInfo::OnSupportLockedClicked() {
    SelectedSupportLocked();
}

void CharacterInfo::OnSupportDetailsClicked() {
    // The flag is set before the details are asked for, so that it is already there for whoever
    // handles the request.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->supportInfoFromCharacterInfo = true;
    }
    SelectedSupportDetails();
}

// Does nothing if the popup is already open. The flag is set before the hub is hidden, because
// hiding broadcasts a state change and listeners may then ask IsStateActive, which reads it.
void CharacterInfo::ShowSupportsPopup() {
    if (!isSupportPopupOpen) {
        isSupportPopupOpen = true;
        Show(supportsTop, true);
        HideMainHubUI();
    }
}

void CharacterInfo::HideSupportsPopup() {
    if (isSupportPopupOpen) {
        // Cleared before the hub returns, for the same reason as on opening: the broadcast must
        // find the new state.
        isSupportPopupOpen = false;
        Show(supportsTop, false);
        ShowMainHubUI();
    }
}

}  // namespace tsr
