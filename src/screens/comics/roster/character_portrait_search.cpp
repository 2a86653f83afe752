/*
 * Keeps the search text and the four searched properties in static state and applies them to a
 * roster list. Once the filter reports that it is initialised, Initialise wires the input and puts
 * the search group into the filter's menu. Menu changes come back through RefreshSearchFlags and
 * text through SetInputText; Run then drops the entries that Allows refuses.
 */
#include "screens/comics/roster/character_portrait_search.h"

#include "app/ui/ui_event_listener_extensions.h"
#include "comics/roster/comic_filtering.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/text_input.h"
#include "heroes/character_base_data.h"
#include "screens/comics/roster/character_portrait_filter.h"

namespace tsr {

TSR_TYPE(CharacterPortraitSearch, OssaBehaviour) {
    TSR_FIELD(inputField).Optional();
    TSR_FIELD(submitButton).Optional();
    TSR_FIELD(filter).Optional();
}

std::string CharacterPortraitSearch::inputText;
// Follows inputText: SetInputText makes it true while the text is not empty. Code that writes
// either one directly has to keep the two in step.
bool CharacterPortraitSearch::isInSearchMode = false;
bool CharacterPortraitSearch::searchByNameSelected = true;
bool CharacterPortraitSearch::searchByAffiliationSelected = false;
bool CharacterPortraitSearch::searchByDescriptionSelected = false;
bool CharacterPortraitSearch::searchByCostumeNameSelected = false;

// Restores the starting values above without raising changed; input fields and menus keep what
// they show.
void CharacterPortraitSearch::ResetSavedState() {
    inputText.clear();
    isInSearchMode = false;
    searchByNameSelected = true;
    searchByAffiliationSelected = false;
    searchByDescriptionSelected = false;
    searchByCostumeNameSelected = false;
}

void CharacterPortraitSearch::OnCreate() {
    if (!inputField) {
        inputField = GetComponentInChildren<engine::TextInput>(engine::Inactive::Include);
    }
    if (!submitButton) {
        submitButton = GetComponentInChildren<TSRButton>(engine::Inactive::Include);
    }
    if (!filter) {
        filter = GetComponentInChildren<CharacterPortraitFilter>(engine::Inactive::Include);
    }
}

void CharacterPortraitSearch::OnEnable() {
    // Without a filter, no event leads to Initialise or RefreshSearchFlags.
    if (!filter) {
        return;
    }
    filter->initialised.AddListener({this, &CharacterPortraitSearch::Initialise}, true);
    // A filtered list that listens to the same filter only queues its refresh, so the flags are up
    // to date by the time it runs, whichever listener came first.
    filter->changed.AddListener({this, &CharacterPortraitSearch::RefreshSearchFlags}, true);
}

void CharacterPortraitSearch::OnDisable() {
    if (!filter) {
        return;
    }
    filter->initialised.RemoveListener({this, &CharacterPortraitSearch::Initialise});
    filter->changed.RemoveListener({this, &CharacterPortraitSearch::RefreshSearchFlags});
}

void CharacterPortraitSearch::Initialise() {
    if (inputField) {
        inputField->validator = GameSettingsManager::MakeChatInputCharValidator();
        UiEventListenerExtensions::AddListenerOnce(inputField->onEndEdit,
                                                   {this, &CharacterPortraitSearch::OnFinishedInputtingText});
    }
    if (submitButton) {
        submitButton->AddListener({this, &CharacterPortraitSearch::OnSearchButtonPressed});
    }
    // Enabled again over a menu that still holds this search's group: adding another would leave two.
    if (filter && filter->MenuGeneration() != searchGroupGeneration) {
        // The group comes first because the four calls below add to searchGroupIndex. A menu with
        // another generation number gets the group anew at the next Initialise.
        searchGroupIndex = filter->CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_SearchHeader");
        filter->MarkSearchScopeGroup(searchGroupIndex);
        searchByNameItemIndex = AddSearchByNameFilterToGroup();
        searchByAffiliationItemIndex = AddSearchByAffiliationFilterToGroup();
        searchByDescriptionItemIndex = AddSearchByDescriptionFilterToGroup();
        searchByCostumeNameItemIndex = AddSearchByCostumeNameFilterToGroup();
        searchGroupGeneration = filter->MenuGeneration();
    }
    // Also needed when the group was kept, as its ticks may have changed while this component was
    // not listening.
    RefreshSearchFlags();
    // The shared text stays as it is, but a field that shows something else is filled and changed
    // is raised, as in a roster opened after a search in another.
    SetInputText(inputText);
}

int CharacterPortraitSearch::AddSearchByNameFilterToGroup() {
    // Needs the filter and the group that Initialise creates. The shared flag goes along so that a
    // choice made in one roster carries over to the next; RefreshSearchFlags later asks for the
    // option by the returned index.
    return Deref(filter.Get())
        .AddFilterToGroup(searchGroupIndex, ComicFiltering::MakeSearchByNameFilterName(),
                          ComicFiltering::MakeSearchByNameFilter(), searchByNameSelected);
}

int CharacterPortraitSearch::AddSearchByAffiliationFilterToGroup() {
    return Deref(filter.Get())
        .AddFilterToGroup(searchGroupIndex, ComicFiltering::MakeSearchByAffiliationFilterName(),
                          ComicFiltering::MakeSearchByAffiliationFilter(), searchByAffiliationSelected);
}

int CharacterPortraitSearch::AddSearchByDescriptionFilterToGroup() {
    return Deref(filter.Get())
        .AddFilterToGroup(searchGroupIndex, ComicFiltering::MakeSearchByDescriptionFilterName(),
                          ComicFiltering::MakeSearchByDescriptionFilter(), searchByDescriptionSelected);
}

int CharacterPortraitSearch::AddSearchByCostumeNameFilterToGroup() {
    return Deref(filter.Get())
        .AddFilterToGroup(searchGroupIndex, ComicFiltering::MakeSearchByCostumeFilterName(),
                          ComicFiltering::MakeSearchByCostumeFilter(), searchByCostumeNameSelected);
}

void CharacterPortraitSearch::RefreshSearchFlags() {
    if (!filter) {
        return;
    }
    searchByNameSelected = filter->ItemIsSelected(searchGroupIndex, searchByNameItemIndex);
    searchByAffiliationSelected = filter->ItemIsSelected(searchGroupIndex, searchByAffiliationItemIndex);
    searchByDescriptionSelected = filter->ItemIsSelected(searchGroupIndex, searchByDescriptionItemIndex);
    searchByCostumeNameSelected = filter->ItemIsSelected(searchGroupIndex, searchByCostumeNameItemIndex);
    // With all four flags false, Allows would refuse every entry that has base data as soon as a
    // text is entered.
    if (!HasSearchFilterSelected()) {
        // A search always looks at names at least; the option stays unticked in the menu.
        searchByNameSelected = true;
        filter->SetItemEnabled(searchGroupIndex, searchByNameItemIndex, true);
    }
}

bool CharacterPortraitSearch::HasSearchFilterSelected() {
    return searchByNameSelected || searchByAffiliationSelected || searchByDescriptionSelected ||
           searchByCostumeNameSelected;
}

// Raises changed at most once per call. If the field already holds a newly typed "ann", the second
// branch notifies; submitting "ann" again is silent. If the shared text is "ann" and the field is
// empty, the first branch fills the field and notifies.
void CharacterPortraitSearch::SetInputText(std::string_view text) {
    const bool textChanged = inputText != text;
    if (textChanged) {
        inputText = text;
        isInSearchMode = !inputText.empty();
    }
    if (inputField && inputField->Text() != text) {
        inputField->SetTextWithoutNotify(text);
        changed.Invoke();
    } else if (textChanged) {
        changed.Invoke();
    }
}

void CharacterPortraitSearch::OnFinishedInputtingText(const std::string& input) {
    SetInputText(input);
}

void CharacterPortraitSearch::OnSearchButtonPressed() {
    if (inputField) {
        SetInputText(std::string(inputField->Text()));
    }
}

void CharacterPortraitSearch::Clear() {
    // Any changed event is raised while the old flags still stand. The result is the same, since
    // an empty text ends search mode and Allows then ignores the flags.
    SetInputText({});
    searchByNameSelected = true;
    searchByAffiliationSelected = false;
    searchByDescriptionSelected = false;
    searchByCostumeNameSelected = false;
}

void CharacterPortraitSearch::Run(CharacterPortraitWidgetItemInfo::List& charInfos) const {
    // The remaining entries keep their order, and null entries stay, since Allows accepts them.
    std::erase_if(charInfos, [](const CharacterPortraitWidgetItemInfo::Ptr& entry) { return !Allows(entry.get()); });
}

// Refuses only what it can judge: outside search mode, and for null, another type or an entry
// without base data, the answer is true.
bool CharacterPortraitSearch::Allows(const IComicSortingData* comicData) {
    if (!isInSearchMode || !comicData) {
        return true;
    }
    const auto* entry = dynamic_cast<const CharacterPortraitWidgetItemInfo*>(comicData);
    if (!entry || !entry->BaseDataView) {
        return true;
    }
    const CharacterBaseData& definition = *entry->BaseDataView;
    // One match in any selected property is enough, and the name option covers the subtitle too.
    // With name and affiliation selected, a hero who matches by affiliation alone stays; with name
    // alone selected, that hero is dropped.
    if (searchByNameSelected &&
        (definition.MatchesNameSearch(inputText) || definition.MatchesSubtitleSearch(inputText))) {
        return true;
    }
    return (searchByAffiliationSelected && definition.MatchesAffiliationSearch(inputText)) ||
           (searchByDescriptionSelected && definition.MatchesDescriptionSearch(inputText)) ||
           (searchByCostumeNameSelected && definition.MatchesCostumeSearch(inputText));
}

}  // namespace tsr
