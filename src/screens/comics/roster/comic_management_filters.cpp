// The roster windows' filter and sort menus and the search: which entries a load lists, and in which order.

#include <algorithm>

#include "comics/roster/comic_filtering.h"
#include "comics/roster/comic_sorting.h"
#include "comics/roster/comic_sorting_data.h"
#include "content/localization/localization_manager.h"
#include "content/records/kelm_feature.h"
#include "engine/base/sort.h"
#include "engine/text/unicode.h"
#include "engine/ui/controls/text_input.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/roster/character_portrait_filter.h"
#include "screens/comics/roster/character_portrait_sorter.h"
#include "screens/comics/roster/comic_management.h"

namespace tsr {

bool ComicManagement::FTUEForceUpgradeFilterOn = false;
bool ComicManagement::isSearchMode = false;
std::string ComicManagement::searchString;
bool ComicManagement::searchByName = true;
bool ComicManagement::searchByAffiliation = false;
bool ComicManagement::searchByDescription = false;
bool ComicManagement::searchByCostumeName = false;
ComicFilterPredicate ComicManagement::hiddenSupportFilter = ComicFiltering::MakeSupportStarCountFilter();
ComicFilterPredicate ComicManagement::hiddenAscensionBindingFilter = ComicFiltering::MakeCanAscensionBindFilter();

namespace {

bool FeatureUnlocked(KelmFeature feature) {
    const PlayerData* player = CurrentPlayerOrNull();
    return player && player->IsFeatureUnlocked(feature);
}

}  // namespace

void ComicManagement::InitializeFilterList() {
    CharacterPortraitFilter& menu = Deref(comicListFilter.Get());
    const bool supportEquip = equipSupportFromSupportToCharacterMode;
    const bool ascension = ascensionSacrificeSelectionMode;
    const bool coverSwap = coverSwapSelectionMode;
    const bool noMode = !supportEquip && !ascension && !coverSwap;
    // Every group is this window's own, and so are the places of the colour and search groups that this build makes.
    menu.ClearItems();
    menu.Dropdown()->SetTitleText(LocalizationManager::Localize("UI_ComicManagement_FilterTitle"));
    forcedFilters.clear();
    const int clearGroup = menu.CreateHiddenDropdownGroup();
    menu.AddClearFilterToGroup(clearGroup);
    colorFilterGroup = -1;
    searchFilterGroup = -1;
    const bool unlocked = FeatureUnlocked(KelmFeature::RosterSortAndFilter);
    const bool threeStarStart = GameStateData::GetInstance()->FTUEStartRosterWithThreeStarFilter;
    menu.Object().SetActive(unlocked);
    if ((unlocked && noMode) || (!unlocked && FTUEForceUpgradeFilterOn)) {
        const int group = menu.CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_ReadyToUpgrade");
        if (FTUEForceUpgradeFilterOn) {
            forcedFilters.push_back({group, 0});
        }
        menu.AddFilterToGroup(group, ComicFiltering::MakeCanUpgradeWithShardsOrCoverFilterName(),
                              ComicFiltering::MakeCanUpgradeWithShardsOrCoverFilter(), false);
        menu.AddFilterToGroup(group, ComicFiltering::MakeCanUpgradeWithOrixFilterName(),
                              ComicFiltering::MakeCanUpgradeWithOrixFilter(), false);
        menu.AddFilterToGroup(group, ComicFiltering::MakeAscendPossibleFilterName(),
                              ComicFiltering::MakeAscendPossibleFilter(), false);
    }
    if (unlocked || threeStarStart) {
        const int rarity = menu.CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_Rarity");
        for (int stars = supportEquip ? 3 : 1; stars <= 6; ++stars) {
            menu.AddStarCountFilterToGroup(rarity, stars);
            if (threeStarStart && stars >= 3) {
                forcedFilters.push_back({rarity, menu.GetLastIndexInGroup(rarity)});
            }
        }
    }
    if (!unlocked) {
        menu.initialised.Invoke();
        ListenToMenus();
        TakeFreshFilterStateOnNewShape();
        HandleSearchFilters();
        UpdateFilterVisuals();
        return;
    }
    const auto addSupportGroup = [&menu] {
        const int group = menu.CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_HasSupport");
        menu.AddHasSupportFilterToGroup(group, true);
        menu.AddHasSupportFilterToGroup(group, false);
    };
    if (supportEquip) {
        addSupportGroup();
    }
    if (!supportEquip && !ascension) {
        colorFilterGroup = menu.CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_Color");
        for (int c = 0; c < 6; ++c) {
            menu.AddAbilityColourFilterToGroup(colorFilterGroup, c);
        }
    }
    if (showPersonalHeroesAndFilter) {
        const int group = menu.CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_Favorited");
        menu.AddFilterToGroup(group, ComicFiltering::MakePersonalHeroFilterName(),
                              ComicFiltering::MakePersonalHeroFilter(), false);
    }
    if (!supportEquip && !coverSwap && FeatureUnlocked(KelmFeature::Supports)) {
        addSupportGroup();
    }
    if (!coverSwap) {
        const int champion = menu.CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_IsChampion");
        menu.AddFilterToGroup(champion, ComicFiltering::MakeIsChampionedFilterName(),
                              ComicFiltering::MakeIsChampionedFilter(), false);
        menu.AddFilterToGroup(champion, ComicFiltering::MakeNotChampionedFilterName(),
                              ComicFiltering::MakeNotChampionedFilter(), false);
        const int ascended = menu.CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_IsAscended");
        menu.AddFilterToGroup(ascended, ComicFiltering::MakeIsAscendedFilterName(),
                              ComicFiltering::MakeIsAscendedFilter(), false);
        menu.AddFilterToGroup(ascended, ComicFiltering::MakeNotAscendedFilterName(),
                              ComicFiltering::MakeNotAscendedFilter(), false);
        const int costume = menu.CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_HasCostume");
        menu.AddHasCostumeFilterToGroup(costume, true);
        menu.AddHasCostumeFilterToGroup(costume, false);
    }
    searchFilterGroup = menu.CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_SearchHeader");
    menu.MarkSearchScopeGroup(searchFilterGroup);
    menu.AddFilterToGroup(searchFilterGroup, ComicFiltering::MakeSearchByNameFilterName(),
                          ComicFiltering::MakeSearchByNameFilter(), false);
    menu.AddFilterToGroup(searchFilterGroup, ComicFiltering::MakeSearchByAffiliationFilterName(),
                          ComicFiltering::MakeSearchByAffiliationFilter(), false);
    menu.AddFilterToGroup(searchFilterGroup, ComicFiltering::MakeSearchByDescriptionFilterName(),
                          ComicFiltering::MakeSearchByDescriptionFilter(), false);
    menu.AddFilterToGroup(searchFilterGroup, ComicFiltering::MakeSearchByCostumeFilterName(),
                          ComicFiltering::MakeSearchByCostumeFilter(), false);
    menu.initialised.Invoke();
    ListenToMenus();
    if (!forcedFilters.empty()) {
        menu.Object().SetActive(true);
    }
    TakeFreshFilterStateOnNewShape();
    HandleSearchFilters();
    UpdateFilterVisuals();
}

void ComicManagement::TakeFreshFilterStateOnNewShape() {
    // The earlier selection stays in force while the menu keeps its shape; a menu of another shape starts afresh, so
    // that no selection is judged against groups that it was not made for.
    const DropDownListMultiple::Selections fresh = comicListFilter->GetCurrentSelections();
    if (!currentFilterState || !SameShape(*currentFilterState, fresh)) {
        currentFilterState = fresh;
    }
}

bool ComicManagement::SameShape(const DropDownListMultiple::Selections& a, const DropDownListMultiple::Selections& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t group = 0; group < a.size(); ++group) {
        if (a[group].size() != b[group].size()) {
            return false;
        }
    }
    return true;
}

