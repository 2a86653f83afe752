#pragma once

#include <concepts>

#include "core/pools/released_to_pool_handler.h"
#include "engine/scene/scene_object.h"

// Makes instances of templates, and parks those that are handed back for the next `Spawn`:
//
//     RosterItem& item = TemplatePool::Spawn(*itemTemplate, list);
//     TemplatePool::TryRelease(&item);
//
// With no parent and no activation, an instance waits under the pool's own inactive holder.
namespace tsr::TemplatePool {

// The inactive holder of whatever is parked.
Transform* InactivePoolParent();

// Always a new instance. Unless activated, it is as active as its template.
SceneObject& Instantiate(const SceneObject& prototype, Transform* parent, bool worldPositionStays = false,
                         bool activate = true);
// The instance that has been parked longest, or else a new one. A reused one keeps its place and size on screen,
// whatever `worldPositionStays` says.
SceneObject& Spawn(const SceneObject& prototype, Transform* parent, bool worldPositionStays = false,
                   bool activate = true);

template <std::derived_from<Component> T>
T& Instantiate(const T& prototype, Transform* parent, bool worldPositionStays = false, bool activate = true) {
    return Deref(Instantiate(prototype.Object(), parent, worldPositionStays, activate).template GetComponent<T>());
}
template <std::derived_from<Component> T>
T& Spawn(const T& prototype, Transform* parent, bool worldPositionStays = false, bool activate = true) {
    return Deref(Spawn(prototype.Object(), parent, worldPositionStays, activate).template GetComponent<T>());
}

// Tells the active `IReleasedToPoolHandler`s in the object, then parks it if its template has ever been spawned, and
// destroys it otherwise. Null, or an instance that is parked already, is left alone. Always true.
bool TryRelease(const SceneItem* instance);

}  // namespace tsr::TemplatePool
