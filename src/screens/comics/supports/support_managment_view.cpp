// The support list's view: its heading and counts, the filter and search menus, the list of cards, the balances, the
// remote mode, and what a touched card leads to.

#include <string>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/currency_widget.h"
#include "app/widgets/dropdowns/drop_down_list.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "heroes/progress/views/support_progress_data_view.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/roster/remote_player_panels.h"
#include "screens/comics/supports/support_cover_widget.h"
#include "screens/comics/supports/support_managment.h"
#include "screens/comics/supports/support_view_helpers.h"

namespace tsr {

using SupportViews::SetText;
using SupportViews::Show;

TSR_TYPE(SupportManagment, UIRemoteSupportManagement) {
    TSR_FIELDS(currencyWidget, currentComicsCount, maxComics, maxComicsAnim, comicLimitTopDividerArtDivider,
               comicLimitHeaderText, swapSupportsHeaderText, comicLimitTop, filterDropDown, searchFilterDropDown,
               searchInputTxt, submitSearch, dynamicScrollingListPortrait, dynamicScrollingListLandscape,
               rosterContentsRosterItemTemplate, remotePlayerPanel, remotePlayerToggleRosterButton,
               remotePlayerToggleRosterButtonLabelText, btnBack, headingBlock);
    TSR_METHOD(OnBackClicked);
    TSR_METHOD(OnToggleRosterButtonClicked);
}

TSR_TYPE(SupportRosterContentsRosterItemMC, ScrollableElement) {
    TSR_FIELD(cover);
    TSR_FIELD(thisAnimator);
    TSR_FIELD(_rectSize).OnlyWhenGiven();
    // Registered by name because the card reaches this method as a message.
    TSR_METHOD(SupportSelected);
}

// Runs the base class first, then connects the controls. Each one is optional, and a missing
// control only loses its own function.
void SupportManagment::OnCreate() {
    UIRemoteSupportManagement::OnCreate();
    // The panel's alliance button opens the shown player's alliance.
    if (remotePlayerPanel) {
        remotePlayerPanel->Init();
    }
    if (remotePlayerToggleRosterButton) {
        remotePlayerToggleRosterButton->AddListener(Action(this, &SupportManagment::OnToggleRosterButtonClicked));
    }
    if (btnBack) {
        btnBack->AddListener(Action(this, &SupportManagment::OnBackClicked));
    }
    if (filterDropDown) {
        filterDropDown->onSelectedItemChangedListener = {this,
                                                         [this](DropDownList*, int index) { OnFilterChanged(index); }};
        filterDropDown->onStateChangedListener = {
            this, [this](DropDownList*, bool expanded) { OnFilterExpandedOrCollapsed(expanded); }};
    }
    // Both menus share one handler for opening and closing, since it only plays a sound. Their
    // selection handlers differ: one changes the filter, the other the field that is searched.
    if (searchFilterDropDown) {
        searchFilterDropDown->onStateChangedListener = {
            this, [this](DropDownList*, bool expanded) { OnFilterExpandedOrCollapsed(expanded); }};
        searchFilterDropDown->onSelectedItemChangedListener = {
            this, [this](DropDownList*, int index) { OnSearchFilterChanged(index); }};
    }
    if (submitSearch) {
        // A lambda is used because SubmitSearch is overloaded and its plain address would be
        // ambiguous.
        submitSearch->AddListener(Action(this, [this] { SubmitSearch(); }));
    }
    if (searchInputTxt) {
        searchInputTxt->onFocus.Add({this, [this](const std::string&) { OnClickSearchText(); }});
        // Ending the edit submits the text that the event delivers, so the button is not the only
        // way to start a search.
        searchInputTxt->onEndEdit.Add({this, [this](const std::string& text) { SubmitSearch(text); }});
    }
}

// Reads the window mode anew on each call, so the answer can change between calls. The list for
// the current mode must be assigned, because it is dereferenced without a check.
ReRecycleScrollingList& SupportManagment::dynamicScrollingList() const {
    const bool landscape = WindowManager::Mode().Value() == WindowMode::Landscape;
    return landscape ? *dynamicScrollingListLandscape : *dynamicScrollingListPortrait;
}

// --- Heading, balances and modes ---

void SupportManagment::SetScreenInfo(std::string_view sHeading, int iNumOwnedSupports, int iTotalNumSupports) {
    const GameStateData& state = *GameStateData::GetInstance();
    inSupportEquipFlow = state.supportEquipFlowType.has_value();
    // The count labels and the swap heading exclude each other, so both groups are set on every
    // call; otherwise the labels of an earlier mode would stay visible.
    Show(currentComicsCount, !inSupportEquipFlow);
    Show(maxComics, !inSupportEquipFlow);
    Show(maxComicsAnim, !inSupportEquipFlow);
    Show(comicLimitTopDividerArtDivider, !inSupportEquipFlow);
    Show(comicLimitHeaderText, !inSupportEquipFlow);
    Show(swapSupportsHeaderText, inSupportEquipFlow);
    SetText(currentComicsCount, std::to_string(iNumOwnedSupports));
    SetText(maxComics, std::to_string(iTotalNumSupports));
    SetText(maxComicsAnim, std::to_string(iTotalNumSupports));
    SetText(comicLimitTopDividerArtDivider, LocalizationManager::Localize("UI_ComicManagement_TitleComicCountMiddle"));
    if (inSupportEquipFlow) {
        // Both stay empty when no hero is set or its data is not found, and the title is then
        // built with empty replacements.
        std::string name, subtitle;
        if (state.supportEquipFlowCharacterComicInstanceId) {
            if (const std::optional<CharacterBaseDataView> hero =
                    CharacterManager::GetCharacterBaseDataViewFromInstanceID(
                        *state.supportEquipFlowCharacterComicInstanceId)) {
                name = LocalizationManager::Localize(hero->GetNameLocToken(false));
                subtitle = LocalizationManager::Localize(hero->GetSubtitleLocToken(false));
            }
        }
        SetText(swapSupportsHeaderText,
                LocalizationManager::LocalizeAndReplace("UI_SupportManagement_EquipTitle", "${Character_Name}", name,
                                                        "${Character_Subtitle}", subtitle));
        if (comicLimitTop) {
            comicLimitTop->GotoAndStopByLabel(std::to_string(kTitleColorEquipFrameIndex));
        }
    } else {
        SetText(comicLimitHeaderText, sHeading);
        if (comicLimitTop) {
            // Owning 40 of 40 selects the label "2", owning 39 of 40 the label "1". An empty
            // total, 0 of 0, also counts as full.
            comicLimitTop->GotoAndStopByLabel(std::to_string(iNumOwnedSupports == iTotalNumSupports
                                                                 ? kTitleColorFullRosterFrameIndex
                                                                 : kTitleColorNotFullRosterFrameIndex));
        }
    }
    // The menus are emptied and filled again on each call. Their chosen entries survive because
    // the indices are kept in members.
    InitializeFilterList();
    InitializeSearchFilterList();
}

void SupportManagment::SetPlayerCurrency(int64_t currentSupportPoints, int64_t currentHeroPoints,
                                         int64_t currentCommandPoints) {
    if (!currencyWidget) {
        return;
    }
    currencyWidget->SetSupportPoints(currentSupportPoints);
    currencyWidget->SetHeroPoints(currentHeroPoints);
    currencyWidget->SetCommandPoints(currentCommandPoints);
}

void SupportManagment::SetFTUEFinished(bool bFTUEFinished) {
    // Kept in the window as well, so the value is known even without a currency widget.
    FTUEFinished = bFTUEFinished;
    if (currencyWidget) {
        currencyWidget->SetFTUEFinished(bFTUEFinished);
    }
}

// Switches the window to another player's supports: the heading, the balances, the filter and the
// search are hidden, and the roster toggle that OnLoad hid appears. The flag also goes into each
// record filled afterwards and changes what a touch does.
void SupportManagment::EnableRemotePlayerDataMode(std::string_view sPlayerInfoText, std::string_view sAllianceName) {
    remotePlayerDataMode = true;
    if (remotePlayerPanel) {
        remotePlayerPanel->EnableRemotePlayerDataMode(sPlayerInfoText, sAllianceName);
    }
    Show(headingBlock, false);
    Show(currencyWidget, false);
    Show(filterDropDown, false);
    Show(searchFilterDropDown, false);
    Show(searchInputTxt, false);
    Show(submitSearch, false);
    Show(remotePlayerToggleRosterButton, true);
}

// --- Filter and search menus ---

void SupportManagment::InitializeFilterList() {
    ClearFilterList();
    // Adds to the menu and to both vectors in one step, which keeps their indices aligned. The
    // vectors are filled even when there is no drop-down.
    const auto add = [this](std::string label, SupportFilterType type, int extra) {
        AddFilterOption(label);
        filterTypes.push_back(type);
        filterAdditionalData.push_back(extra);
    };
    add(LocalizationManager::Localize("UI_RewardsCache_FilterOption_All"), SupportFilterType::All, -1);
    const std::string star = LocalizationManager::Localize("UI_RewardsCache_FilterOption_Rarity");
    std::string stars;
    for (int rank = 1; rank <= 5; ++rank) {
        // The text grows by one star per round and is not rebuilt, so the entry for rank 3 shows
        // the star text three times.
        stars += star;
        add(stars, SupportFilterType::Rank, rank);
    }
    add(LocalizationManager::Localize("UI_Supports_FilterOption_Equipped"), SupportFilterType::Equipped, -1);
    add(LocalizationManager::Localize("UI_Supports_FilterOption_Unequipped"), SupportFilterType::Unequipped, -1);
    add(LocalizationManager::Localize("UI_Supports_FilterOption_Favorite"), SupportFilterType::Favorite, -1);
    // Guards against a kept index beyond the new list; with nine entries, an index of 9 or more
    // falls back to All.
    if (currentFilterIdx >= static_cast<int>(filterTypes.size())) {
        currentFilterIdx = 0;
    }
    SetFilterIndex(currentFilterIdx);
}

// The four entries are positional: their index is later cast to the search filter type. Changing
// the order here changes what is searched.
void SupportManagment::InitializeSearchFilterList() {
    ClearSearchFilterList();
    if (searchFilterDropDown) {
        searchFilterDropDown->SetColumnLength(4);
    }
    for (const char* token : {"UI_SupportManagement_SearchName", "UI_SupportManagement_SearchEquipTo",
                              "UI_SupportManagement_SearchPerk", "UI_SupportManagement_SearchSynergy"}) {
        AddSearchFilterOption(LocalizationManager::Localize(token));
    }
    // Only 0 to 3 are valid upper choices here, so a larger kept index falls back to the search by
    // name.
    SetSearchFilterIndex(searchFilterIndex > 3 ? 0 : searchFilterIndex);
}

// Records the index and moves the menu, but does not call SetFilterType itself; that happens in
// OnFilterChanged.
void SupportManagment::SetFilterIndex(int iFilter) {
    currentFilterIdx = iFilter;
    if (filterDropDown) {
        filterDropDown->SetSelectedItem(iFilter);
    }
}

void SupportManagment::SetSearchFilterIndex(int iFilter) {
    searchFilterIndex = iFilter;
    if (searchFilterDropDown) {
        searchFilterDropDown->SetSelectedItem(iFilter);
    }
}

// Touches only the menu. An entry added this way alone has no filter type behind it, and choosing
// it would fail the range check in OnFilterChanged or shift the meaning of later entries.
void SupportManagment::AddFilterOption(std::string_view sFilter) {
    if (filterDropDown) {
        filterDropDown->AddItem(sFilter);
    }
}

// The vectors are emptied along with the menu, so no old filter type can answer to an index of the
// new list.
void SupportManagment::ClearFilterList() {
    if (filterDropDown) {
        filterDropDown->Clear();
    }
    filterTypes.clear();
    filterAdditionalData.clear();
}

void SupportManagment::AddSearchFilterOption(std::string_view sOptionDesc) {
    if (searchFilterDropDown) {
        searchFilterDropDown->AddItem(sOptionDesc);
    }
}

void SupportManagment::ClearSearchFilterList() {
    if (searchFilterDropDown) {
        searchFilterDropDown->Clear();
    }
}

void SupportManagment::OnFilterChanged(int index) {
    StartSoundEvent("onDropDownItemSelected");
    // An index outside the known filters, such as -1, leaves the current filter in force. The
    // sound has already played by then.
    if (index < 0 || index >= static_cast<int>(filterTypes.size())) {
        return;
    }
    // Both vectors are read at the same index: choosing entry 4 passes the Rank type with the
    // value 4, while entry 0 passes All with -1.
    SetFilterType(filterTypes[index], filterAdditionalData[index]);
    currentFilterIdx = index;
}

void SupportManagment::OnFilterExpandedOrCollapsed(bool expanded) {
    StartSoundEvent(expanded ? "onDropDownExpanded" : "onDropDownCollapsed");
}

// Sends the parameters again at once, so a running search is repeated in the newly chosen field
// without another submit.
void SupportManagment::OnSearchFilterChanged(int index) {
    StartSoundEvent("onDropDownItemSelected");
    searchFilterIndex = index;
    UpdateNativeSearchParameters();
}

// Empties the field the first time only, so later focusing keeps what the player typed. The text
// is replaced without notifying, so the clearing is not reported as a change of the text.
void SupportManagment::OnClickSearchText() {
    if (startedInputSearchTxt) {
        return;
    }
    startedInputSearchTxt = true;
    if (searchInputTxt) {
        searchInputTxt->SetTextWithoutNotify("");
    }
}

void SupportManagment::SubmitSearch() {
    // A missing input field counts as empty text, which ends the search.
    SubmitSearch(searchInputTxt ? std::string_view(searchInputTxt->Text()) : std::string_view());
}

// Turns the text into the search state and passes it on in both cases, so that ending a search is
// reported as well as starting one.
void SupportManagment::SubmitSearch(std::string_view text) {
    // Copied at once because the view can point into the input field's own text, which
    // OnClickSearchText may clear below.
    std::string typed(text);
    // The field has never been focused, so its text was not typed by the player. It is cleared and
    // the submit is treated as empty.
    if (!startedInputSearchTxt) {
        OnClickSearchText();
        typed.clear();
    }
    if (typed.empty()) {
        isSearchMode = false;
        searchString.clear();
    } else {
        // Index 0 is the All entry: a search moves the filter menu back there and leaves any
        // narrower choice behind.
        SetFilterIndex(0);
        isSearchMode = true;
        searchString = typed;
    }
    UpdateNativeSearchParameters();
}

// --- The list ---

void SupportManagment::InitializeScroller() {
    ReRecycleScrollingList& list = dynamicScrollingList();
    list.Restart(true);
    for (const SupportRosterContentItemInfo& info : rosterContents) {
        list.AddItem(Arg(info), rosterContentsRosterItemTemplate.Get());
    }
    list.Refresh();
}

// A touch has three meanings. In remote mode the id goes to SelectedSupport, outside an equip flow
// it opens the details, and within a flow it picks the support for the hero.
void SupportManagment::OnSupportSelected(SupportCoverWidgetParent* oSupportWidget) {
    if (!oSupportWidget) {
        return;
    }
    const std::string supportId = oSupportWidget->GetSupportId();
    // Tested before the local progress is read, since the touched support belongs to another
    // player.
    if (remotePlayerDataMode) {
        SelectedSupport(supportId);
        return;
    }
    GameStateData& state = *GameStateData::GetInstance();
    const SupportProgressDataView view = PlayerData::GetSupportProgressDataView(supportId);
    if (!state.supportEquipFlowType) {
        // With this setting on, an unowned support is shown at its highest rank and level. For
        // other supports the two flags are left as they are.
        if (GameSettingsManager::settings().GetSupportRosterShowUnownedAtMax() && !view.IsOwned()) {
            state.supportInfoShowAtMaxRank = true;
            state.supportInfoShowAtMaxLevelForRank = true;
        }
        state.supportInfoSupportId = supportId;
        UIManager::TriggerTransition(kDetailsTrigger);
        return;
    }
    const std::optional<int64_t>& hero = state.supportEquipFlowCharacterComicInstanceId;
    // Each condition drops a touch silently: a flow in the other direction, no hero, a support
    // that is not owned, or one this hero already carries. For hero 7, a support carried by 7 is
    // ignored, while one carried by 9 goes on to the confirm window, where it can be compared.
    if (*state.supportEquipFlowType == SupportEquipFlowType::FromCharacterToSupport && hero && *hero != 0 &&
        view.IsOwned() && view.GetSupportedCharacterInstanceID() != *hero) {
        state.supportEquipFlowSupportId = supportId;
        UIManager::TriggerTransition(kEquipConfirmTrigger);
    }
}

void SupportManagment::OnToggleRosterButtonClicked() {
    UIManager::TriggerTransition("RemoteComicManagement");
}

void SupportRosterContentsRosterItemMC::Setup(const Arg& data) {
    // Data of another type is ignored and the item keeps its present look.
    if (data.Is<SupportRosterContentItemInfo>()) {
        Flush(data.Get<SupportRosterContentItemInfo>());
    }
}

// Writes a whole record onto the card. An item can be set up again with a different record, so a
// value left unset here could show what the previous support had.
void SupportRosterContentsRosterItemMC::Flush(const SupportRosterContentItemInfo& itemInfo) {
    if (!cover) {
        return;
    }
    SupportCoverWidgetParent& card = *cover;
    // Must come first, as it would otherwise wipe the values set below.
    card.ResetData();
    SceneObjects::Show(&card.Object(), true);
    card.SetSupportId(itemInfo.supportId);
    card.InitShardsWithIdentifier(itemInfo.supportId, itemInfo.remotePlayerDataMode);
    card.SetRemotePlayerDataMode(itemInfo.remotePlayerDataMode);
    card.SetSupportEquippableState(itemInfo.categoryLocked, itemInfo.timerLocked, itemInfo.equippedToSelectedCharacter,
                                   true);
    card.SetSupportEquipToCategory(itemInfo.equipToCategory);
    card.SetSupportName(itemInfo.name);
    card.SetSupportSubTitle(itemInfo.subTitle);
    card.SetSupportRank(itemInfo.rank);
    card.SetSuppportTypeBackground(itemInfo.supportType);
    card.SetSupportLevel(itemInfo.level);
    card.SetSupportMaxLevel(itemInfo.maxLevel);
    card.SetSupportMaxRank(itemInfo.maxRank);
    card.SetSupportDuplicate(itemInfo.supportDuplicate);
    card.SetSupportImage(itemInfo.textureReplacement, itemInfo.textureImageWidth, itemInfo.textureImageHeight,
                         itemInfo.textureImageOffsetX, itemInfo.textureImageOffsetY, itemInfo.textureFlippedX,
                         itemInfo.textureRotation, itemInfo.textureAlpha, "");
    card.SetSupportSynergyWithSelectedCharacter(itemInfo.synergyWithSelectedCharacter);
    card.SetLifecycleBanner(itemInfo.lifecycle);
    if (thisAnimator) {
        // The animator belongs to the item and not to the card, so the synergy look is set here in
        // addition to the card's own synergy flag.
        thisAnimator->GotoAndStopByLabel(itemInfo.synergyWithSelectedCharacter ? "Synergy" : "Default");
    }
}

void SupportRosterContentsRosterItemMC::SupportSelected(SupportCoverWidgetParent* card) {
    // The item holds no pointer to its window and searches its parents instead, inactive ones
    // included. Outside such a window the touch has no effect.
    if (SupportManagment* view = GetComponentInParent<SupportManagment>(engine::Inactive::Include)) {
        view->OnSupportSelected(card);
    }
}

}  // namespace tsr