void ComicManagement::ListenToMenus() {
    // This window answers its menus itself: it keeps the selection, the colours and the search.
    if (DropDownListMultiple* filter = comicListFilter->Dropdown()) {
        filter->onSelectedItemsChangedListener = {this, &ComicManagement::OnFilterChanged};
        filter->onStateChangedListener = {this, &ComicManagement::OnFilterExpandedOrCollapsed};
    }
    if (DropDownListMultiple* sort = comicListSort->Dropdown()) {
        sort->onSelectedItemsChangedListener = {this, &ComicManagement::OnSortChanged};
        sort->onStateChangedListener = {this, &ComicManagement::OnSortExpandedOrCollapsed};
    }
}

void ComicManagement::HandleSearchFilters() {
    if (currentFilterState && searchFilterGroup >= 0 &&
        searchFilterGroup < static_cast<int>(currentFilterState->size()) &&
        (*currentFilterState)[searchFilterGroup].size() > 3) {
        std::vector<bool>& options = (*currentFilterState)[searchFilterGroup];
        const auto at = [&options](size_t index) { return index < options.size() && options[index]; };
        searchByName = at(0);
        searchByAffiliation = at(1);
        searchByDescription = at(2);
        searchByCostumeName = at(3);
        if (!searchByName && !searchByAffiliation && !searchByDescription && !searchByCostumeName) {
            options[0] = true;
            searchByName = true;
        }
    } else if (!currentFilterState || searchFilterGroup < 0) {
        return;
    }
    if (!txtSearchInputTxt) {
        return;
    }
    if (!searchString.empty()) {
        txtSearchInputTxt->SetTextWithoutNotify(searchString);
    } else if (startedInputSearchTxt) {
        txtSearchInputTxt->SetTextWithoutNotify("");
    } else {
        txtSearchInputTxt->SetTextWithoutNotify(LocalizationManager::Localize(ksSearchPrompt));
    }
}

