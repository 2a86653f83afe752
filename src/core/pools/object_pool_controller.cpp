/*
 * Reuses copies of templates that carry a `PoolableObject`, with one `ObjectPool` for each
 * template. A request takes an idle copy, then a new one while there is room, and falls back to an
 * unpooled copy. A release deactivates a pooled copy and moves it under a shared parent. The usage
 * count goes up with each reuse, which lets a `PoolableReferenceBase` notice that its copy now
 * serves someone else.
 */
#include "core/pools/object_pool_controller.h"

#include <unordered_map>
#include <vector>

#include "core/log/debug.h"
#include "engine/reflect/describe.h"
#include "engine/scene/messages.h"

namespace tsr {

TSR_TYPE(PoolableObject, Component) {
    TSR_FIELD(maxPoolSize);
    TSR_FIELD(doNotDestroyOnLoad);
    TSR_FIELD(sendLifecycleMessages);
}

// The live copies of one template.
class ObjectPool {
public:
    // Pools are keyed by the template's instance id and made on first request. Growth of an
    // unordered_map does not move its elements, so the `_myPool` pointers held by copies stay
    // valid.
    static ObjectPool& Of(const PoolableObject& prototype) {
        static std::unordered_map<int, ObjectPool> pools;
        return pools[prototype.InstanceId()];
    }

    // Null when every copy is in use and no more may be made.
    SceneObject* GetPooledInstance(const PoolableObject& prototype) {
        // Copies destroyed elsewhere read as null. Dropping them first frees their places under
        // the limit.
        std::erase(copies, nullptr);
        for (PoolableObject* copy : copies) {
            if (copy->_isAvailableForPooling) {
                return &Reuse(*copy, prototype);
            }
        }
        return Count(copies) < prototype.maxPoolSize ? &NewPooledInstance(prototype) : nullptr;
    }

    // False for a copy that no pool made.
    static bool TakeBack(PoolableObject& copy) {
        // The exchange makes a second release do nothing. It still counts as taken back, so
        // `Release` does not destroy a copy that is already idle.
        if (copy._myPool && !std::exchange(copy._isAvailableForPooling, true)) {
            copy.Object().SetActive(false);
            copy.Object().SetName("pooled:" + copy._myPool->templateName);
            copy.GetTransform().SetParent(&PoolParent(), Keep::Local);
        }
        return copy._myPool != nullptr;
    }

private:
    static Transform& PoolParent() {
        static Ref<SceneObject> parent;
        if (!parent) {
            parent = &SceneObject::Create("ObjectPool");
            parent->KeepAcrossScenes();
        }
        return parent->GetTransform();
    }

    static SceneObject& Reuse(PoolableObject& copy, const PoolableObject& prototype) {
        SceneObject& object = copy.Object();
        object.GetTransform().SetParent(nullptr, Keep::Local);
        if (copy.doNotDestroyOnLoad) {
            object.KeepAcrossScenes();
        }
        object.GetTransform().SetPosition(prototype.GetTransform().Position());
        object.GetTransform().SetRotation(prototype.GetTransform().Rotation());
        object.GetTransform().SetLocalScale(prototype.GetTransform().LocalScale());
        // References taken during an earlier use hold the old count and so read as null from here
        // on.
        ++copy._usageCount;
        copy._isAvailableForPooling = false;
        // Read before activation, because only a copy that had already been created by then gets
        // its creation repeated.
        const bool wasCreated = copy.IsCreated();
        object.SetActive(true);
        if (copy.sendLifecycleMessages && wasCreated) {
            RepeatCreation(object, copy._wasStartCalledByEngine);
        }
        object.SetName(prototype.Name());
        return object;
    }

    SceneObject& NewPooledInstance(const PoolableObject& prototype) {
        static int globalSerialNumber = 0;
        PoolableObject& copy = Instantiate(prototype);
        copy._myPool = this;
        copy._serialNumber = ++globalSerialNumber;
        // Counting starts at 1, which leaves 0 for copies outside any pool.
        copy._usageCount = 1;
        if (copy.doNotDestroyOnLoad) {
            copy.Object().KeepAcrossScenes();
        }
        templateName = prototype.Name();
        copies.emplace_back(&copy);
        return copy.Object();
    }

    std::string templateName;
    std::vector<Ref<PoolableObject>> copies;
};

SceneObject& ObjectPoolController::Instantiate(const SceneObject& prototype) {
    const PoolableObject* marker = prototype.GetComponent<PoolableObject>();
    SceneObject* pooled = marker ? ObjectPool::Of(*marker).GetPooledInstance(*marker) : nullptr;
    // An unpooled copy has no `_myPool`, so `Release` will destroy it.
    return pooled ? *pooled : engine::Instantiate(prototype);
}

void ObjectPoolController::Release(SceneObject& copy) {
    if (PoolableObject* marker = copy.GetComponent<PoolableObject>(); !marker || !ObjectPool::TakeBack(*marker)) {
        Destroy(&copy);
    }
}

void PoolableReferenceBase::Set(Component* component, bool allowNonePoolable) {
    Reset();
    if (!component) {
        return;
    }
    _objComponent = component;
    _pooledObj = component->GetComponent<PoolableObject>();
    if (_pooledObj) {
        _initialUsageCount = _pooledObj->UsageCount();
    } else if (!allowNonePoolable) {
        // Only an error is logged: the component stays referenced, but without the check for
        // reuse.
        Debug::LogError("Object for PoolableReference must be poolable");
    }
}

Component* PoolableReferenceBase::Get() {
    // Both tests are needed. With a count of 3 at `Set`, a released copy is caught by its idle
    // flag; once reused it is no longer idle, but its count is 4.
    if (_pooledObj && (_pooledObj->UsageCount() != _initialUsageCount || _pooledObj->IsAvailableForPooling())) {
        Reset();
    }
    return _objComponent;
}

}  // namespace tsr
