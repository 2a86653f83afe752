/*
 * Builds the filter menu of a hero roster and applies its selection to a list of heroes. Menu
 * groups and lists of test functions grow side by side, so one pair of group and item indices
 * names both a label and its test. A tick in the menu updates the filter mark and the colour
 * limit, then raises the changed event; Run later drops the refused entries and rewrites the
 * counts. The save state listens for the end of a build, because a stored selection can only be
 * put back into a menu that has its groups again.
 */
#include "screens/comics/roster/character_portrait_filter.h"

#include <algorithm>

#include "app/widgets/dropdowns/drop_down_list_utils.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(CharacterPortraitFilter, OssaBehaviour) {
    TSR_FIELD(filterDropdown).Optional();
}

TSR_TYPE(CharacterPortraitFilterSaveState, OssaBehaviour) {
    TSR_FIELD(filter).Optional();
}

DropDownListMultiple::Selections CharacterPortraitFilterSaveState::previousFilterSelections;

namespace {

constexpr int kGroupHeadingStyle = 0;
constexpr int kClearItemStyle = 0;
constexpr int kFilterItemStyle = 1;
// Once this many colours are ticked, the unticked ones are disabled in OnSelectedItemsChanged.
constexpr int kMaxSelectedColours = 3;
constexpr int kColourCount = 6;

}  // namespace

void CharacterPortraitFilter::OnCreate() {
    // A dropdown that was set beforehand is kept; otherwise the first one below this node is
    // taken, even when its node is inactive.
    if (!filterDropdown) {
        filterDropdown = GetComponentInChildren<DropDownListMultiple>(engine::Inactive::Include);
    }
}

// The order of the groups here fixes their indices, and a saved selection is matched by its shape.
// The resolve and support groups are conditional, so a menu built under other conditions has other
// indices.
void CharacterPortraitFilter::Initialise(int maxStarRating, bool includeResolve) {
    ClearItems();
    DropDownListMultiple& menu = Deref(filterDropdown.Get());
    menu.onStateChangedListener = &DropDownListUtils::PlayStateChangeSound;
    menu.onSelectedItemsChangedListener = {this, &CharacterPortraitFilter::OnSelectedItemsChanged};
    menu.SetTitleText(LocalizationManager::Localize("UI_ComicManagement_FilterTitle"));
    menu.SetMenuSize(DropDownListMultiple::MenuSize::Medium);

    // The clear option gets a group without a heading, made first, so that in this build it is
    // group 0.
    clearGroupIndex = CreateHiddenDropdownGroup();
    AddClearFilterToGroup(clearGroupIndex);
    if (includeResolve) {
        const int group = CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_Resolve");
        // The upper end is included: with MaxResolve at 3 this adds four options, 0 to 3.
        for (int resolve = 0; resolve <= MaxResolve; ++resolve) {
            AddResolveFilterToGroup(group, resolve);
        }
    }
    const int rarityGroup = CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_Rarity");
    for (int stars = 1; stars <= maxStarRating; ++stars) {
        AddStarCountFilterToGroup(rarityGroup, stars);
    }
    // The index is kept because this group alone is tested by a different rule and has a limit on
    // its ticks.
    colourGroupIndex = CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_Color");
    for (int colour = 0; colour < kColourCount; ++colour) {
        AddAbilityColourFilterToGroup(colourGroupIndex, colour);
    }
    AddIsPoweredUpFilterToGroup(CreateVisibleDropdownGroup("UI_TeamSelect_ComicFilter_MissionBonus"));
    // Without a current player, or before the feature is unlocked, the group is left out and the
    // costume group moves up one index.
    if (const PlayerData* player = CurrentPlayerOrNull(); player && player->IsFeatureUnlocked(KelmFeature::Supports)) {
        const int group = CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_HasSupport");
        AddHasSupportFilterToGroup(group, true);
        AddHasSupportFilterToGroup(group, false);
    }
    const int costumeGroup = CreateVisibleDropdownGroup("UI_ComicManagement_ComicFilter_HasCostume");
    AddHasCostumeFilterToGroup(costumeGroup, true);
    AddHasCostumeFilterToGroup(costumeGroup, false);
    // Nothing is ticked in a new build: the mark of an earlier one would tell of heroes left out that are not.
    UpdateActiveFilterMark();
    // Raised last, since a listener such as the save state's Restore compares the shape of its
    // selection with the menu, and a half-built menu would not match.
    initialised.Invoke();
}

