/*
 * Keeps one table for the whole process, from the hash of an id to the component that holds it,
 * which the static lookups read. KeepReferenceWhenInactive chooses whether an id is claimed in
 * OnCreate and held until OnDestroy, or claimed in OnEnable and given up in OnDisable.
 */
#include "core/components/reference_handle.h"

#include <unordered_map>

#include "core/log/debug.h"
#include "engine/reflect/describe.h"
#include "engine/scene/name_hash.h"

namespace tsr {
namespace {

std::unordered_map<int, Ref<ReferenceHandle>>& CachedHandles() {
    static std::unordered_map<int, Ref<ReferenceHandle>> handles;
    return handles;
}

ReferenceHandle* HolderOf(int key) {
    const auto found = CachedHandles().find(key);
    return found == CachedHandles().end() ? nullptr : found->second.Get();
}

}  // namespace

TSR_TYPE(ReferenceHandle, OssaBehaviour) {
    TSR_FIELD(NameIsHandleId);
    TSR_FIELD(HandleId);
    TSR_FIELD(KeepReferenceWhenInactive);
}

ReferenceHandle* ReferenceHandle::Get(std::string_view id) {
    return HolderOf(NameHash(id));
}

SceneObject* ReferenceHandle::GetObject(std::string_view id) {
    const ReferenceHandle* handle = Get(id);
    return handle ? &handle->Object() : nullptr;
}

void ReferenceHandle::Editor_ResetStaticVariables() {
    CachedHandles().clear();
}

int ReferenceHandle::CachedHashId() {
    if (!_CachedHashId) {
        _CachedHashId = NameHash(ActiveHandleId());
    }
    return *_CachedHashId;
}

void ReferenceHandle::OnCreate() {
    if (KeepReferenceWhenInactive) {
        Register();
    }
}

void ReferenceHandle::OnEnable() {
    if (!KeepReferenceWhenInactive) {
        Register();
    }
}

void ReferenceHandle::OnDisable() {
    if (!KeepReferenceWhenInactive) {
        Unregister();
    }
}

void ReferenceHandle::OnDestroy() {
    // Needed in both modes; after an OnDisable that gave up the id, it finds nothing of its own to
    // erase.
    Unregister();
    OssaBehaviour::OnDestroy();
}

void ReferenceHandle::Register() {
    // Registering the holder again is harmless. A refused duplicate is not queued: it gets another
    // chance only when Register next runs, even if the holder leaves earlier.
    if (const ReferenceHandle* holder = HolderOf(CachedHashId()); holder && holder != this) {
        Debug::LogError("Attempting to add duplicate ReferenceHandle key: " + ActiveHandleId());
        return;
    }
    CachedHandles()[CachedHashId()] = this;
}

void ReferenceHandle::Unregister() {
    // A duplicate that was refused must not erase the entry of the component that does hold the
    // id.
    if (HolderOf(CachedHashId()) == this) {
        CachedHandles().erase(CachedHashId());
    }
}

}  // namespace tsr
