/*
 * Makes an optional piece of a widget from its prototype through the template pool on first
 * showing, then switches that one instance on and off until release.
 */
#include "screens/comics/instance_spawned.h"
#include "core/pools/template_pool.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(InstanceSpawned) {
    TSR_FIELD(prototype);
    TSR_FIELD(parent).OnlyWhenGiven();
}

void InstanceSpawned::SetActive(bool active) {
    if (active && !instance) {
        Transform* place = parent ? static_cast<Transform*>(parent) : prototype->GetTransform().Parent();
        instance = &TemplatePool::Instantiate(*prototype, place);
    }
    // Hiding a piece that was never shown makes no instance.
    if (instance) {
        instance->SetActive(active);
    }
}

void InstanceSpawned::Release() {
    if (instance) {
        instance->SetActive(false);
        TemplatePool::TryRelease(instance);
        instance = nullptr;
    }
}

}  // namespace tsr
