/*
 * Takes objects and components through their lives: linked into a scene, created, enabled,
 * started, visited in each frame, disabled, destroyed. A change of activity first sets the flags
 * of a whole branch and then runs the hooks. Hooks may change the tree, so lists are copied or
 * walked by index, and a component's state is checked again before it is called. Destroyed things
 * lose their watches and links but keep their memory until FreeDestroyed, so pointers held further
 * up the call stack stay good.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/routines/scheduler.h"

namespace tsr::engine {
namespace {

// What a hook throws is logged and goes no further, so one component cannot stop the others or
// leave a change of state half done.
template <class Hook>
void CallHook(Component& component, const char* name, Hook hook) {
    try {
        hook();
    } catch (...) {
        Log::CurrentException(fmt::format("{}::{} of '{}'", ReadableName(typeid(component)), name, component.Name()));
    }
}

void CollectActive(const SceneObject& object, std::vector<Component*>& found) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        found.push_back(component.get());
    }
    for (const Transform* child : object.GetTransform().Children()) {
        CollectActive(child->Object(), found);
    }
}

}  // namespace

void HookList::Add(Component& component) {
    // A negative slot means not listed, so adding twice does nothing. The shift binds before the
    // &, which makes this a test of the one bit that StopVisiting sets.
    if (component.hookSlots[kind] < 0 && !(component.unusedHooks & 1 << kind)) {
        component.hookSlots[kind] = Count(entries);
        entries.push_back(&component);
        hasNewcomers = true;
    }
}

void HookList::Remove(Component& component) {
    if (const int slot = std::exchange(component.hookSlots[kind], -1); slot >= 0) {
        // Leaves a gap instead of erasing, since Run may be walking the list by index at this
        // moment.
        entries[slot] = nullptr;
        hasGaps = true;
    }
}

void HookList::Tidy() {
    if (!hasGaps && !hasNewcomers) {
        return;
    }
    std::erase(entries, nullptr);
    if (hasNewcomers) {
        StableSortBy(entries, &Component::ExecutionOrder);
    }
    for (int i = 0; i < Count(entries); ++i) {
        entries[i]->hookSlots[kind] = i;
    }
    hasGaps = hasNewcomers = false;
}

void HookList::Run() {
    // Indexed by kind, so the rows must stand in the order of Component's kinds. The same goes for
    // `hookLists`.
    static constexpr struct {
        void (Component::*method)();
        const char* name;
    } kHooks[] = {
        {&Component::FixedUpdate, "FixedUpdate"},
        {&Component::Update, "Update"},
        {&Component::LateUpdate, "LateUpdate"},
        {&Component::OnEndOfFrame, "OnEndOfFrame"},
    };
    const auto& hook = kHooks[kind];
    Tidy();
    // The count is taken once: a component that joins during the run is first called in the next
    // one. An index survives the growth of the list, as an iterator might not.
    for (size_t i = 0, count = entries.size(); i < count; ++i) {
        if (Component* component = entries[i]) {
            CallHook(*component, hook.name, [&] { (component->*hook.method)(); });
        }
    }
}

World& World::Get() {
    // Never destroyed: static objects may use it after main has returned.
    static World& world = *new World;
    return world;
}

World::World()
    : hookLists{HookList(Component::kFixedUpdate), HookList(Component::kUpdate), HookList(Component::kLateUpdate),
                HookList(Component::kEndOfFrame)} {
    loaded.push_back(std::make_unique<Scene>());
    CurrentScene().live = true;
    kept.live = true;
}

SceneObject& World::NewObject(std::string name, Transform* parent, Scene* scene) {
    if (parent && !parent->GetWatch().IsAlive()) {
        ThrowMisuse("an object cannot be put under a destroyed one");
    }
    // Held by bare pointers in the tree until Bury hands it to `deadObjects`. Its active flag is
    // not worked out here, and no hook runs.
    SceneObject& object = *new SceneObject;
    object.name = std::move(name);
    object.sceneObject = &object;
    object.transform.sceneObject = &object;
    Link(object.transform, parent, scene);
    return object;
}

void World::Attach(SceneObject& object, std::unique_ptr<Component> component, SceneObject::Factory factory) {
    if (!object.GetWatch().IsAlive()) {
        ThrowMisuse("a component cannot be added to a destroyed object");
    }
    Component& added = Deref(component);
    added.sceneObject = &object;
    added.makeAnother = factory;
    object.components.push_back(std::move(component));
    Touch();
    // On an inactive object neither call runs a hook, and RunActivationHooks makes up for them
    // later. `added` stays valid even if its OnCreate destroys it, since `deadComponents` then
    // holds it.
    Create(added);
    RefreshEnabled(added);
}

void World::Link(Transform& transform, Transform* parent, Scene* scene) {
    transform.parent = parent;
    // Only a root carries its scene; an object below finds it through Root. Siblings reads both
    // fields, so they are set first.
    transform.Object().scene = parent ? nullptr : scene;
    transform.Siblings().push_back(&transform);
    transform.Invalidate();
    Touch();
}

void World::Unlink(Transform& transform) {
    std::vector<Transform*>& siblings = transform.Siblings();
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), &transform).base() - 1);
    transform.parent = nullptr;
    transform.Object().scene = nullptr;
    Touch();
}

void World::Move(Transform& transform, Transform* parent, Scene* scene) {
    Unlink(transform);
    Link(transform, parent, scene);
}

void World::NotifyChildrenChanged(Transform* parent) {
    if (!parent || !parent->Object().activeInHierarchy) {
        return;
    }
    std::vector<Component*> components;
    for (const auto& component : parent->Object().components) {
        components.push_back(component.get());
    }
    Notify(components, &Component::OnChildrenChanged);
}

void World::NotifyParentChanged(SceneObject& object) {
    Notify(ActiveComponents({&object}), &Component::OnParentChanged);
}

// For changes that cannot be told switch by switch. After it, `switched` names the objects behind
// the revisions later than `structuralRevision`.
void World::Touch() {
    ++revision;
    structuralRevision = revision;
    switched.clear();
}

void World::Switch(SceneObject& object) {
    ++revision;
    if (!switched.empty() && switched.back() == &object) {
        return;
    }
    // Past so many, bringing a view up to date one switch at a time would cost more than building it anew.
    constexpr size_t kMostSwitches = 64;
    if (switched.size() == kMostSwitches) {
        Touch();
    } else {
        switched.emplace_back(&object);
    }
}

void World::RefreshActive(SceneObject& object) {
    std::vector<Component*> affected;
    if (PropagateActive(object, affected)) {
        Switch(object);
    }
    RunActivationHooks(std::move(affected));
}

// Sets the flags of a whole tree before any hook can see it, and lists the components: children before their parent.
// True when the object's own flag changed.
bool World::PropagateActive(SceneObject& object, std::vector<Component*>& affected) {
    const Transform* parent = object.transform.parent;
    const bool placeIsActive = parent ? parent->Object().activeInHierarchy : object.scene && object.scene->live;
    const bool active = placeIsActive && object.activeSelf && !object.dying;
    // A child's flag depends on its parent's, so while this one is unchanged nothing below needs a
    // visit. The new flag is written before the children are visited because they read it.
    if (active == object.activeInHierarchy) {
        return false;
    }
    object.activeInHierarchy = active;
    for (Transform* child : object.transform.children) {
        PropagateActive(child->Object(), affected);
    }
    for (const auto& component : object.components) {
        affected.push_back(component.get());
    }
    return true;
}

// Creates the whole list before enabling any of it, so OnEnable can rely on the others having had
// their OnCreate. Routines of inactive objects stop before the first of these hooks. Create and
// RefreshEnabled look at the current state, so a hook that switches the object back is respected.
void World::RunActivationHooks(std::vector<Component*> affected) {
    StableSortBy(affected, &Component::ExecutionOrder);
    for (Component* component : affected) {
        if (!component->Object().activeInHierarchy) {
            component->StopAllRoutines();
        }
    }
    for (Component* component : affected) {
        Create(*component);
    }
    for (Component* component : affected) {
        RefreshEnabled(*component);
    }
}

void World::Create(Component& component) {
    if (component.stage != Component::Stage::New || component.dying || !component.Object().activeInHierarchy) {
        return;
    }
    // Set before the hook so that a nested call does not run it again. A hook that throws still
    // counts as done.
    component.stage = Component::Stage::Creating;
    CallHook(component, "OnCreate", [&] { component.OnCreate(); });
    component.stage = Component::Stage::Created;
}

void World::RefreshEnabled(Component& component) {
    const bool live = component.IsActiveAndEnabled() && component.stage >= Component::Stage::Created;
    if (live == component.live) {
        return;
    }
    component.live = live;
    if (!live) {
        for (HookList& list : hookLists) {
            list.Remove(component);
        }
        CallHook(component, "OnDisable", [&] { component.OnDisable(); });
        return;
    }
    if (component.stage == Component::Stage::Started) {
        JoinFrameHooks(component);
    } else {
        // A component switched off and on before its start is queued twice; RunStarts skips the
        // second entry, finding it Started already.
        awaitingStart.emplace_back(&component);
    }
    CallHook(component, "OnEnable", [&] { component.OnEnable(); });
}

void World::RepeatCreation(SceneObject& object, bool andStart) {
    const std::vector<Component*> components = ActiveComponents({&object});
    for (Component* component : components) {
        if (!component->dying) {
            CallHook(*component, "OnCreate", [&] { component->OnCreate(); });
        }
    }
    for (Component* component : components) {
        if (andStart && !component->dying && component->stage == Component::Stage::Started) {
            CallHook(*component, "OnStart", [&] { component->OnStart(); });
        }
    }
}

void World::JoinFrameHooks(Component& component) {
    for (HookList& list : hookLists) {
        list.Add(component);
    }
}

void World::StopVisiting(Component& component, int kind) {
    component.unusedHooks |= 1 << kind;
    hookLists[kind].Remove(component);
}

void World::RunStarts() {
    // OnStart may enable more components; these are queued for a further round in the same call.
    while (!awaitingStart.empty()) {
        std::vector<Ref<Component>> batch = std::exchange(awaitingStart, {});
        std::erase(batch, nullptr);
        StableSortBy(batch, [](const Ref<Component>& component) { return component->ExecutionOrder(); });
        for (Component* component : batch) {
            // Checked for each one because an earlier OnStart may have destroyed or disabled it. A
            // disabled one keeps the stage Created and is queued again when it is enabled.
            if (component && component->live && component->stage == Component::Stage::Created) {
                component->stage = Component::Stage::Started;
                JoinFrameHooks(*component);
                CallHook(*component, "OnStart", [&] { component->OnStart(); });
            }
        }
    }
}

void World::RunFixedUpdate() {
    RunStarts();
    hookLists[Component::kFixedUpdate].Run();
}

void World::RunUpdate() {
    RunStarts();
    hookLists[Component::kUpdate].Run();
}

void World::RunLateUpdate() {
    RunStarts();
    hookLists[Component::kLateUpdate].Run();
}

// Starts nothing: a component still awaiting its start after LateUpdate gets no OnEndOfFrame in
// this round.
void World::RunEndOfFrame() {
    hookLists[Component::kEndOfFrame].Run();
}

std::vector<Component*> World::ActiveComponents(const std::vector<SceneObject*>& roots) const {
    std::vector<Component*> found;
    for (const SceneObject* root : roots) {
        CollectActive(*root, found);
    }
    // Ties keep the order of the walk: parents before children, in the order of the roots.
    StableSortBy(found, &Component::ExecutionOrder);
    return found;
}

void World::Notify(const std::vector<Component*>& components, const std::function<void(Component&)>& hook) {
    for (Component* component : components) {
        if (component->IsCreated() && !component->dying && component->Object().activeInHierarchy) {
            CallHook(*component, "notification", [&] { hook(*component); });
        }
    }
}

void World::NotifyFocus(bool focused) {
    Notify(ActiveComponents(Roots()), [&](Component& component) { component.OnFocus(focused); });
}

void World::NotifyPause(bool paused) {
    Notify(ActiveComponents(Roots()), [&](Component& component) { component.OnPause(paused); });
}

void World::NotifyLowMemory() {
    Notify(ActiveComponents(Roots()), &Component::OnLowMemory);
}

void World::NotifyQuit() {
    Notify(ActiveComponents(Roots()), &Component::OnQuit);
}

void World::DestroyLater(SceneItem& item) {
    doomed.emplace_back(&item);
}

void World::DestroyPending() {
    // OnDestroy may doom more, so this goes round until the list stays empty. An entry whose item
    // has gone meanwhile reads as null.
    while (!doomed.empty()) {
        for (SceneItem* item : std::exchange(doomed, {})) {
            if (item) {
                DestroyNow(*item);
            }
        }
    }
}

void World::DestroyNow(SceneItem& item) {
    SceneObject& object = item.Object();
    if (&item == &object || &item == &object.transform) {
        DestroyObject(object);
    } else {
        DestroyComponent(static_cast<Component&>(item));
    }
}

void World::DestroyComponent(Component& component) {
    if (component.dying) {
        return;
    }
    TearDown(component);
    // Comes after the hooks, so that watches on the component are still alive in OnDestroy. Its
    // place is looked up only now because a hook may have changed the list.
    component.Expire();
    auto& components = component.Object().components;
    const auto place = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    deadComponents.push_back(std::move(*place));
    components.erase(place);
    Touch();
}

void World::DestroyObject(SceneObject& object) {
    if (object.dying) {
        return;
    }
    object.dying = true;
    // With `dying` set, the flag turns false for the whole branch, so OnDisable reaches it before
    // the first OnDestroy. SetParent ignores a dying object, which therefore stays in its place
    // until Bury.
    RefreshActive(object);
    // A hook may rescue a child by moving it away, or put new things in.
    while (TearDown(object)) {
    }
    Transform* parent = object.transform.parent;
    Bury(object);
    NotifyChildrenChanged(parent);
}

void World::TearDown(Component& component) {
    component.dying = true;
    component.StopAllRoutines();
    RefreshEnabled(component);
    if (component.IsCreated()) {
        CallHook(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
}

// Parents first, so that their hooks find their children whole. True when there was a component left to do.
bool World::TearDown(SceneObject& object) {
    object.dying = true;
    bool foundAny = false;
    // By index, as a hook may add components. If one is erased instead and its neighbour is
    // skipped, the next round in DestroyObject catches it.
    for (size_t i = 0; i < object.components.size(); ++i) {
        if (Component& component = *object.components[i]; !component.dying) {
            TearDown(component);
            foundAny = true;
        }
    }
    for (Transform* child : std::vector(object.transform.children)) {
        if (child->parent == &object.transform) {
            foundAny |= TearDown(child->Object());
        }
    }
    return foundAny;
}

// Takes a branch apart from the bottom. Each child's Unlink shortens the list, which ends the
// loop. Watches expire first, then the memory passes to `deadObjects`.
void World::Bury(SceneObject& object) {
    if (!object.GetWatch().IsAlive()) {
        return;
    }
    while (!object.transform.children.empty()) {
        Bury(object.transform.children.back()->Object());
    }
    for (const auto& component : object.components) {
        component->Expire();
    }
    object.transform.Expire();
    object.Expire();
    Unlink(object.transform);
    deadObjects.emplace_back(&object);
}

void World::FreeDestroyed() {
    // Destructors are game code too, and may destroy more.
    while (!deadComponents.empty() || !deadObjects.empty()) {
        // The batch is freed at the closing brace, after DropOrphans, the components before the
        // objects. What destructors add to the lists is taken by the next round.
        const auto objects = std::exchange(deadObjects, {});
        const auto components = std::exchange(deadComponents, {});
        Scheduler::DropOrphans();
    }
    deadScenes.clear();
}

void World::DestroyRoots(Scene& scene) {
    const auto isLiving = [](const Transform* root) { return !root->Object().dying; };
    // A root that is dying already is being destroyed further up the call stack; waiting for it
    // here would keep this going for ever.
    while (std::ranges::any_of(scene.roots, isLiving)) {
        for (Transform* root : std::vector(scene.roots)) {
            if (root->Object().scene == &scene) {
                DestroyObject(root->Object());
            }
        }
    }
}

void World::DestroyEverything() {
    // From here on nothing becomes active, so a hook that makes an object cannot keep this going.
    Scene& last = BeginScene(-1, "", true);
    kept.live = false;
    // The prototypes stay: they are content, which lives as long as the process.
    while (!kept.roots.empty() || !last.roots.empty()) {
        // Hooks in one scene may make roots in the other, so both are emptied until neither has
        // one left.
        DestroyRoots(kept);
        DestroyRoots(last);
    }
    kept.live = true;
    Open(last);
    doomed.clear();
    awaitingStart.clear();
}

Scene& World::BeginScene(int index, std::string name, bool replaceLoaded) {
    auto scene = std::make_unique<Scene>(index, std::move(name), false, std::vector<Transform*>());
    Scene& begun = *scene;
    building = &begun;
    // Stands in the list before the old scenes go, so `loaded` is never empty while their hooks
    // run. The old ones are then taken from the back until only the new one is left. It is not
    // live yet, so what is built in it stays inactive until Open.
    loaded.insert(replaceLoaded ? loaded.begin() : loaded.end(), std::move(scene));
    while (replaceLoaded && loaded.size() > 1) {
        Unload(*loaded.back());
    }
    return begun;
}

void World::Open(Scene& scene) {
    building = nullptr;
    scene.live = true;
    // One list for all roots: the flags of the whole scene are set before the first hook, and
    // execution order holds across the scene.
    std::vector<Component*> affected;
    for (Transform* root : scene.roots) {
        PropagateActive(root->Object(), affected);
    }
    Touch();
    RunActivationHooks(std::move(affected));
}

void World::Unload(Scene& scene) {
    DestroyRoots(scene);
    const auto place = std::ranges::find(loaded, &scene, &std::unique_ptr<Scene>::get);
    // A hook may have unloaded the scene already. Otherwise it moves to `deadScenes`, so that
    // references to it last until FreeDestroyed.
    if (place != loaded.end()) {
        deadScenes.push_back(std::move(*place));
        loaded.erase(place);
    }
}

Scene* World::FindLoaded(std::string_view name) const {
    const auto place = std::ranges::find_if(loaded, [&](const auto& scene) { return scene->name == name; });
    return place == loaded.end() ? nullptr : place->get();
}

std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> roots;
    const auto addRootsOf = [&](const Scene& scene) {
        for (const Transform* root : scene.roots) {
            roots.push_back(&root->Object());
        }
    };
    for (const auto& scene : loaded) {
        addRootsOf(*scene);
    }
    addRootsOf(kept);
    return roots;
}

}  // namespace tsr::engine
