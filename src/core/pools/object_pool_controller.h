#pragma once

#include "engine/scene/scene_object.h"

namespace tsr {

class ObjectPool;

// Marks a template whose copies `ObjectPoolController` keeps, up to a limit.
class PoolableObject : public Component {
public:
    int maxPoolSize = 10;
    bool doNotDestroyOnLoad = false;
    // A reused copy runs OnCreate and OnStart again.
    bool sendLifecycleMessages = true;

    bool IsAvailableForPooling() const { return _isAvailableForPooling; }
    // Both are 0 on a copy that no pool made.
    int SerialNumber() const { return _serialNumber; }
    int UsageCount() const { return _usageCount; }

private:
    friend class ObjectPool;

    void OnStart() override { _wasStartCalledByEngine = true; }

    bool _isAvailableForPooling = false;
    bool _wasStartCalledByEngine = false;
    ObjectPool* _myPool = nullptr;
    int _serialNumber = 0;
    int _usageCount = 0;
};

// One limited pool for each template that has a `PoolableObject`. Widgets use `TemplatePool` instead.
namespace ObjectPoolController {

// An idle copy, or a new pooled one, or a plain one when the template has no pool or its pool is full.
SceneObject& Instantiate(const SceneObject& prototype);
// Puts a pooled copy back to idle, and destroys any other.
void Release(SceneObject& copy);

}  // namespace ObjectPoolController

// The part of `PoolableReference` that is the same for every type.
class PoolableReferenceBase {
public:
    void Reset() { *this = {}; }

protected:
    void Set(Component* component, bool allowNonePoolable);
    Component* Get();

private:
    Ref<PoolableObject> _pooledObj;
    int _initialUsageCount = 0;
    Ref<Component> _objComponent;
};

// A reference to a component of a pooled copy. It reads as null once the copy has gone back to its pool.
template <class T>
class PoolableReference : public PoolableReferenceBase {
public:
    PoolableReference() = default;
    explicit PoolableReference(T* component) { Set(component); }

    void Set(T* component, bool allowNonePoolable = false) { PoolableReferenceBase::Set(component, allowNonePoolable); }
    T* Get() { return static_cast<T*>(PoolableReferenceBase::Get()); }
};

}  // namespace tsr
