/*
 * Counts scene objects by walking the transform tree down from each root that the world lists, so
 * the result covers nested objects too.
 */
#include "support/scene_census.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace tsr {
namespace {

// Starts at one for the transform itself: a leaf gives 1, and a root with two leaves gives 3.
int CountFrom(const Transform& transform) {
    int count = 1;
    for (const Transform* child : transform.Children()) {
        count += CountFrom(*child);
    }
    return count;
}

}  // namespace

int SceneCensus() {
    int count = 0;
    for (const SceneObject* root : engine::World::Get().Roots()) {
        count += CountFrom(root->GetTransform());
    }
    return count;
}

}  // namespace tsr