void CharacterPortraitFilter::ClearItems() {
    // Raised even when there is no dropdown. Initialise comes through here too, so a rebuild
    // changes the number once.
    ++menuGeneration;
    if (filterDropdown) {
        filterDropdown->Clear();
    }
    // The tests go together with the menu items, or old tests would answer to the indices of new
    // options.
    filterFuncsPerGroup.clear();
    // The places of the groups of the menu that is gone: the next build names its own.
    clearGroupIndex = -1;
    colourGroupIndex = -1;
    searchScopeGroupIndex = -1;
}

int CharacterPortraitFilter::CreateDropdownGroup(std::string_view groupNameID, bool isVisible) {
    Deref(filterDropdown.Get())
        .AddGroup(isVisible ? LocalizationManager::Localize(groupNameID) : std::string(),
                  DropDownListMultiple::SelectionType::Multiple,
                  isVisible ? DropDownListMultiple::HeadingVisibility::Shown
                            : DropDownListMultiple::HeadingVisibility::Hidden,
                  kGroupHeadingStyle);
    // The empty list is added along with the menu group, before it has options, to keep the group
    // indices of both equal.
    filterFuncsPerGroup.emplace_back();
    return GetLastGroupIndex();
}

// The label goes to the menu's last group but the test to the group named by the index, so pass
// the index of the group created last; otherwise labels and tests no longer line up.
int CharacterPortraitFilter::AddFilterToGroup(int groupIndex, std::string_view itemText,
                                              ComicFiltering::AllowsComic filterFunc, bool isSelected) {
    Deref(filterDropdown.Get()).AddItem(itemText, isSelected, kFilterItemStyle);
    std::vector<ComicFiltering::AllowsComic>* funcs = GetGroupFilterFuncs(groupIndex);
    if (!funcs) {
        return -2;
    }
    funcs->push_back(std::move(filterFunc));
    // The index is taken after the push: the third option of a group answers 3 - 1 = 2.
    return static_cast<int>(funcs->size()) - 1;
}

void CharacterPortraitFilter::AddClearFilterToGroup(int groupIndex) {
    Deref(filterDropdown.Get())
        .AddItem(LocalizationManager::Localize("UI_ComicManagement_ComicFilter_Clear"),
                 DropDownListMultiple::SpecialFunction::Clear, DropDownListMultiple::SpecialScope::Global,
                 kClearItemStyle);
    if (std::vector<ComicFiltering::AllowsComic>* funcs = GetGroupFilterFuncs(groupIndex)) {
        // An empty function holds the clear option's place, so that later items in the group would
        // still share their index with the menu. GroupPasses and RefreshCounts skip it.
        funcs->emplace_back();
    }
    clearGroupIndex = groupIndex;
}

void CharacterPortraitFilter::AddResolveFilterToGroup(int groupIndex, int resolve) {
    AddFilterToGroup(groupIndex, ComicFiltering::MakeResolveFilterName(resolve),
                     ComicFiltering::MakeResolveFilter(resolve), false);
}

void CharacterPortraitFilter::AddStarCountFilterToGroup(int groupIndex, int numStars) {
    AddFilterToGroup(groupIndex, ComicFiltering::MakeStarCountFilterName(numStars),
                     ComicFiltering::MakeStarCountFilter(numStars), false);
}

void CharacterPortraitFilter::AddAbilityColourFilterToGroup(int groupIndex, int colourIndex) {
    AddFilterToGroup(groupIndex, ComicFiltering::MakeAbilityColorFilterName(colourIndex),
                     ComicFiltering::MakeAbilityColorFilter(colourIndex), false);
}

