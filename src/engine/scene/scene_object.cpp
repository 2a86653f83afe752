/*
 * Creates, finds and switches scene objects, leaving the tree itself, the running of hooks and the
 * change notices to the World. The creators differ in which scene they pass for a new root and in
 * how they set the active flag. Lookups by name or tag filter a fresh list of active objects, so
 * their cost grows with the scenes.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/world.h"

namespace tsr::engine {
namespace {

std::vector<SceneObject*> ActiveObjects() {
    std::vector<SceneObject*> objects;
    // An object has exactly one transform, so searching for transforms lists each active object
    // once, in hierarchy order.
    for (const Transform* transform : FindAllInScene<Transform>()) {
        objects.push_back(&transform->Object());
    }
    return objects;
}

}  // namespace

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    World& world = World::Get();
    SceneObject& object = world.NewObject(std::move(name), parent, &world.SceneForNewRoots());
    // A new object starts with its flag off, so this is a real change and switches it on before
    // the parent hears of its new child.
    object.SetActive(true);
    world.NotifyChildrenChanged(parent);
    return object;
}

SceneObject& SceneObject::CreateInactive(std::string name, Transform* parent) {
    World& world = World::Get();
    SceneObject& object = world.NewObject(std::move(name), parent, &world.SceneForNewRoots());
    world.NotifyChildrenChanged(parent);
    return object;
}

SceneObject& SceneObject::CreatePrototype(std::string name) {
    World& world = World::Get();
    SceneObject& object = world.NewObject(std::move(name), nullptr, &world.Prototypes());
    // Set directly, because SetActive would also make the World switch and refresh the object. The
    // flag records what the prototype says of itself.
    object.activeSelf = true;
    return object;
}

SceneObject* SceneObject::Find(std::string_view path) {
    const size_t slash = path.find('/');
    for (SceneObject* object : ActiveObjects()) {
        if (object->name != path.substr(0, slash)) {
            continue;
        }
        // For "A/B/C" any active object named A may be the start, and "B/C" is looked up below it.
        // A start without such a descendant, or with an inactive one, does not end the search.
        const Transform* found =
            slash == path.npos ? &object->transform : object->transform.Find(path.substr(slash + 1));
        if (found && found->Object().activeInHierarchy) {
            return &found->Object();
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    const std::vector<SceneObject*> tagged = FindAllWithTag(tag);
    return tagged.empty() ? nullptr : tagged.front();
}

std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> objects = ActiveObjects();
    std::erase_if(objects, [&](const SceneObject* object) { return object->tag != tag; });
    return objects;
}

std::vector<SceneObject*> SceneObject::Roots() {
    return World::Get().Roots();
}

std::uint64_t SceneObject::TreeRevision() {
    return World::Get().Revision();
}

std::string SceneObject::Path() const {
    // Climbs by recursion: C under B under the root A gives "A/B/C".
    return transform.parent ? transform.parent->Object().Path() + '/' + name : name;
}

void SceneObject::SetActive(bool value) {
    // Setting the value it already has does nothing. Otherwise the flag is changed before the
    // World acts on it, so hooks that read it see the new value.
    if (std::exchange(activeSelf, value) != value) {
        World::Get().Switch(*this);
        World::Get().RefreshActive(*this);
    }
}

void SceneObject::KeepAcrossScenes() {
    World& world = World::Get();
    SceneObject& root = transform.Root().Object();
    // The scene is set on roots only, so the check and the move concern the root and take the
    // whole tree along. A dying tree, a kept one and a prototype stay where they are.
    if (!root.dying && root.scene != &world.Kept() && root.scene != &world.Prototypes()) {
        world.Move(root.transform, nullptr, &world.Kept());
        world.RefreshActive(root);
    }
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    // The reference is taken first because the next line gives the pointer away. No factory goes
    // with it, as the concrete class is not known here.
    Component& added = Deref(component);
    Attach(std::move(component), nullptr);
    return added;
}

void SceneObject::Attach(std::unique_ptr<Component> component, Factory factory) {
    World::Get().Attach(*this, std::move(component), factory);
}

}  // namespace tsr::engine
