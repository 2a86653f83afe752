#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/components/ossa_behaviour.h"

namespace tsr {

// Lets any code find an object by an id, for as long as this component is enabled. The first to claim an id holds it.
class ReferenceHandle : public OssaBehaviour {
public:
    bool NameIsHandleId = true;
    std::string HandleId;
    // Holds the id from creation to destruction instead.
    bool KeepReferenceWhenInactive = false;

    // Each gives null when no handle has the id.
    static ReferenceHandle* Get(std::string_view id);
    template <class T>
    static T* Get(std::string_view id) {
        return dynamic_cast<T*>(Get(id));
    }
    static SceneObject* GetObject(std::string_view id);
    using OssaBehaviour::GetComponent;
    template <class T>
    static T* GetComponent(std::string_view id) {
        const SceneObject* object = GetObject(id);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static void Editor_ResetStaticVariables();

    const std::string& ActiveHandleId() const { return NameIsHandleId ? Name() : HandleId; }
    // Fixed at first use, so a later rename does not change the id.
    int CachedHashId();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();

    std::optional<int> _CachedHashId;
};

}  // namespace tsr