void CharacterPortraitFilter::AddIsPoweredUpFilterToGroup(int groupIndex) {
    AddFilterToGroup(groupIndex, ComicFiltering::MakeIsPoweredUpFilterName(), ComicFiltering::MakeIsPoweredUpFilter(),
                     false);
}

void CharacterPortraitFilter::AddHasSupportFilterToGroup(int groupIndex, bool hasSupport) {
    if (hasSupport) {
        AddFilterToGroup(groupIndex, ComicFiltering::MakeHasSupportFilterName(), ComicFiltering::MakeHasSupportFilter(),
                         false);
    } else {
        AddFilterToGroup(groupIndex, ComicFiltering::MakeHasNoSupportFilterName(),
                         ComicFiltering::MakeHasNoSupportFilter(), false);
    }
}

void CharacterPortraitFilter::AddHasCostumeFilterToGroup(int groupIndex, bool hasCostume) {
    if (hasCostume) {
        AddFilterToGroup(groupIndex, ComicFiltering::MakeHasCostumeFilterName(), ComicFiltering::MakeHasCostumeFilter(),
                         false);
    } else {
        AddFilterToGroup(groupIndex, ComicFiltering::MakeNoCostumeFilterName(), ComicFiltering::MakeNoCostumeFilter(),
                         false);
    }
}

// With three groups, index 7 gives group 2 and index -1 gives group 0, so a result does not prove
// that the index was valid. The pointer lasts only until a group is added or the menu is cleared,
// as either can move or destroy the lists.
std::vector<ComicFiltering::AllowsComic>* CharacterPortraitFilter::GetGroupFilterFuncs(int groupIndex) {
    if (filterFuncsPerGroup.empty()) {
        return nullptr;
    }
    return &filterFuncsPerGroup[std::clamp(groupIndex, 0, GetLastGroupIndex())];
}

int CharacterPortraitFilter::GetLastIndexInGroup(int groupIndex) {
    const std::vector<ComicFiltering::AllowsComic>* funcs = GetGroupFilterFuncs(groupIndex);
    return funcs ? static_cast<int>(funcs->size()) - 1 : -2;
}

bool CharacterPortraitFilter::ItemIsSelected(int groupIndex, int itemIndex) const {
    // Without a dropdown nothing counts as ticked, and the groups then let heroes through.
    return filterDropdown && filterDropdown->IsItemSelected(groupIndex, itemIndex);
}

void CharacterPortraitFilter::SetItemEnabled(int groupIndex, int itemIndex, bool enabled) {
    Deref(filterDropdown.Get()).SetItemEnabled(groupIndex, itemIndex, enabled);
}

void CharacterPortraitFilter::DeselectItems() {
    Deref(filterDropdown.Get()).DeselectAll();
}

DropDownListMultiple::Selections CharacterPortraitFilter::GetCurrentSelections() const {
    return filterDropdown ? filterDropdown->GetSelectedItems() : DropDownListMultiple::Selections();
}

void CharacterPortraitFilter::SetCurrentSelections(const std::optional<DropDownListMultiple::Selections>& selections) {
    DropDownListMultiple& menu = Deref(filterDropdown.Get());
    // This check comes before the selection is dereferenced and refuses one of another shape,
    // whose ticks would land on different options.
    if (!DropDownListMultiple::AreItemStatesEqualSized(selections, menu.GetSelectedItems())) {
        return;
    }
    menu.ApplySelectionsDontNotify(*selections);
    // The menu's listener is not called for this change, so the mark has to be brought up to date
    // here.
    UpdateActiveFilterMark();
}

bool CharacterPortraitFilter::HasActiveFilter(const DropDownListMultiple::Selections& selections) const {
    for (int group = 0; group < static_cast<int>(selections.size()); ++group) {
        // The clear group only resets the menu, and the search scope group only says where to
        // look; a tick in either leaves no hero out by itself.
        if (group != clearGroupIndex && group != searchScopeGroupIndex &&
            std::ranges::any_of(selections[group], std::identity{})) {
            return true;
        }
    }
    return false;
}

