/*
 * Builds the sort menu of a hero roster and orders the roster's entries by the mode picked in it.
 * Initialise fills the drop-down and, in step with it, a list of comparators, so that one index
 * names both the menu item and its ordering. A pick arrives in OnSelectedItemsChanged, which
 * stores the index and fires `changed`; Run sorts with the comparator at that index. The save
 * state keeps the index in a static when it is disabled, and puts it back when the menu is built
 * or the component enabled again for the same mission.
 */
#include "screens/comics/roster/character_portrait_sorter.h"

#include "app/widgets/dropdowns/drop_down_list_utils.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "heroes/progress/character_progress_data.h"
#include "save/game_state_data.h"

namespace tsr {

TSR_TYPE(CharacterPortraitSorter, OssaBehaviour) {
    TSR_FIELD(sortDropdown).Optional();
}

TSR_TYPE(CharacterPortraitSorterSaveState, OssaBehaviour) {
    TSR_FIELD(sorter).Optional();
}

// -1 fails IsValidSelectedIndex, so a Restore before the first Save leaves the menu on the mode
// that Initialise chose.
int CharacterPortraitSorterSaveState::previousSortIndex = -1;

namespace {

constexpr int kSorterHeadingStyle = 0;
constexpr int kSortItemStyle = 2;

using Entry = CharacterPortraitWidgetItemInfo;

// The entry that stands for this one in the ordering, and whether it counts as loaned. An entry is represented by its
// loaned duplicate unless the other entry shares that duplicate.
std::pair<const Entry*, bool> Representative(const Entry& entry, const Entry& other) {
    const std::shared_ptr<Entry> duplicate = entry.loanedDuplicate.lock();
    // An entry with loaned duplicate D, compared with a plain entry, is judged as D and counts as
    // loaned. Compared with another entry that points to the same D, the duplicate would say
    // nothing about the pair, so both are judged as themselves.
    if (duplicate && duplicate != other.loanedDuplicate.lock()) {
        return {duplicate.get(), true};
    }
    return {&entry, !entry.IsOwned() && !entry.IsDescended()};
}

// Negative when the one that holds `first` goes first.
int FirstOf(bool left, bool right) {
    // Equal flags give 0, which lets the chain of tests in the comparator fall through to the next
    // rule.
    return left == right ? 0 : left ? -1 : 1;
}

}  // namespace

void CharacterPortraitSorter::OnCreate() {
    // A drop-down set on the component wins; without one, the children are searched, inactive ones
    // included.
    if (!sortDropdown) {
        sortDropdown = GetComponentInChildren<DropDownListMultiple>(engine::Inactive::Include);
    }
}

void CharacterPortraitSorter::Initialise(bool includeResolve) {
    // Menu and comparators are emptied first, so that a second build starts again at index 0
    // instead of appending to the old modes.
    ClearItems();
    DropDownListMultiple& menu = Deref(sortDropdown.Get());
    menu.onStateChangedListener = &DropDownListUtils::PlayStateChangeSound;
    menu.onSelectedItemsChangedListener = {this, &CharacterPortraitSorter::OnSelectedItemsChanged};
    menu.AddGroup({}, DropDownListMultiple::SelectionType::Single, DropDownListMultiple::HeadingVisibility::Hidden,
                  kSorterHeadingStyle);
    menu.SetMenuSize(DropDownListMultiple::MenuSize::Tiny);
    // The order of these calls fixes the indices: with resolve they are level 0, resolve 1,
    // alphabetic 2 and reverse alphabetic 3; without it the last two become 1 and 2.
    AddSortModeLevelDescending();
    if (includeResolve) {
        AddSortModeResolveDescending();
    }
    AddSortModeAlphabetic();
    AddSortModeReverseAlphabetic();
    selectedIndex = 0;
    menu.SetTitleText(menu.GetRawItemText(0, 0));
    menu.SetSelected(false);
    // Fired last, because a listener such as Restore may choose another mode, and SetSelectedIndex
    // accepts only an index whose comparator is already in the list.
    initialised.Invoke();
}

void CharacterPortraitSorter::ClearItems() {
    if (sortDropdown) {
        sortDropdown->Clear();
    }
    sortFuncs.clear();
}

void CharacterPortraitSorter::AddSortMode(std::string_view itemText, const ComicSorting::Predicate& sortFunc) {
    // Item and comparator are added together so that their positions stay equal. `ignoreLocked` is
    // copied into the comparator here, so a later change takes effect only when the menu is built
    // again.
    Deref(sortDropdown.Get()).AddItem(itemText, false, kSortItemStyle);
    sortFuncs.push_back(MakeTeamSelectSortFunc(sortFunc, ignoreLocked));
}

void CharacterPortraitSorter::AddSortModeLevelDescending() {
    AddSortMode(ComicSorting::MakeLevelDescendingName(), ComicSorting::MakeLevelDescending());
}

void CharacterPortraitSorter::AddSortModeResolveDescending() {
    AddSortMode(ComicSorting::MakeResolveDescendingName(), ComicSorting::MakeResolveDescending());
}

void CharacterPortraitSorter::AddSortModeAlphabetic() {
    AddSortMode(ComicSorting::MakeAlphabeticName(), ComicSorting::MakeAlphabetic());
}

void CharacterPortraitSorter::AddSortModeReverseAlphabetic() {
    AddSortMode(ComicSorting::MakeReverseAlphabeticName(), ComicSorting::MakeReverseAlphabetic());
}

void CharacterPortraitSorter::SetSelectedIndex(int index) {
    if (!IsValidSelectedIndex(index)) {
        return;
    }
    selectedIndex = index;
    DropDownListMultiple& menu = Deref(sortDropdown.Get());
    // One choice: the tick moves.
    for (int item = 0; item < ModeCount(); ++item) {
        menu.SetItemSelected(0, item, item == index, false);
    }
    menu.SetTitleText(menu.GetRawItemText(0, index));
}

void CharacterPortraitSorter::OnSelectedItemsChanged(DropDownListMultiple* /*dropdown*/, int /*groupIndex*/,
                                                     int index) {
    DropDownListUtils::PlayItemSelectedSound();
    // The index is stored before `changed` fires, so a listener that calls Run already sorts by
    // the new mode.
    SetSelectedIndex(index);
    Deref(sortDropdown.Get()).Collapse();
    changed.Invoke();
}

void CharacterPortraitSorter::DeselectItems() {
    // -1 is no valid index, so Run returns at once until a mode is chosen again.
    selectedIndex = -1;
    Deref(sortDropdown.Get()).DeselectAll();
}

void CharacterPortraitSorter::Run(CharacterPortraitWidgetItemInfo::List& characterInfos) const {
    if (!IsValidSelectedIndex(selectedIndex)) {
        return;
    }
    // The ordering is no strict weak order (a loaned duplicate decides only between the pairs that share it), so it
    // goes through the sort that keeps every entry whatever the comparator answers.
    const ComicSorting::Predicate& compare = sortFuncs[selectedIndex];
    engine::StableSortWith(characterInfos, [&](const CharacterPortraitWidgetItemInfo::Ptr& left,
                                               const CharacterPortraitWidgetItemInfo::Ptr& right) {
        // A null entry compares equal to everything, because the comparators take references.
        return left && right ? compare(*left, *right) : 0;
    });
}

ComicSorting::Predicate CharacterPortraitSorter::MakeTeamSelectSortFunc(ComicSorting::Predicate sortFunc,
                                                                        bool ignoreLocked) {
    return
        [sortFunc = std::move(sortFunc), ignoreLocked](const IComicSortingData& left, const IComicSortingData& right) {
            const auto* a = dynamic_cast<const Entry*>(&left);
            const auto* b = dynamic_cast<const Entry*>(&right);
            if (!a || !b) {
                return 0;
            }
            // An entry and its own loaned duplicate are settled first: the duplicate goes ahead,
            // whatever the mode.
            if (b->loanedDuplicate.lock().get() == a) {
                return -1;
            }
            if (a->loanedDuplicate.lock().get() == b) {
                return 1;
            }
            const auto [aStands, aLoaned] = Representative(*a, *b);
            const auto [bStands, bLoaned] = Representative(*b, *a);
            if (const int loaned = FirstOf(aLoaned, bLoaned)) {
                return loaned;
            }
            if (const int required = FirstOf(aStands->MatchesAnyRequirement, bStands->MatchesAnyRequirement)) {
                return required;
            }
            if (!ignoreLocked) {
                if (const int unlocked = FirstOf(!aStands->IsLocked(), !bStands->IsLocked())) {
                    return unlocked;
                }
            }
            // The mode compares the representatives, so an entry judged by its duplicate is placed
            // by the duplicate's values.
            if (const int result = sortFunc(*aStands, *bStands)) {
                return result;
            }
            // On a tie in the mode the descended hero goes first, read from the entries themselves
            // and not from their representatives. The instance ids then give heroes that are
            // otherwise equal a repeatable order.
            if (const int descended = FirstOf(a->IsDescended(), b->IsDescended())) {
                return descended;
            }
            return engine::CompareValues(aStands->InstanceId(), bStands->InstanceId());
        };
}

ComicSorting::Predicate CharacterPortraitSorter::MakeComicManagementSortFunc(ComicSorting::Predicate sortFunc) {
    return [sortFunc = std::move(sortFunc)](const IComicSortingData& left, const IComicSortingData& right) {
        if (left.HasSynergy() == right.HasSynergy()) {
            return sortFunc(left, right);
        }
        return left.HasSynergy() ? -1 : 1;
    };
}

void CharacterPortraitSorterSaveState::OnCreate() {
    if (!sorter) {
        sorter = GetComponentInChildren<CharacterPortraitSorter>(engine::Inactive::Include);
    }
}

void CharacterPortraitSorterSaveState::OnEnable() {
    // Both ways are needed. If the menu is already built, the direct call below restores the mode;
    // if it is built later, Initialise sets the choice to 0 and its event brings the saved one
    // back.
    if (sorter) {
        sorter->initialised.AddListener({this, &CharacterPortraitSorterSaveState::Restore});
    }
    Restore();
}

void CharacterPortraitSorterSaveState::OnDisable() {
    if (sorter) {
        sorter->initialised.RemoveListener({this, &CharacterPortraitSorterSaveState::Restore});
    }
    Save();
}

void CharacterPortraitSorterSaveState::Save() {
    if (!sorter) {
        return;
    }
    // After DeselectItems this stores -1, and a later Restore then changes nothing.
    previousSortIndex = sorter->GetSelectedIndex();
    if (const GameStateData* state = GameStateData::GetInstance()) {
        previousMissionID = state->gameBoardMission;
    }
}

void CharacterPortraitSorterSaveState::Restore() {
    const GameStateData* state = GameStateData::GetInstance();
    // On another mission the current mode stays. SetSelectedIndex also drops a saved index that
    // the present menu lacks, such as 3 in a menu built without resolve.
    if (sorter && state && state->MatchesGameBoardMission(previousMissionID)) {
        sorter->SetSelectedIndex(previousSortIndex);
    }
}

}  // namespace tsr