bool ComicManagement::IsRosterNarrowed() const {
    return isSearchMode ||
           (currentFilterState && comicListFilter && comicListFilter->HasActiveFilter(*currentFilterState));
}

void ComicManagement::UpdateFilterVisuals() {
    if (!currentFilterState || currentFilterState->empty()) {
        return;
    }
    CharacterPortraitFilter& filter = Deref(comicListFilter.Get());
    DropDownListMultiple& menu = Deref(filter.Dropdown());
    menu.SetSelected(filter.HasActiveFilter(*currentFilterState));
    if (colorFilterGroup >= 0 && colorFilterGroup < static_cast<int>(currentFilterState->size())) {
        const std::vector<bool>& colours = (*currentFilterState)[colorFilterGroup];
        const auto selected = std::ranges::count(colours, true);
        // Three colours at most: a hero has no more abilities than that.
        for (int item = 0; item < static_cast<int>(colours.size()); ++item) {
            menu.SetItemEnabled(colorFilterGroup, item, selected <= 2 || colours[item]);
        }
    }
    if (filter.GetCurrentSelections() != *currentFilterState) {
        filter.SetCurrentSelections(currentFilterState);
    }
}

void ComicManagement::OnFilterChanged(DropDownListMultiple* /*menu*/, int /*iFilterIndex*/, int /*iGroupIndex*/) {
    StartSoundEvent("onDropDownItemSelected");
    UpdateFilterSettings();
    UpdateFilterVisuals();
}

void ComicManagement::OnFilterExpandedOrCollapsed(DropDownListMultiple* /*menu*/, bool bExpanded,
                                                  bool bOutOfBoundsClick) {
    if (!bOutOfBoundsClick) {
        StartSoundEvent(bExpanded ? "onDropDownExpanded" : "onDropDownCollapsed");
    }
}