// The mark tells that the roster leaves heroes out: the search's own options, ticked from the start, do not.
void CharacterPortraitFilter::UpdateActiveFilterMark() {
    DropDownListMultiple& menu = Deref(filterDropdown.Get());
    menu.SetSelected(HasActiveFilter(menu.GetSelectedItems()));
}

void CharacterPortraitFilter::OnSelectedItemsChanged(DropDownListMultiple* /*dropdown*/, int /*groupIndex*/,
                                                     int /*itemIndex*/) {
    DropDownListUtils::PlayItemSelectedSound();
    UpdateActiveFilterMark();
    // The last index plus one is the number of options. Without groups this is -2 + 1 = -1, and
    // both loops are skipped.
    const int colours = GetLastIndexInGroup(colourGroupIndex) + 1;
    int selectedColours = 0;
    for (int item = 0; item < colours; ++item) {
        selectedColours += ItemIsSelected(colourGroupIndex, item);
    }
    // Ticked colours stay enabled so that they can be unticked. With three ticked the other three
    // are disabled; unticking one leaves two, and the six are enabled again.
    for (int item = 0; item < colours; ++item) {
        SetItemEnabled(colourGroupIndex, item,
                       selectedColours < kMaxSelectedColours || ItemIsSelected(colourGroupIndex, item));
    }
    // Raised after the mark and the enabled states are set, so listeners find the menu already
    // consistent.
    changed.Invoke();
}

namespace {

// A group with nothing ticked lets every hero through. A hero must have every ticked colour among its abilities; any
// ticked option of another group will do.
template <class IsSelected>
bool GroupPasses(const std::vector<ComicFiltering::AllowsComic>& groupFilterFuncs, bool isColourGroup,
                 const IComicSortingData& comicData, IsSelected isSelected) {
    // Stays false when the only ticked item has no test, so such a group still lets the hero
    // through.
    bool anySelected = false;
    for (int item = 0; item < static_cast<int>(groupFilterFuncs.size()); ++item) {
        if (!groupFilterFuncs[item] || !isSelected(item)) {
            continue;
        }
        anySelected = true;
        // One refusal settles a colour group and one acceptance settles another group. With two
        // colours ticked, a hero who has only the first fails at the second; with two rarities
        // ticked, a hero who matches the second passes there.
        const bool accepted = groupFilterFuncs[item](comicData);
        if (isColourGroup && !accepted) {
            return false;
        }
        if (!isColourGroup && accepted) {
            return true;
        }
    }
    // Reaching this point with ticks means that a colour group had no refusal, which passes, or
    // that another group had no acceptance, which fails.
    return !anySelected || isColourGroup;
}

}  // namespace

bool CharacterPortraitFilter::GroupAllows(int groupIndex,
                                          const std::vector<ComicFiltering::AllowsComic>& groupFilterFuncs,
                                          const IComicSortingData& comicData) const {
    return GroupPasses(groupFilterFuncs, groupIndex == colourGroupIndex, comicData,
                       [&](int item) { return ItemIsSelected(groupIndex, item); });
}

// The groups are joined by "and": a hero must pass each one, and the first refusal ends the
// search.
bool CharacterPortraitFilter::Allows(const IComicSortingData& comicData) const {
    for (int group = 0; group < static_cast<int>(filterFuncsPerGroup.size()); ++group) {
        if (!GroupAllows(group, filterFuncsPerGroup[group], comicData)) {
            return false;
        }
    }
    return true;
}

