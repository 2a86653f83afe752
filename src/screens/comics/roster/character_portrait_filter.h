#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/widgets/dropdowns/drop_down_list_multiple.h"
#include "comics/roster/character_portrait_widget_item_info.h"
#include "comics/roster/comic_filtering.h"
#include "core/components/ossa_behaviour.h"
#include "core/events/reactive.h"

namespace tsr {

// The filter menu of a hero roster: groups of options from the filter catalogue, the test of each option beside the
// menu, and the counts of matching heroes in the labels.
class CharacterPortraitFilter : public OssaBehaviour {
public:
    static constexpr int MaxResolve = 3;

    // At the end of every build of the menu.
    ReactiveEvent initialised;
    // After every change of the selection made through the menu.
    ReactiveEvent changed;

    // Empties and builds the menu again: star counts 1 to `maxStarRating`, resolve only when asked.
    void Initialise(int maxStarRating, bool includeResolve);
    void ClearItems();

    // Each answers the new group's index.
    int CreateVisibleDropdownGroup(std::string_view groupNameID) { return CreateDropdownGroup(groupNameID, true); }
    int CreateHiddenDropdownGroup() { return CreateDropdownGroup({}, false); }
    int CreateDropdownGroup(std::string_view groupNameID, bool isVisible);

    // The option goes into the last group. Answers its index in the group, or -2 when there is no group.
    int AddFilterToGroup(int groupIndex, std::string_view itemText, ComicFiltering::AllowsComic filterFunc,
                         bool isSelected);
    // Its group is the menu's clear group from then on.
    void AddClearFilterToGroup(int groupIndex);
    void AddResolveFilterToGroup(int groupIndex, int resolve);
    void AddStarCountFilterToGroup(int groupIndex, int numStars);
    void AddAbilityColourFilterToGroup(int groupIndex, int colourIndex);
    void AddIsPoweredUpFilterToGroup(int groupIndex);
    void AddHasSupportFilterToGroup(int groupIndex, bool hasSupport);
    void AddHasCostumeFilterToGroup(int groupIndex, bool hasCostume);

    // An index outside the groups gives the nearer end's; null when there are none.
    std::vector<ComicFiltering::AllowsComic>* GetGroupFilterFuncs(int groupIndex);
    int GetLastGroupIndex() const { return static_cast<int>(filterFuncsPerGroup.size()) - 1; }
    // -2 when there are no groups.
    int GetLastIndexInGroup(int groupIndex);

    bool ItemIsSelected(int groupIndex, int itemIndex) const;
    void SetItemEnabled(int groupIndex, int itemIndex, bool enabled);
    void DeselectItems();
    DropDownListMultiple::Selections GetCurrentSelections() const;
    // Applied, without notice, only to a menu of the same shape.
    void SetCurrentSelections(const std::optional<DropDownListMultiple::Selections>& selections);

    bool Allows(const IComicSortingData& comicData) const;
    // The same test of this menu's options against a selection kept apart from the menu, with the colour group that
    // its owner built: a menu built by its owner's own groups has no colour group of its own.
    bool AllowsSelection(const DropDownListMultiple::Selections& selections, int colourGroup,
                         const IComicSortingData& comicData) const;
    bool GroupAllows(int groupIndex, const std::vector<ComicFiltering::AllowsComic>& groupFilterFuncs,
                     const IComicSortingData& comicData) const;
    // Removes the entries that the selection refuses, then writes the counts of the rest into the labels.
    void Run(CharacterPortraitWidgetItemInfo::List& charInfos);

    void OnSelectedItemsChanged(DropDownListMultiple* dropdown, int groupIndex, int itemIndex);

    // The search's group: its options say where a typed text is looked for, and show every hero while nothing is
    // typed, so that their ticks alone mark no filter.
    void MarkSearchScopeGroup(int groupIndex) { searchScopeGroupIndex = groupIndex; }
    // True when an option that can leave heroes out is ticked in the selection: the menu's mark then shows.
    bool HasActiveFilter(const DropDownListMultiple::Selections& selections) const;

    DropDownListMultiple* Dropdown() const { return filterDropdown.Get(); }
    int ClearGroupIndex() const { return clearGroupIndex; }
    int ColourGroupIndex() const { return colourGroupIndex; }
    // Counts the builds and clearings of the menu, so that a group added to it can tell whether it is still there.
    int MenuGeneration() const { return menuGeneration; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(CharacterPortraitFilter);

    void UpdateActiveFilterMark();
    void RefreshCounts(const CharacterPortraitWidgetItemInfo::List& charInfos);

    Ref<DropDownListMultiple> filterDropdown;
    std::vector<std::vector<ComicFiltering::AllowsComic>> filterFuncsPerGroup;
    int clearGroupIndex = -1;
    int colourGroupIndex = -1;
    int searchScopeGroupIndex = -1;
    int menuGeneration = 0;
};

// Remembers a roster's filter selection when the screen goes away, and puts it back on return to the same mission.
class CharacterPortraitFilterSaveState : public OssaBehaviour {
public:
    void Save();
    void Restore();

    // One for the whole run, whichever instance saved last: so only the team selection's roster carries a save state.
    static DropDownListMultiple::Selections previousFilterSelections;
    static void ResetSavedState() { previousFilterSelections.clear(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(CharacterPortraitFilterSaveState);

    Ref<CharacterPortraitFilter> filter;
    std::string previousMissionID;
};

}  // namespace tsr
