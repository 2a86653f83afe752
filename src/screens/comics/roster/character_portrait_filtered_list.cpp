/*
 * Turns the published roster batch into what the player sees, in two stages joined by
 * CharacterPortraitFilteredList::data. Events from the source list, search, filter and sorter
 * raise a flag; the next Update copies the batch, narrows it, sorts it and publishes the result.
 * The scroller rebuilds its recycling list from that result, and the empty state shows or hides
 * its object by it. OnEnable and OnDisable pair the listeners and rely on the references that
 * OnCreate resolved.
 */
#include "screens/comics/roster/character_portrait_filtered_list.h"

#include "app/ui/window_manager.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"
#include "screens/comics/roster/character_portrait_filter.h"
#include "screens/comics/roster/character_portrait_list.h"
#include "screens/comics/roster/character_portrait_search.h"
#include "screens/comics/roster/character_portrait_sorter.h"

namespace tsr {

TSR_TYPE(CharacterPortraitFilteredList, OssaBehaviour) {
    TSR_FIELD(unfilteredList).Optional();
    TSR_FIELD(search).Optional();
    TSR_FIELD(filter).Optional();
    TSR_FIELD(sorter).Optional();
}

TSR_TYPE(CharacterPortraitScroller, OssaBehaviour) {
    // Not marked optional, unlike the other fields here: BuildScrollingList hands it to AddItem
    // for every entry without a test.
    TSR_FIELD(itemTemplate);
    TSR_FIELD(scrollingListLandscape).Optional();
    TSR_FIELD(scrollingListPortrait).Optional();
    TSR_FIELD(filteredList).Optional();
}

TSR_TYPE(CharacterPortraitListEmptyState, OssaBehaviour) {
    TSR_FIELD(noCharacters);
    TSR_FIELD(filter).Optional();
    TSR_FIELD(filteredList).Optional();
}

TSR_TYPE(ComicLevelWidget, OssaBehaviour) {}

namespace {

// Fills only an empty reference, so one that is already set is kept. It can still be empty
// afterwards, which is why the later methods test it.
template <class T>
void FindInChildren(const OssaBehaviour& owner, Ref<T>& reference) {
    if (!reference) {
        reference = owner.GetComponentInChildren<T>(engine::Inactive::Include);
    }
}

using Entry = CharacterPortraitWidgetItemInfo;

}  // namespace

void CharacterPortraitFilteredList::OnCreate() {
    FindInChildren(*this, unfilteredList);
    FindInChildren(*this, search);
    FindInChildren(*this, filter);
    FindInChildren(*this, sorter);
}

void CharacterPortraitFilteredList::OnEnable() {
    // QueueRefresh is overloaded, so the cast has to name one: the change events carry no
    // argument, while batchedData hands over its list.
    const Delegate<void()> queue = {
        this, static_cast<void (CharacterPortraitFilteredList::*)()>(&CharacterPortraitFilteredList::QueueRefresh)};
    if (unfilteredList) {
        unfilteredList->batchedData.AddListener(
            {this, static_cast<void (CharacterPortraitFilteredList::*)(const std::shared_ptr<List>&)>(
                       &CharacterPortraitFilteredList::QueueRefresh)},
            true);
    }
    if (search) {
        search->changed.AddListener(queue, true);
    }
    if (filter) {
        filter->changed.AddListener(queue, true);
    }
    if (sorter) {
        sorter->changed.AddListener(queue, true);
    }
}

void CharacterPortraitFilteredList::OnDisable() {
    // The delegates have to name the same object and overload as in OnEnable, or they would not
    // match the listeners added there.
    const Delegate<void()> queue = {
        this, static_cast<void (CharacterPortraitFilteredList::*)()>(&CharacterPortraitFilteredList::QueueRefresh)};
    if (unfilteredList) {
        unfilteredList->batchedData.RemoveListener(
            {this, static_cast<void (CharacterPortraitFilteredList::*)(const std::shared_ptr<List>&)>(
                       &CharacterPortraitFilteredList::QueueRefresh)});
    }
    if (search) {
        search->changed.RemoveListener(queue);
    }
    if (filter) {
        filter->changed.RemoveListener(queue);
    }
    if (sorter) {
        sorter->changed.RemoveListener(queue);
    }
}

void CharacterPortraitFilteredList::Update() {
    if (pendingRefresh) {
        Refresh();
    }
}

void CharacterPortraitFilteredList::Refresh() {
    // Lowered before the work starts: a QueueRefresh raised by a listener during the publication
    // then survives for the next Update instead of being wiped.
    pendingRefresh = false;
    // A copy, because search->Run erases from the list it is given and the batch may be the very
    // list that CharacterPortraitList goes on filling. The entries themselves stay shared. Without
    // a source or a batch, an empty list is published.
    auto entries = std::make_shared<List>();
    if (unfilteredList && unfilteredList->batchedData.Value()) {
        *entries = *unfilteredList->batchedData.Value();
    }
    if (search) {
        search->Run(*entries);
    }
    if (filter) {
        filter->Run(*entries);
    }
    // Sorting comes last, so it only has to order the entries that the search and the filter left.
    if (sorter) {
        sorter->Run(*entries);
    }
    data.SetValue(std::move(entries));
}

void CharacterPortraitScroller::OnCreate() {
    FindInChildren(*this, filteredList);
}

void CharacterPortraitScroller::OnEnable() {
    if (filteredList) {
        filteredList->data.AddListener({this, &CharacterPortraitScroller::BuildScrollingList}, true);
    }
}

void CharacterPortraitScroller::OnDisable() {
    if (filteredList) {
        filteredList->data.RemoveListener({this, &CharacterPortraitScroller::BuildScrollingList});
    }
}

ReRecycleScrollingList* CharacterPortraitScroller::scrollingList() const {
    // The window mode is read on every call, so the answer can change between frames; callers
    // fetch the pointer anew instead of keeping it.
    return WindowManager::Mode().Value() == WindowMode::Landscape ? scrollingListLandscape.Get()
                                                                  : scrollingListPortrait.Get();
}

void CharacterPortraitScroller::BuildScrollingList(const std::shared_ptr<const Entry::List>& filteredCharInfos) {
    ReRecycleScrollingList* list = scrollingList();
    if (!list) {
        return;
    }
    // Restart precedes the adds and Refresh follows the last one. A null roster passes through
    // both, just like an empty one.
    list->Restart(true);
    if (filteredCharInfos) {
        for (const Entry::Ptr& entry : *filteredCharInfos) {
            list->AddItem(entry, itemTemplate.Get());
        }
    }
    list->Refresh();
}

void CharacterPortraitScroller::Update() {
    // Statuses first, elements second: the other way round, an element would be set up with the
    // status of the frame before.
    RefreshData();
    RefreshItemsFromData();
}

void CharacterPortraitScroller::RefreshData() {
    ReRecycleScrollingList* list = scrollingList();
    if (!list) {
        return;
    }
    // Walks every entity, whether or not an element shows it, so the status is current once one
    // does. Without getCharInfoStatus it becomes false.
    for (int index = 0; index < list->Count(); ++index) {
        if (const Entry::Ptr entry = list->GetEntity(index)->data.Get<Entry::Ptr>()) {
            entry->UpdateStatus(getCharInfoStatus ? getCharInfoStatus(*entry) : false);
        }
    }
}

void CharacterPortraitScroller::RefreshItemsFromData() {
    ReRecycleScrollingList* list = scrollingList();
    if (!list) {
        return;
    }
    for (int index = 0; index < list->Count(); ++index) {
        // An index without an element is skipped; its data was still updated by RefreshData.
        if (ScrollableElement* element = list->GetElementAt(index)) {
            element->Setup(list->GetEntity(index)->data);
        }
    }
}

void CharacterPortraitScroller::ScrollToRandomItem() {
    ReRecycleScrollingList* list = scrollingList();
    if (!list || list->Count() == 0) {
        return;
    }
    // The list only tells where the entry lies; the view stays where it is.
    list->PositionAt(engine::Random::Decoration().Range(0, list->Count()));
}

void CharacterPortraitListEmptyState::OnCreate() {
    FindInChildren(*this, filter);
    FindInChildren(*this, filteredList);
}

void CharacterPortraitListEmptyState::OnEnable() {
    if (filter) {
        filter->initialised.AddListener({this, &CharacterPortraitListEmptyState::Initialise}, true);
    }
    if (filteredList) {
        filteredList->data.AddListener({this, &CharacterPortraitListEmptyState::OnFilteredDataChanged}, true);
    }
}

void CharacterPortraitListEmptyState::OnDisable() {
    if (filter) {
        filter->initialised.RemoveListener({this, &CharacterPortraitListEmptyState::Initialise});
    }
    if (filteredList) {
        filteredList->data.RemoveListener({this, &CharacterPortraitListEmptyState::OnFilteredDataChanged});
    }
}

void CharacterPortraitListEmptyState::Initialise() {
    // Hides the object whatever the roster holds; the next published list decides again.
    Show(false);
}

void CharacterPortraitListEmptyState::Show(bool show) {
    if (noCharacters) {
        noCharacters->SetActive(show);
    }
}

void CharacterPortraitListEmptyState::OnFilteredDataChanged(
    const std::shared_ptr<const Entry::List>& filteredCharInfos) {
    // Null counts as empty: null or zero entries show the object, one entry hides it.
    Show(!filteredCharInfos || filteredCharInfos->empty());
}

}  // namespace tsr
