/*
 * Makes objects and components for callers that ask for a copy, taking no more than a name from
 * the original.
 */
#include "engine/scene/scene_object.h"
#include "unbuilt/unbuilt.h"

namespace tsr::engine {

SceneObject& Instantiate(const SceneObject& original, Transform* parent, Keep) {
    TSR_UNBUILT();
    return SceneObject::Create(original.Name(), parent);
}

// Returns the original itself, so a write through the result changes the original.
Component& detail::InstantiateComponent(const Component& original, Transform*, Keep) {
    TSR_UNBUILT();
    return const_cast<Component&>(original);
}

}  // namespace tsr::engine
