/*
 * Makes small edits to the tree, touching an object's active state only on a change and clearing
 * children from the last to the first.
 */
#include "core/hierarchy/scene_objects.h"

#include <ranges>

namespace tsr::SceneObjects {

void AddChild(Transform& parent, Transform& child) {
    child.SetParent(&parent, Keep::World);
}

bool HasChild(const Transform& parent, const Transform* child) {
    return child && child->Parent() == &parent;
}

void Show(SceneObject* object, bool show) {
    if (object && object->ActiveSelf() != show) {
        object->SetActive(show);
    }
}

void DestroyChildren(Transform& parent) {
    for (Transform* child : parent.Children() | std::views::reverse) {
        Destroy(&child->Object());
    }
}

void DestroyChildrenOrReturnThemToPool(Transform& parent) {
    // ClearList empties the vector it is given and works from its back, so it gets a copy of the
    // child list.
    std::vector<Ref<Transform>> children(parent.Children().begin(), parent.Children().end());
    ClearList(children);
}

}  // namespace tsr::SceneObjects
