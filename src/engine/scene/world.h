#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace tsr::engine {

// A group of root objects that is loaded and unloaded together. Its objects can be active only while it is live.
struct Scene {
    int index = -1;
    std::string name;
    bool live = false;
    std::vector<Transform*> roots;
};

// The components that get one per-frame hook, in execution order. They may join and leave while it runs; one that
// joins is first visited by the next run.
class HookList {
public:
    explicit HookList(int kind) : kind(kind) {}

    void Add(Component& component);
    void Remove(Component& component);
    void Run();

private:
    void Tidy();

    int kind;
    std::vector<Component*> entries;
    bool hasGaps = false;
    bool hasNewcomers = false;
};

// Owns every object and drives the components' hooks; for the engine's own use. Any hook may change anything, so the
// hooks are called over lists made beforehand, each call checks that it is still due, and memory is freed only by
// `FreeDestroyed`, when no hook is running.
class World {
public:
    static World& Get();

    SceneObject& NewObject(std::string name, Transform* parent, Scene* scene);
    void Attach(SceneObject& object, std::unique_ptr<Component> component, SceneObject::Factory factory);
    // Puts a transform last under a parent or, without one, among a scene's roots.
    void Move(Transform& transform, Transform* parent, Scene* scene);
    void NotifyChildrenChanged(Transform* parent);
    void NotifyParentChanged(SceneObject& object);

    // These bring the hooks in line after an object's or a component's flag has changed.
    void RefreshActive(SceneObject& object);
    void RefreshEnabled(Component& component);
    void RepeatCreation(SceneObject& object, bool andStart);

    void DestroyLater(SceneItem& item);
    void DestroyNow(SceneItem& item);
    void DestroyPending();
    void DestroyEverything();
    void FreeDestroyed();

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrame();
    void StopVisiting(Component& component, int kind);

    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    void NotifyLowMemory();
    void NotifyQuit();

    // A scene that is not live yet, and takes the new roots until `Open`.
    Scene& BeginScene(int index, std::string name, bool replaceLoaded);
    void Open(Scene& scene);
    void Unload(Scene& scene);
    Scene* FindLoaded(std::string_view name) const;
    Scene& CurrentScene() const { return *loaded.front(); }
    Scene& SceneForNewRoots() const { return building ? *building : CurrentScene(); }
    Scene& Kept() { return kept; }
    Scene& Prototypes() { return prototypes; }
    std::vector<SceneObject*> Roots() const;

    // Every change to the objects, their places and their components moves the revision on. A change of an object's
    // activation or of a component's enabling is a switch: those since the last structural change are listed, in
    // the order made, so that a view of the scenes can bring itself up to date in place rather than whole.
    std::uint64_t Revision() const { return revision; }
    std::uint64_t StructuralRevision() const { return structuralRevision; }
    const std::vector<Ref<SceneObject>>& Switched() const { return switched; }
    void ForgetSwitched() { switched.clear(); }
    void Touch();
    void Switch(SceneObject& object);

private:
    World();

    void Link(Transform& transform, Transform* parent, Scene* scene);
    void Unlink(Transform& transform);
    bool PropagateActive(SceneObject& object, std::vector<Component*>& affected);
    void RunActivationHooks(std::vector<Component*> affected);
    void Create(Component& component);
    void JoinFrameHooks(Component& component);
    void Notify(const std::vector<Component*>& components, const std::function<void(Component&)>& hook);
    std::vector<Component*> ActiveComponents(const std::vector<SceneObject*>& roots) const;

    void DestroyObject(SceneObject& object);
    void DestroyComponent(Component& component);
    void DestroyRoots(Scene& scene);
    void TearDown(Component& component);
    bool TearDown(SceneObject& object);
    void Bury(SceneObject& object);

    std::vector<std::unique_ptr<Scene>> loaded;  // The current scene comes first.
    Scene kept;
    Scene prototypes;
    Scene* building = nullptr;

    HookList hookLists[Component::kFrameHookCount];
    std::vector<Ref<Component>> awaitingStart;
    std::vector<Ref<SceneItem>> doomed;

    std::vector<std::unique_ptr<SceneObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
    std::vector<std::unique_ptr<Scene>> deadScenes;

    std::uint64_t revision = 1;
    std::uint64_t structuralRevision = 1;
    std::vector<Ref<SceneObject>> switched;
};

// Carries out the scene loads that were asked for during the frame.
void RunPendingSceneLoads();

}  // namespace tsr::engine
