#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"

namespace tsr::engine {

// One deep copy: which object or component became which.
class CopyMap {
public:
    // Copies the tree and runs its hooks. If copying fails, nothing of it is left.
    CopyMap(const SceneObject& original, Transform* parent, Keep keep);

    // The copy of something inside the original tree; anything else, null too, stays itself.
    template <std::derived_from<SceneItem> T>
    T* CopyOf(const T* item) const {
        return static_cast<T*>(Find(item));
    }

private:
    SceneItem* Find(const SceneItem* item) const;
    SceneObject& CopyTree(const SceneObject& original, Transform* parent);
    void CopyComponents();
    void CopyMembers() const;

    std::unordered_map<const void*, SceneItem*> copies;  // By the address of the whole original.
    std::vector<std::pair<const SceneObject*, SceneObject*>> objects;
    std::vector<std::pair<const Component*, Component*>> components;
};

}  // namespace tsr::engine
