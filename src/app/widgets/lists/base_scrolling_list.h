#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/widgets/lists/scrollable_element.h"
#include "engine/base/ordered_map.h"

namespace tsr {

// The entries of a list that makes views only for those in sight, and the views that wait to be used again.
class BaseScrollingList : public OssaBehaviour {
public:
    enum class ScrollDirection { Horizontal, Vertical };

    // One entry.
    struct Entity {
        Arg data;
        Ref<ScrollableElement> elementTemplate;
        Ref<ScrollableElement> spawnedElement;
        // From the container's top left corner, with y growing downwards. Absent until it has been laid out.
        std::optional<Rect> rect;
    };

    std::shared_ptr<Entity> AddItem(Arg data, ScrollableElement* element);
    // Empties the list.
    virtual void Restart(bool resetContainerPosition = true);
    void SetLayoutDirty() { layoutDirty = true; }

    int Count() const { return engine::Count(entities); }
    // Null past the end.
    std::shared_ptr<Entity> GetEntity(int index) const;
    // Null too while the entry is out of sight.
    ScrollableElement* GetElementAt(int index) const;
    bool TryGetElementAt(int index, ScrollableElement*& spawnedElement) const;

    // A waiting view of that template, or else a new one.
    ScrollableElement& SpawnItem(ScrollableElement& elementTemplate, Vec2 position);
    void ReturnToPool(Entity& item);
    // Destroys the waiting views.
    void ClearLocalPool();

    // Holds the views.
    Ref<Transform> container;

protected:
    std::vector<std::shared_ptr<Entity>> entities;
    bool layoutDirty = true;

private:
    // By template, the longest waiting first.
    OrderedMap<Ref<ScrollableElement>, std::vector<Ref<ScrollableElement>>> localQueue;
};

}  // namespace tsr