void ComicManagement::OnSortExpandedOrCollapsed(DropDownListMultiple* menu, bool bExpanded, bool bOutOfBoundsClick) {
    OnFilterExpandedOrCollapsed(menu, bExpanded, bOutOfBoundsClick);
}

void ComicManagement::OnSortChanged(DropDownListMultiple* menu, int /*iGroupIdx*/, int iSortIdx) {
    StartSoundEvent("onDropDownItemSelected");
    SetSortIndex(iSortIdx);
    if (menu) {
        menu->Collapse();
        menu->SetTitleText(menu->GetItemText(0, iSortIdx));
    }
}

void ComicManagement::SetSortIndex(int index) {
    if (DropDownListMultiple* menu = comicListSort->Dropdown(); menu && index >= 0) {
        menu->SetItemSelected(0, index, true, false);
    }
    comicListSort->SetSelectedIndex(index);
    if (std::exchange(currentSortIdx, index) != index) {
        GameStateData::GetInstance()->comicManagementModifiedComicList = true;
    }
}

// --- The search ---

void ComicManagement::OnClickSearchText(const std::string& /*text*/) {
    if (startedInputSearchTxt) {
        return;
    }
    startedInputSearchTxt = true;
    if (txtSearchInputTxt) {
        txtSearchInputTxt->SetTextWithoutNotify("");
    }
}

void ComicManagement::SubmitSearch() {
    const std::string term = startedInputSearchTxt && txtSearchInputTxt ? txtSearchInputTxt->Text() : std::string();
    OnClickSearchText({});
    searchString = term;
    isSearchMode = !searchString.empty();
    GameStateData::GetInstance()->comicManagementModifiedComicList = true;
}

void ComicManagement::SubmitSearchFromInput(const std::string& /*text*/) {
    SubmitSearch();
}

void ComicManagement::OnSearchSubmitClicked() {
    SubmitSearch();
}

void ComicManagement::OnApplyEditingSearch(const std::string& /*text*/) {
    SubmitSearch();
}

bool ComicManagement::MatchesSearch(const CharacterBaseDataView& definition) {
    if (!isSearchMode) {
        return true;
    }
    const auto contains = [](std::string_view token) {
        return engine::ContainsIgnoreCase(LocalizationManager::Localize(token), searchString);
    };
    return (searchByName &&
            (contains(definition.GetNameLocToken(false)) || contains(definition.GetSubtitleLocToken(false)))) ||
           (searchByAffiliation && definition.MatchesAffiliationSearch(searchString)) ||
           (searchByDescription && definition.MatchesDescriptionSearch(searchString)) ||
           (searchByCostumeName && definition.MatchesCostumeSearch(searchString));
}

bool ComicManagement::ShouldShowComicInfo(int64_t characterInstanceID) const {
    if (!isSearchMode) {
        return true;
    }
    const std::optional<CharacterBaseDataView> base =
        CharacterManager::GetCharacterBaseDataViewFromInstanceID(characterInstanceID);
    return base && MatchesSearch(*base);
}

bool ComicManagement::ShouldShowNonOwnedCharacter(std::string_view characterID) const {
    if (!isSearchMode) {
        return true;
    }
    const std::optional<CharacterBaseDataView> base = CharacterManager::GetCharacterBaseDataView(characterID);
    return base && MatchesSearch(*base);
}

bool ComicManagement::ShouldShowSelectableCover(std::string_view characterID) const {
    if (coverSwapSelectionMode && !CanComicBeUsedForCoverSwap(characterID)) {
        return false;
    }
    return ShouldShowNonOwnedCharacter(characterID);
}

void ComicManagement::ApplyForcedFilters() {
    if (forcedFilters.empty()) {
        return;
    }
    CharacterPortraitFilter& menu = Deref(comicListFilter.Get());
    menu.Object().SetActive(true);
    menu.DeselectItems();
    for (const ForcedFilter& forced : forcedFilters) {
        menu.Dropdown()->SetItemSelected(forced.ForcedFilterGroupIndex, forced.ForcedFilterIndex, true, false);
    }
    UpdateFilterSettings();
    UpdateFilterVisuals();
}

