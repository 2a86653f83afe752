#pragma once

#include "engine/scene/component.h"

namespace tsr {

// Something that sets itself up when it is first asked for.
class ILazyLoad {
public:
    virtual void LazyLoad() = 0;

protected:
    ~ILazyLoad() = default;
};

// The base of a manager T of which the process has one. It needs no type table of its own:
//
//     class QuestManager : public SingletonBehaviour<QuestManager> {
//         void OnCreate() override { _inst = this; }  // Optional: `Inst` would find it.
//     };
//     TSR_TYPE(QuestManager, Component) { ... }
template <class T>
class SingletonBehaviour : public Component, public ILazyLoad {
public:
    // The stored instance, or else any active one in the scenes. Tests false when there is none.
    static Ref<T> Inst() {
        if (!_inst) {
            _inst = FindInScene<T>();
            if (ILazyLoad* found = _inst.Get()) {
                found->LazyLoad();
            }
        }
        return _inst;
    }
    // Never searches.
    static bool InstExists() { return _inst != nullptr; }

    // Runs when `Inst` finds this object; not for one that stored itself.
    void LazyLoad() override {}

    SceneObject& CachedSceneObject() const { return Object(); }
    Transform& CachedTransform() const { return GetTransform(); }
    Transform& CachedRectTransform() const { return GetTransform(); }

protected:
    static inline constinit Ref<T> _inst;
};

}  // namespace tsr