bool CharacterPortraitFilter::AllowsSelection(const DropDownListMultiple::Selections& selections, int colourGroup,
                                              const IComicSortingData& comicData) const {
    for (int group = 0; group < static_cast<int>(selections.size()); ++group) {
        // The selection may have been kept from a menu with more groups; those beyond this menu's
        // have no tests and are ignored.
        if (group >= static_cast<int>(filterFuncsPerGroup.size())) {
            break;
        }
        const std::vector<bool>& ticked = selections[group];
        // A group's ticks may be fewer than its options: with two stored ticks, the option at
        // index 2 counts as unticked.
        if (!GroupPasses(filterFuncsPerGroup[group], group == colourGroup, comicData,
                         [&ticked](int item) { return item < static_cast<int>(ticked.size()) && ticked[item]; })) {
            return false;
        }
    }
    return true;
}

void CharacterPortraitFilter::Run(CharacterPortraitWidgetItemInfo::List& charInfos) {
    // Null entries are removed here as well, which RefreshCounts relies on when it dereferences
    // each entry.
    std::erase_if(charInfos,
                  [this](const CharacterPortraitWidgetItemInfo::Ptr& entry) { return !entry || !Allows(*entry); });
    RefreshCounts(charInfos);
}

// The counts describe the list as it was handed in. Run passes the list already filtered, so if
// four of ten heroes remain, an option that matches none of the four shows 0.
void CharacterPortraitFilter::RefreshCounts(const CharacterPortraitWidgetItemInfo::List& charInfos) {
    DropDownListMultiple& menu = Deref(filterDropdown.Get());
    for (int group = 0; group < static_cast<int>(filterFuncsPerGroup.size()); ++group) {
        const std::vector<ComicFiltering::AllowsComic>& funcs = filterFuncsPerGroup[group];
        for (int item = 0; item < static_cast<int>(funcs.size()); ++item) {
            // An option without a test, such as the clear option, has nothing to count and keeps
            // its label.
            if (!funcs[item]) {
                continue;
            }
            const auto count = std::ranges::count_if(
                charInfos, [&](const CharacterPortraitWidgetItemInfo::Ptr& entry) { return funcs[item](*entry); });
            const std::string countText = std::to_string(count);
            // Starts from the raw text, which still holds the count tokens; the shown text has
            // numbers in their place and could not be filled in a second time.
            const std::string raw = menu.GetRawItemText(group, item);
            // Both tokens receive the same number, so a label may use either one.
            menu.SetItemText(group, item,
                             engine::ReplaceAll(engine::ReplaceAll(raw, ComicFiltering::ksTokenTotalCount, countText),
                                                ComicFiltering::ksTokenOwnedCount, countText));
        }
    }
}

void CharacterPortraitFilterSaveState::OnCreate() {
    if (!filter) {
        filter = GetComponentInChildren<CharacterPortraitFilter>(engine::Inactive::Include);
    }
}

// Restores twice over: at once for a menu that is already built, and again at the end of each
// later build, which starts with nothing ticked.
void CharacterPortraitFilterSaveState::OnEnable() {
    if (filter) {
        filter->initialised.AddListener({this, &CharacterPortraitFilterSaveState::Restore});
    }
    Restore();
}

void CharacterPortraitFilterSaveState::OnDisable() {
    if (filter) {
        filter->initialised.RemoveListener({this, &CharacterPortraitFilterSaveState::Restore});
    }
    // The selection is read while the menu still holds it; the next enabling may come after a
    // rebuild.
    Save();
}

void CharacterPortraitFilterSaveState::Save() {
    if (!filter) {
        return;
    }
    previousFilterSelections = filter->GetCurrentSelections();
    // Without a game state the selection is still stored, but the mission remembered earlier
    // stays.
    if (const GameStateData* state = GameStateData::GetInstance()) {
        previousMissionID = state->gameBoardMission;
    }
}

void CharacterPortraitFilterSaveState::Restore() {
    const GameStateData* state = GameStateData::GetInstance();
    // The mission is compared first, and SetCurrentSelections then checks the shape, so a
    // selection from another mission or for a different menu changes nothing.
    if (filter && state && state->MatchesGameBoardMission(previousMissionID)) {
        filter->SetCurrentSelections(previousFilterSelections);
    }
}

}  // namespace tsr
