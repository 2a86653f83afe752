// The roster windows' filter and sort menus and the search: which entries a load lists, and in which order.

#include <algorithm>

#include "comics/roster/comic_filtering.h"
#include "comics/roster/comic_sorting.h"
#include "comics/roster/comic_sorting_data.h"
#include "comics/screens/roster/character_portrait_filter.h"
#include "comics/screens/roster/character_portrait_search.h"
#include "comics/screens/roster/character_portrait_sorter.h"
#include "comics/screens/roster/comic_management.h"
#include "engine/base/sort.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "triggers/kelm_feature.h"

namespace tsr {

// Shared by the whole class, so it holds across windows and reloads. While it is true,
// InitializeFilterList marks the first ready-to-upgrade entry as forced whenever it builds that
// group, even for a player who has not unlocked the menu.
bool ComicManagement::FTUEForceUpgradeFilterOn = false;

namespace {

// With no player loaded the feature counts as locked, so the menus take their reduced form.
bool FeatureUnlocked(KelmFeature feature) {
    const PlayerData* player = CurrentPlayerOrNull();
    return player && player->IsFeatureUnlocked(feature);
}

}  // namespace

// Rebuilds the menu from nothing on each call; the three mode flags and the player's unlocks
// decide which groups exist. Group numbers follow the order of creation, and both the forced
// entries and the remembered selection refer to positions, so adding or moving a group changes
// what they point at.
void ComicManagement::InitializeFilterList() {
    CharacterPortraitFilter& menu = Deref(comicListFilter.Get());
    const bool supportEquip = equipSupportFromSupportToCharacterMode;
    const bool ascension = ascensionSacrificeSelectionMode;
    const bool coverSwap = coverSwapSelectionMode;
    const bool noMode = !supportEquip && !ascension && !coverSwap;
    // The shared build gives the menu its title and handlers and the clear option; the groups are this window's own.
    menu.Initialise(0, false);
    menu.ClearItems();
    menu.Dropdown()->Clear();
    // Forced entries are stored as group and item positions, which mean nothing once the old
    // groups are gone, so they are dropped together.
    forcedFilters.clear();
    const int clearGroup = menu.CreateHiddenDropdownGroup();
    menu.AddClearFilterToGroup(clearGroup);
    const bool unlocked = FeatureUnlocked(KelmFeature::RosterSortAndFilter);
    const bool threeStarStart = GameStateData::GetInstance()->FTUEStartRosterWithThreeStarFilter;
    // A locked player's menu is hidden here, but groups may still be built below;
    // ApplyForcedFilters shows it again if any entry was forced.
    menu.Object().SetActive(unlocked);
    // An unlocked player gets this group only outside the three modes. During a cover swap, for
    // example, it is left out even with the flag on, and nothing is forced from it.
    if ((unlocked && noMode) || (!unlocked && FTUEForceUpgradeFilterOn)) {
        const int group = menu.CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_ReadyToUpgrade");
        if (FTUEForceUpgradeFilterOn) {
            // Position 0 is the shards-or-cover entry added just below. Only the position is kept,
            // so it may be recorded before the entry exists.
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
        // Gives entries for 1 to 6 stars, or 3 to 6 when equipping a support. With the three-star
        // start, the entries for 3, 4, 5 and 6 stars are forced in both cases.
        for (int stars = supportEquip ? 3 : 1; stars <= 6; ++stars) {
            menu.AddStarCountFilterToGroup(rarity, stars);
            if (threeStarStart && stars >= 3) {
                // The position of a star count depends on where the loop began, so it is read back
                // from the menu right after the entry is added.
                forcedFilters.push_back({rarity, menu.GetLastIndexInGroup(rarity)});
            }
        }
    }
    // The reduced menu still announces that it is built, but returns before the remembered
    // selection is restored.
    if (!unlocked) {
        menu.initialised.Invoke();
        return;
    }
    // Used at two places because the group comes early when equipping a support and later
    // otherwise. The two conditions exclude each other, so it is added once at most.
    const auto addSupportGroup = [&menu] {
        const int group = menu.CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_HasSupport");
        menu.AddHasSupportFilterToGroup(group, true);
        menu.AddHasSupportFilterToGroup(group, false);
    };
    if (supportEquip) {
        addSupportGroup();
    }
    if (!supportEquip && !ascension) {
        const int colour = menu.CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_Color");
        for (int c = 0; c < 6; ++c) {
            menu.AddAbilityColourFilterToGroup(colour, c);
        }
    }
    if (showPersonalHeroesAndFilter) {
        const int group = menu.CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_Favorited");
        menu.AddFilterToGroup(group, ComicFiltering::MakePersonalHeroFilterName(),
                              ComicFiltering::MakePersonalHeroFilter(), false);
    }
    // Unlike the support equip case above, this also needs the supports feature to be unlocked.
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
    // The search adds its group here, and the earlier selection comes back when the menu has the same shape.
    menu.initialised.Invoke();
    menu.SetCurrentSelections(currentFilterState);
}

// Replaces whatever is selected with the forced entries and shows the menu even if it was hidden
// as locked. It relies on positions from the latest InitializeFilterList; with none recorded, the
// menu stays as it is.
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
    // Copies the new selection into currentFilterState and flags the list as modified, if anything
    // differs from before.
    UpdateFilterSettings();
}

void ComicManagement::FTUESetFilterUpgradeWithCover() {
    // Set before OnLoad, so that the reload already runs with the new value.
    FTUEForceUpgradeFilterOn = true;
    OnLoad();
}

void ComicManagement::FTUEDisableFilterUpgradeWithCover() {
    FTUEForceUpgradeFilterOn = false;
    OnLoad();
}

// Keeps sorts parallel to the menu's entries: the selected index picks the predicate at the same
// position, here 0 for level, 1 for name, 2 for reverse name and 3 for shards when offered.
void ComicManagement::InitializeSortingList() {
    CharacterPortraitSorter& menu = Deref(comicListSort.Get());
    sorts.clear();
    menu.Initialise(false);
    if (!FeatureUnlocked(KelmFeature::RosterSortAndFilter)) {
        // One order is enough while the menu is hidden. currentSortIdx is left alone, and
        // SortComics clamps it, so a remembered 3 still picks this entry.
        sorts.push_back(ComicSorting::MakeLevelDescending());
        menu.Object().SetActive(false);
        return;
    }
    // The shared menu offers level, name and reverse name; this list follows it, putting synergy first.
    sorts.push_back(CharacterPortraitSorter::MakeComicManagementSortFunc(ComicSorting::MakeLevelDescending()));
    sorts.push_back(CharacterPortraitSorter::MakeComicManagementSortFunc(ComicSorting::MakeAlphabetic()));
    sorts.push_back(CharacterPortraitSorter::MakeComicManagementSortFunc(ComicSorting::MakeReverseAlphabetic()));
    if (!equipSupportFromSupportToCharacterMode && !ascensionSacrificeSelectionMode && showPersonalHeroesAndFilter) {
        // The predicate and its menu entry are added together to keep the positions aligned.
        sorts.push_back(CharacterPortraitSorter::MakeComicManagementSortFunc(ComicSorting::MakeShardsDescending()));
        menu.AddSortMode(ComicSorting::MakeShardsDescendingName(), sorts.back());
    }
    // The remembered index may come from a longer list: 3, for shards, is out of range when only
    // three orders are offered, and falls back to 0, level.
    if (currentSortIdx < 0 || currentSortIdx >= static_cast<int>(sorts.size())) {
        currentSortIdx = 0;
    }
    menu.SetSelectedIndex(currentSortIdx);
    menu.Object().SetActive(true);
}

// The rules of the current mode come first and hold whatever the player selects; an entry must
// then pass both the menu and the search.
bool ComicManagement::FilterAllowsComic(const IComicSortingData& entry) const {
    if (equipSupportFromSupportToCharacterMode && !ComicFiltering::MakeSupportStarCountFilter()(entry)) {
        return false;
    }
    if (ascensionSacrificeSelectionMode && !ComicFiltering::MakeCanAscensionBindFilter()(entry)) {
        return false;
    }
    return comicListFilter->Allows(entry) && CharacterPortraitSearch::Allows(&entry);
}

void ComicManagement::SortComics(std::vector<std::shared_ptr<IComicSortingData>>& comics) {
    if (sorts.empty()) {
        return;
    }
    // The clamp covers an index left over from a longer list. The predicate is a reference into
    // sorts, so that list must not change during the sort.
    const ComicSortPredicate& predicate = sorts.at(std::clamp(currentSortIdx, 0, static_cast<int>(sorts.size()) - 1));
    engine::StableSortWith(comics, [&predicate](const std::shared_ptr<IComicSortingData>& left,
                                                const std::shared_ptr<IComicSortingData>& right) {
        // A pair with a null entry gives 0, so neither is put before the other and no null is
        // dereferenced.
        return left && right ? predicate(*left, *right) : 0;
    });
}

void ComicManagement::UpdateFilterSettings() {
    const DropDownListMultiple::Selections selections = comicListFilter->GetCurrentSelections();
    const int sortIndex = comicListSort->GetSelectedIndex();
    // Choosing the same filters and order again returns here, without flagging the list as
    // modified.
    if (currentFilterState == selections && sortIndex == currentSortIdx) {
        return;
    }
    currentFilterState = selections;
    currentSortIdx = sortIndex;
    GameStateData::GetInstance()->comicManagementModifiedComicList = true;
}

void ComicManagement::ResetPersistentSearchParameters() {
    CharacterPortraitSearch::ResetSavedState();
}

}  // namespace tsr
