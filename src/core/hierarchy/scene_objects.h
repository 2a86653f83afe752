#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"

// Small edits of the scene's tree. What they destroy goes, last first, at the end of the frame.
namespace tsr::SceneObjects {

// The child stays where it is on screen.
void AddChild(Transform& parent, Transform& child);
// Only direct children count.
bool HasChild(const Transform& parent, const Transform* child);

void DestroyChildren(Transform& parent);

// Destroys the object of each entry, which is an object or a component, and empties the list.
template <class T>
void ClearList(std::vector<Ref<T>>& list) {
    for (; !list.empty(); list.pop_back()) {
        if (list.back()) {
            Destroy(&list.back()->Object());
        }
    }
}

}  // namespace tsr::SceneObjects
