#pragma once

#include <vector>

#include "core/pools/template_pool.h"
#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"

namespace tsr::engine {
class Image;
}  // namespace tsr::engine

// Small edits of the scene's tree. What they destroy goes, last first, at the end of the frame.
namespace tsr::SceneObjects {

// The child stays where it is on screen.
void AddChild(Transform& parent, Transform& child);
// Only direct children count.
bool HasChild(const Transform& parent, const Transform* child);

void DestroyChildren(Transform& parent);
// Switches the object, or a component's object, on or off; only a change touches it, and null is passed over.
void Show(SceneObject* object, bool show);
inline void Show(const Component* component, bool show) {
    Show(component ? &component->Object() : nullptr, show);
}
void DestroyChildrenOrReturnThemToPool(Transform& parent);

// Empties the list. Scene objects and images are destroyed; any other component is released to the template pool.
template <class T>
void ClearList(std::vector<Ref<T>>& list) {
    while (!list.empty()) {
        const Ref<T> last = list.back();
        list.pop_back();
        if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Image>) {
            Destroy(last ? &last->Object() : nullptr);
        } else {
            TemplatePool::TryRelease(last);
        }
    }
}

}  // namespace tsr::SceneObjects
