#pragma once

#include <string>
#include <string_view>

#include "comics/roster/character_portrait_widget_item_info.h"
#include "core/components/ossa_behaviour.h"
#include "core/events/reactive.h"

namespace tsr::engine {
class TextInput;
}

namespace tsr {

class CharacterPortraitFilter;
class TSRButton;

// The search box of a hero roster. The text and the properties searched are shared by every roster for the whole run,
// and the filter menu holds the group that chooses the properties.
class CharacterPortraitSearch : public OssaBehaviour {
public:
    // When the search text changes.
    ReactiveEvent changed;

    // Adds the search group to the filter menu and wires the input.
    void Initialise();
    void SetInputText(std::string_view text);
    void OnFinishedInputtingText(const std::string& input);
    void OnSearchButtonPressed();
    // Reads the four options from the menu; with none ticked, names are searched all the same.
    void RefreshSearchFlags();
    static bool HasSearchFilterSelected();
    // Empties the text and searches names only again; the menu keeps its ticks.
    void Clear();

    void Run(CharacterPortraitWidgetItemInfo::List& charInfos) const;
    static bool Allows(const IComicSortingData* comicData);

    int AddSearchByNameFilterToGroup();
    int AddSearchByAffiliationFilterToGroup();
    int AddSearchByDescriptionFilterToGroup();
    int AddSearchByCostumeNameFilterToGroup();

    int SearchGroupIndex() const { return searchGroupIndex; }

    // Shared by every roster for the whole run.
    static std::string inputText;
    static bool isInSearchMode;
    static bool searchByNameSelected;
    static bool searchByAffiliationSelected;
    static bool searchByDescriptionSelected;
    static bool searchByCostumeNameSelected;
    static void ResetSavedState();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(CharacterPortraitSearch);

    Ref<engine::TextInput> inputField;
    Ref<TSRButton> submitButton;
    Ref<CharacterPortraitFilter> filter;
    int searchGroupIndex = -1;
    int searchByNameItemIndex = -1;
    int searchByAffiliationItemIndex = -1;
    int searchByDescriptionItemIndex = -1;
    int searchByCostumeNameItemIndex = -1;
    // The build of the filter menu that holds this search's group.
    int searchGroupGeneration = -1;
};

}  // namespace tsr
