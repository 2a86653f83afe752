/*
 * Keeps a list's entries and lends them views from a pool sorted by template. SpawnItem hands out
 * a waiting view or makes one, and ReturnToPool takes an entry's view back. Changes to the entries
 * mark the layout dirty.
 */
#include "app/widgets/lists/base_scrolling_list.h"

#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"

namespace tsr {

TSR_TYPE(ScrollableElement, OssaBehaviour) {}

TSR_TYPE(SimpleScrollableElement, ScrollableElement) {
    TSR_FIELD(scrollableElement);
    TSR_FIELD(_rectSize);
}

TSR_ENUM(BaseScrollingList::ScrollDirection, Horizontal, Vertical);

TSR_TYPE(BaseScrollingList, OssaBehaviour) {
    TSR_FIELD(container);
}

std::shared_ptr<BaseScrollingList::Entity> BaseScrollingList::AddItem(Arg data, ScrollableElement* element) {
    layoutDirty = true;
    // The entry starts without a view or a rectangle. Its shared pointer stays valid for the
    // caller after Restart.
    return entities.emplace_back(std::make_shared<Entity>(Entity{std::move(data), &Deref(element), nullptr, {}}));
}

void BaseScrollingList::Restart(bool /*resetContainerPosition*/) {
    // The member is emptied first, so anything set off by deactivating a view already finds an
    // empty list.
    for (const std::shared_ptr<Entity>& entity : std::exchange(entities, {})) {
        ReturnToPool(*entity);
    }
    layoutDirty = true;
}

std::shared_ptr<BaseScrollingList::Entity> BaseScrollingList::GetEntity(int index) const {
    return IsValidIndex(entities, index) ? entities[index] : nullptr;
}

ScrollableElement* BaseScrollingList::GetElementAt(int index) const {
    return IsValidIndex(entities, index) ? entities[index]->spawnedElement.Get() : nullptr;
}

bool BaseScrollingList::TryGetElementAt(int index, ScrollableElement*& spawnedElement) const {
    spawnedElement = GetElementAt(index);
    return spawnedElement != nullptr;
}

ScrollableElement& BaseScrollingList::SpawnItem(ScrollableElement& elementTemplate, Vec2 position) {
    std::vector<Ref<ScrollableElement>>& queue = localQueue[&elementTemplate];
    // A view can be destroyed while it waits; without this the front of the queue might be a dead
    // one.
    std::erase_if(queue, [](const Ref<ScrollableElement>& waiting) { return !waiting; });
    Ref<ScrollableElement> view;
    if (queue.empty()) {
        view = &Instantiate(elementTemplate, container);
        view->GetTransform().SetLocalRotation(0);
    } else {
        view = queue.front();
        queue.erase(queue.begin());
    }
    view->GetTransform().SetAnchoredPosition(position);
    // Activated last, so a reused view does not show at its old place.
    view->Object().SetActive(true);
    return *view;
}

void BaseScrollingList::ReturnToPool(Entity& item) {
    // The entry loses its view here, so a second call for it does nothing and the view is not
    // queued twice.
    if (const Ref<ScrollableElement> view = std::exchange(item.spawnedElement, nullptr)) {
        localQueue[item.elementTemplate].push_back(view);
        view->Object().SetActive(false);
    }
}

void BaseScrollingList::ClearLocalPool() {
    for (auto& [elementTemplate, queue] : std::exchange(localQueue, {})) {
        SceneObjects::ClearList(queue);
    }
}

}  // namespace tsr
