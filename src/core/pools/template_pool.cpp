/*
 * Keeps a queue of parked instances for each template that has been spawned. `Spawn` takes the
 * oldest parked instance or makes a new one, and `TryRelease` notifies the handlers, deactivates
 * the instance and queues it again. A `TemplatePoolRef` on the instance links it to its template
 * and records whether it has been released.
 */
#include "core/pools/template_pool.h"

#include <deque>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace tsr::TemplatePool {
namespace {

// Marks an instance with the template that it came from. A copy of the instance does not inherit that.
struct TemplatePoolRef : Component {
    Ref<const SceneObject> prototype;
    bool isReleased = false;
};

using Parked = std::deque<Ref<TemplatePoolRef>>;  // Oldest first.

// An entry means that the template has been spawned, even when its queue is empty. `TryRelease`
// relies on this to choose between parking and destroying.
std::unordered_map<Ref<const SceneObject>, Parked>& Pooled() {
    static std::unordered_map<Ref<const SceneObject>, Parked> pooled;
    return pooled;
}

Transform* ParentOrHolder(Transform* parent, bool activate) {
    return parent || activate ? parent : InactivePoolParent();
}

// The loop's pop also removes the marker that is returned, and markers of destroyed instances are
// dropped on the way. A queue of a dead marker, A and B gives A and leaves B.
TemplatePoolRef* TakeOldest(Parked& parked) {
    TemplatePoolRef* oldest = nullptr;
    for (; !oldest && !parked.empty(); parked.pop_front()) {
        oldest = parked.front();
    }
    return oldest;
}

void NotifyReleased(const SceneObject& object) {
    const std::vector<IReleasedToPoolHandler*> found = object.GetComponentsInChildren<IReleasedToPoolHandler>();
    // The handlers are held as Refs because one of them may destroy another before its turn; that
    // one then reads as null and is skipped.
    for (IReleasedToPoolHandler* handler : std::vector<Ref<IReleasedToPoolHandler>>(found.begin(), found.end())) {
        if (handler) {
            Guarded("OnReleasedToPool", [handler] { handler->OnReleasedToPool(); });
        }
    }
}

// A template that is gone, with the screen that held it, will not be spawned again: its parked instances go too.
void ForgetDestroyedTemplates() {
    std::erase_if(Pooled(), [](auto& entry) {
        auto& [prototype, parked] = entry;
        if (prototype) {
            return false;
        }
        for (const Ref<TemplatePoolRef>& marker : parked) {
            if (marker) {
                Destroy(&marker->Object());
            }
        }
        return true;
    });
}

}  // namespace

Transform* InactivePoolParent() {
    static Ref<Transform> holder;
    if (!holder) {
        holder = &SceneObject::CreateInactive("TemplatePool").GetTransform();
        holder->Object().KeepAcrossScenes();
    }
    return holder;
}

SceneObject& Instantiate(const SceneObject& prototype, Transform* parent, bool worldPositionStays, bool activate) {
    SceneObject& instance = engine::Instantiate(prototype, ParentOrHolder(parent, activate),
                                                worldPositionStays ? Keep::World : Keep::Local);
    // Set ahead of the activation below, so that code run by it can already release the instance
    // to the right template.
    instance.GetOrAddComponent<TemplatePoolRef>().prototype = &prototype;
    if (activate) {
        instance.SetActive(true);
    }
    return instance;
}

SceneObject& Spawn(const SceneObject& prototype, Transform* parent, bool worldPositionStays, bool activate) {
    const auto [entry, isNewTemplate] = Pooled().try_emplace(&prototype);
    TemplatePoolRef* marker = TakeOldest(entry->second);
    // The sweep runs only when a template is new to the pool. It cannot remove the entry just
    // added, whose template is alive.
    if (isNewTemplate) {
        ForgetDestroyedTemplates();
    }
    if (!marker) {
        return Instantiate(prototype, parent, worldPositionStays, activate);
    }
    // Cleared before activation; otherwise a release made during it would be taken for a repeated
    // one and ignored.
    marker->isReleased = false;
    SceneObject& instance = marker->Object();
    if (activate) {
        instance.SetActive(true);
    }
    instance.GetTransform().SetParent(ParentOrHolder(parent, activate), Keep::World);
    return instance;
}

bool TryRelease(const SceneItem* instance) {
    if (!instance) {
        return true;
    }
    const Ref<SceneObject> object = &instance->Object();
    const Ref<TemplatePoolRef> marker = object->GetComponent<TemplatePoolRef>();
    // Marked as released before the handlers run, so a handler that releases the same instance
    // again returns here instead of recursing.
    if (marker && std::exchange(marker->isReleased, true)) {
        return true;
    }
    NotifyReleased(*object);
    // The marker is tested again because a handler may have destroyed it. An instance from
    // `Instantiate` is also destroyed here if its template was never spawned.
    if (!marker || !marker->prototype || !Pooled().contains(marker->prototype) || Engine::IsQuitting()) {
        Destroy(object);
        return true;
    }
    // Its OnDisable hooks may spawn: it is on offer only once it is out of the way.
    object->SetActive(false);
    // Deactivation can run code that destroys the instance, so the marker is checked once more
    // before it is queued.
    if (marker) {
        object->GetTransform().SetParent(InactivePoolParent(), Keep::World);
        Pooled()[marker->prototype].push_back(marker);
    }
    return true;
}

}  // namespace tsr::TemplatePool
