#pragma once

#include "core/components/ossa_behaviour.h"

namespace tsr {

// An optional piece of a widget. It is made when it is first shown, and then only hidden until its owner is released.
struct InstanceSpawned {
    void SetActive(bool active);
    bool IsActive() const { return instance && instance->ActiveSelf(); }
    SceneObject* Get() const { return instance; }

    // Null while it has not been made.
    template <class T>
    T* As() const {
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    template <class T>
    T& Show() {
        SetActive(true);
        return Deref(As<T>());
    }

    // Hands the instance back to the pool; the next showing makes another.
    void Release();

    Ref<SceneObject> prototype;  // An inactive node, or another template.
    Ref<Transform> parent;       // Unless it is given, the prototype's.
    Ref<SceneObject> instance;
};

}  // namespace tsr
