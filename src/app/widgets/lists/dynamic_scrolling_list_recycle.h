#pragma once

#include <deque>
#include <typeindex>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "core/pools/released_to_pool_handler.h"
#include "core/values/window_mode.h"
#include "engine/base/ordered_map.h"
#include "engine/reflect/arg.h"
#include "engine/reflect/fwd.h"

namespace tsr::engine {
class LayoutElement;
class ScrollView;
}  // namespace tsr::engine

namespace tsr {

// A long list with few views. Each data item has an empty placeholder, which a layout group places; views move to the
// placeholders that are in sight, and are filled again for the item that they land on. A kind has as many views as
// the most of its items that have stood in sight at once, or as it was given at first.
// `use: shared/recycling_list` gives one.
class DynamicScrollingListRecycle : public OssaBehaviour, public IReleasedToPoolHandler {
public:
    // Any value or pointer, with the type that chooses its view: for a pointer, that of the object itself.
    struct Item {
        template <class T>
            requires(!std::is_same_v<T, Item>)
        Item(const T& value) : data(value), type(TypeOf(value)) {}
        Item(Arg data, std::type_index type) : data(std::move(data)), type(type) {}

        Arg data;
        std::type_index type;
    };

    // The template for one type of item, and how many of its views the first items of that type get as they are added.
    // When more of them stand in sight at once, the list makes the views that they need.
    struct ViewKind {
        std::type_index type;
        Ref<SceneObject> element;
        int maxNumberOfElements = 0;
    };

    using SetupData = Delegate<void(SceneObject& view, const Arg& item)>;
    using SetupPlaceholderSize = Delegate<void(const Arg& item, LayoutElement& placeholder)>;

    // Replaces the list's items. A placeholder is as large as its template unless the last callback sizes it; on an
    // axis where the template has no size, the view takes the placeholder's.
    template <class T = Item>
    void Setup(SceneObject* element, int maxNumberOfElements, const std::vector<T>& dataList, SetupData setup,
               SetupPlaceholderSize sizePlaceholder = {}) {
        Setup({{typeid(void), element, maxNumberOfElements}}, std::vector<Item>(dataList.begin(), dataList.end()),
              std::move(setup), std::move(sizePlaceholder));
    }
    // With one kind, every item gets that view; with more, every item's type must be among them.
    void Setup(std::vector<ViewKind> kinds, const std::vector<Item>& dataList, SetupData setup,
               SetupPlaceholderSize sizePlaceholder = {});
    void AddItem(const Item& newItem, bool performSetup = true);
    // Called with a view and its item as the item scrolls out of sight, before its view may go to another; a row
    // can stop what it plays there. It lasts until the list goes back to its pool.
    void SetRowLeftView(SetupData callback) { rowLeftView = std::move(callback); }
    // Empties the list. Its views and placeholders wait for the next items.
    void Restart();
    void OnReleasedToPool() override;

    // Fills every view again.
    void Refresh();
    // Fills the views of that item again.
    void UpdateData(const Arg& item);
    void UpdateData(int dataIndex, Arg newData);

    int GetItemCount() const { return Count(data); }
    const std::vector<Arg>& GetData() const { return data; }
    // None for an index out of range.
    Arg GetItemAt(int index) const { return IsValidIndex(data, index) ? data[index] : Arg(); }
    // The items that have a view now.
    std::vector<std::pair<Arg, Ref<Transform>>> VisibleItems() const;
    // Null while the item has no view.
    Transform* GetSpawnedObjectAtIndex(int index) const;
    SceneObject* GetElement(std::type_index type) const;

    // These are about the placeholders.
    Transform& GetChildOfContainer(int index) const;
    Vec3 PositionAt(int iScrollToIndex) const { return GetChildOfContainer(iScrollToIndex).Position(); }
    void ScrollToChildIndex(int childIndex, Vec2 offset = {});
    bool IsPlaceholder(const Transform* item) const;

    // Has the next frame hide the placeholders and views that are not in use.
    void ClearListObjects() { waitingForPlaceholdersUpdate = true; }
    static void ClearListObjects(Transform& parent);
    // Touching the edge of the window counts as being in sight.
    static bool CheckVisibility(const DynamicScrollingListRecycle& list, const Transform& item, Vec2 scrollRectSize,
                                Vec2 containerPos, Vec2 containerScale);
    // The step of each frame.
    void NormalizedOnScroll();
    // Only a list with enough items gives at its ends.
    void OnWindowModeChanged(WindowMode windowMode);

    Ref<Transform> placeholderContainer;
    Ref<Transform> itemContainer;
    Ref<ScrollView> scrollRect;
    // The axes on which an item must be in sight.
    bool horizontal = true;
    bool vertical = true;
    int numberOfItemsNeededLandscape = 0;
    int numberOfItemsNeededPortrait = 0;
    // From this many items on, new ones get their views one a frame. Setup lifts the limit.
    int instantSpawnCount = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFocus(bool focused) override;
    // After the scroll view has moved its content, so that the views never lag behind it.
    void LateUpdate() override { NormalizedOnScroll(); }
    int ExecutionOrder() const override { return 10; }

private:
    // What stands on the placeholder of one item.
    struct RelationToTemplate {
        Ref<SceneObject> templateLink;
        int kind = 0;
        Ref<Transform> spawnedObj;
        bool inSight = false;

        bool IsEmpty() const { return !spawnedObj; }
        bool IsSameTypeAs(const RelationToTemplate& other) const { return kind == other.kind; }
    };

    // An item that waits for its view.
    struct ItemQueueData {
        int index;
        bool performSetup;
    };

    template <class T>
    static std::type_index TypeOf(const T& value) {
        if constexpr (requires { requires std::is_class_v<std::remove_reference_t<decltype(*value)>>; }) {
            const auto& target = Deref(value);
            return typeid(target);
        } else {
            return typeid(T);
        }
    }

    int KindOf(std::type_index type) const;
    Transform& TakePlaceholder(int index);
    bool CanSpawnNewItem(int kind) const;
    void SpawnItems(ItemQueueData item);
    // A waiting view of the item's kind, or else a new one, whatever the kind's count.
    void GiveNewView(int index);
    void ShowOnlyWhatIsLinked();
    Vec2 ViewSize() const;
    void Recycle();
    void FillView(int index);
    void MoveViewsOntoPlaceholders();

    std::vector<ViewKind> possibleElements;
    std::vector<int> viewsInUse;  // By kind.
    SetupData setupData;
    SetupPlaceholderSize setupPlaceholderSize;
    SetupData rowLeftView;

    // These three go by an item's index. The placeholders go on with those that are not in use.
    std::vector<Arg> data;
    std::vector<RelationToTemplate> links;
    std::vector<Ref<Transform>> placeholders;
    // Every view ever made, by its template.
    OrderedMap<Ref<SceneObject>, std::vector<Ref<Transform>>> elementsPool;
    std::deque<ItemQueueData> queuedForSpawning;
    bool waitingForPlaceholdersUpdate = false;

    // Kept from frame to frame for their memory.
    std::vector<int> possibleCanSwap;
    std::vector<int> possibleWantsToSwap;
};

// The ways in which a scroller can move.
struct ScrollerV2 {
    enum class ScrollDirection { Vertical, Horizontal, Bidirectional };
};

}  // namespace tsr
