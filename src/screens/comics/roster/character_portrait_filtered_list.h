#pragma once

#include <memory>

#include "comics/roster/character_portrait_widget_item_info.h"
#include "core/components/ossa_behaviour.h"
#include "core/events/reactive.h"

namespace tsr {

class CharacterPortraitFilter;
class CharacterPortraitList;
class CharacterPortraitSearch;
class CharacterPortraitSorter;
class ReRecycleScrollingList;
class ScrollableElement;

// A roster list after the search, the filter and the sort, worked out at most once a frame.
class CharacterPortraitFilteredList : public OssaBehaviour {
public:
    using List = CharacterPortraitWidgetItemInfo::List;

    // Each refresh publishes a new list, so each one notifies.
    ReactiveVar<std::shared_ptr<const List>> data{std::make_shared<const List>()};

    // The refresh runs in the next frame, once however often this is called.
    void QueueRefresh() { pendingRefresh = true; }
    void QueueRefresh(const std::shared_ptr<List>& /*ignored*/) { pendingRefresh = true; }
    void Refresh();
    bool HasPendingRefresh() const { return pendingRefresh; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    TSR_REFLECTED(CharacterPortraitFilteredList);

    Ref<CharacterPortraitList> unfilteredList;
    Ref<CharacterPortraitSearch> search;
    Ref<CharacterPortraitFilter> filter;
    Ref<CharacterPortraitSorter> sorter;
    bool pendingRefresh = false;
};

// Shows the filtered roster in a recycling list, one element per entry, and refreshes every entry's status each frame.
class CharacterPortraitScroller : public OssaBehaviour {
public:
    // Whether the hero is in the battle team being edited. Its owner sets it while enabled.
    Delegate<bool(const CharacterPortraitWidgetItemInfo&)> getCharInfoStatus;

    void BuildScrollingList(const std::shared_ptr<const CharacterPortraitWidgetItemInfo::List>& filteredCharInfos);
    void RefreshData();
    void RefreshItemsFromData();
    // Picks an entry by chance and asks where it lies; nothing moves.
    void ScrollToRandomItem();
    // The landscape list in landscape, the portrait list otherwise. Null when it is missing.
    ReRecycleScrollingList* scrollingList() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    TSR_REFLECTED(CharacterPortraitScroller);

    Ref<ScrollableElement> itemTemplate;
    Ref<ReRecycleScrollingList> scrollingListLandscape;
    Ref<ReRecycleScrollingList> scrollingListPortrait;
    Ref<CharacterPortraitFilteredList> filteredList;
};

// Shows an object announcing that no hero is listed while the filtered roster is empty.
class CharacterPortraitListEmptyState : public OssaBehaviour {
public:
    void Initialise();
    void Show(bool show);
    void OnFilteredDataChanged(const std::shared_ptr<const CharacterPortraitWidgetItemInfo::List>& filteredCharInfos);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(CharacterPortraitListEmptyState);

    Ref<SceneObject> noCharacters;
    Ref<CharacterPortraitFilter> filter;
    Ref<CharacterPortraitFilteredList> filteredList;
};

// A level plate that screens may carry; it has no behaviour of its own.
class ComicLevelWidget : public OssaBehaviour {
private:
    TSR_REFLECTED(ComicLevelWidget);
};

}  // namespace tsr
