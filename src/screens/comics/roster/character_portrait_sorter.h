#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/widgets/dropdowns/drop_down_list_multiple.h"
#include "comics/roster/character_portrait_widget_item_info.h"
#include "comics/roster/comic_sorting.h"
#include "core/components/ossa_behaviour.h"
#include "core/events/reactive.h"

namespace tsr {

// The sort menu of a hero roster. Every mode is wrapped in the ordering of team selection: loaned heroes first, then
// those that meet a requirement of the mission, then the unlocked ones, and only then the mode.
class CharacterPortraitSorter : public OssaBehaviour {
public:
    // At the end of every build of the menu.
    ReactiveEvent initialised;
    // When the player picks a mode.
    ReactiveEvent changed;
    // Set before Initialise: the ordering then does not put unlocked heroes before locked ones.
    bool ignoreLocked = false;

    void Initialise(bool includeResolve);
    void ClearItems();

    void AddSortMode(std::string_view itemText, const ComicSorting::Predicate& sortFunc);
    void AddSortModeLevelDescending();
    void AddSortModeResolveDescending();
    void AddSortModeAlphabetic();
    void AddSortModeReverseAlphabetic();

    int GetSelectedIndex() const { return selectedIndex; }
    bool IsValidSelectedIndex(int index) const { return index >= 0 && index < static_cast<int>(sortFuncs.size()); }
    // An invalid index changes nothing. It does not fire `changed`.
    void SetSelectedIndex(int index);
    void OnSelectedItemsChanged(DropDownListMultiple* dropdown, int groupIndex, int index);
    // Leaves lists in their incoming order.
    void DeselectItems();
    // Sorts by the chosen mode.
    void Run(CharacterPortraitWidgetItemInfo::List& characterInfos) const;

    static ComicSorting::Predicate MakeTeamSelectSortFunc(ComicSorting::Predicate sortFunc, bool ignoreLocked);
    // Heroes with synergy with the support being equipped first.
    static ComicSorting::Predicate MakeComicManagementSortFunc(ComicSorting::Predicate sortFunc);

    DropDownListMultiple* Dropdown() const { return sortDropdown.Get(); }
    int ModeCount() const { return static_cast<int>(sortFuncs.size()); }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(CharacterPortraitSorter);

    Ref<DropDownListMultiple> sortDropdown;
    std::vector<ComicSorting::Predicate> sortFuncs;
    int selectedIndex = 0;
};

// Remembers a roster's sort mode when the screen goes away, and chooses it again on return to the same mission.
class CharacterPortraitSorterSaveState : public OssaBehaviour {
public:
    void Save();
    void Restore();

    // One for the whole run, whichever instance saved last: so only the team selection's roster carries a save state.
    static int previousSortIndex;
    static void ResetSavedState() { previousSortIndex = -1; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(CharacterPortraitSorterSaveState);

    Ref<CharacterPortraitSorter> sorter;
    std::string previousMissionID;
};

}  // namespace tsr