void ComicManagement::FTUESetFilterUpgradeWithCover() {
    FTUEForceUpgradeFilterOn = true;
    OnLoad();
}

void ComicManagement::FTUEDisableFilterUpgradeWithCover() {
    FTUEForceUpgradeFilterOn = false;
    OnLoad();
}

void ComicManagement::InitializeSortingList() {
    CharacterPortraitSorter& menu = Deref(comicListSort.Get());
    sorts.clear();
    menu.Initialise(false);
    // The shared menu takes its listener back as it starts again, and this window answers it itself.
    ListenToMenus();
    if (!FeatureUnlocked(KelmFeature::RosterSortAndFilter)) {
        sorts.push_back(ComicSorting::MakeLevelDescending());
        menu.Object().SetActive(false);
        return;
    }
    // The shared menu offers level, name and reverse name; this list follows it, putting synergy first.
    sorts.push_back(CharacterPortraitSorter::MakeComicManagementSortFunc(ComicSorting::MakeLevelDescending()));
    sorts.push_back(CharacterPortraitSorter::MakeComicManagementSortFunc(ComicSorting::MakeAlphabetic()));
    sorts.push_back(CharacterPortraitSorter::MakeComicManagementSortFunc(ComicSorting::MakeReverseAlphabetic()));
    if (!equipSupportFromSupportToCharacterMode && !ascensionSacrificeSelectionMode && showPersonalHeroesAndFilter) {
        sorts.push_back(CharacterPortraitSorter::MakeComicManagementSortFunc(ComicSorting::MakeShardsDescending()));
        menu.AddSortMode(ComicSorting::MakeShardsDescendingName(), sorts.back());
    }
    const int index = currentSortIdx >= 0 && currentSortIdx < static_cast<int>(sorts.size()) ? currentSortIdx : 0;
    // From no choice at all, so that the list counts as changed.
    currentSortIdx = -1;
    SetSortIndex(index);
    if (DropDownListMultiple* dropdown = menu.Dropdown()) {
        dropdown->SetTitleText(dropdown->GetItemText(0, index));
    }
    menu.Object().SetActive(true);
}

bool ComicManagement::FilterAllowsComic(const IComicSortingData& entry) const {
    if (equipSupportFromSupportToCharacterMode && !hiddenSupportFilter(entry)) {
        return false;
    }
    if (ascensionSacrificeSelectionMode && !hiddenAscensionBindingFilter(entry)) {
        return false;
    }
    // Judged by the selection that this window keeps, with the colour group of the menu that it built last.
    return !currentFilterState || comicListFilter->AllowsSelection(*currentFilterState, colorFilterGroup, entry);
}

void ComicManagement::SortComics(std::vector<std::shared_ptr<IComicSortingData>>& comics) {
    if (sorts.empty()) {
        return;
    }
    const ComicSortPredicate& predicate = sorts.at(std::clamp(currentSortIdx, 0, static_cast<int>(sorts.size()) - 1));
    engine::StableSortWith(comics, [&predicate](const std::shared_ptr<IComicSortingData>& left,
                                                const std::shared_ptr<IComicSortingData>& right) {
        return left && right ? predicate(*left, *right) : 0;
    });
}

void ComicManagement::UpdateFilterSettings() {
    const DropDownListMultiple::Selections selections = comicListFilter->GetCurrentSelections();
    if (currentFilterState == selections) {
        return;
    }
    currentFilterState = selections;
    HandleSearchFilters();
    GameStateData::GetInstance()->comicManagementModifiedComicList = true;
}

void ComicManagement::ResetPersistentSearchParameters() {
    searchString.clear();
    isSearchMode = false;
    searchByName = true;
    searchByAffiliation = false;
    searchByDescription = false;
    searchByCostumeName = false;
}

}  // namespace tsr
