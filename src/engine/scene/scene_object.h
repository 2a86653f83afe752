#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace tsr::engine {

struct Scene;

// A named node of the scene: a transform and its components. The scene owns it; hold it by `Ref`.
class SceneObject final : public SceneItem {
public:
    // An active object under `parent`, or at the top of the current scene.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);
    // The same, inactive: add components and set their fields, then activate it to run the creation hooks.
    static SceneObject& CreateInactive(std::string name, Transform* parent = nullptr);
    // The root of a tree that only serves to be copied. It is in no scene, so it runs no hook, no search finds it and
    // no scene load destroys it, whatever its own active flag says.
    static SceneObject& CreatePrototype(std::string name);

    // The first active object with that name (or path from such an object), or with that tag.
    static SceneObject* Find(std::string_view path);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
    // The top objects of the loaded scenes, in order.
    static std::vector<SceneObject*> Roots();
    // Changes whenever an object or component is added, destroyed, moved in the tree, switched on or switched off, so
    // that a list made by walking the tree can be kept until then.
    static std::uint64_t TreeRevision();

    ~SceneObject();

    void SetName(std::string value) { name = std::move(value); }
    // The names from the root down, joined by slashes.
    std::string Path() const;
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    // A number by which the game can group objects. It has no effect on drawing or input.
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Runs the hooks of everything that it switches on or off before it returns.
    void SetActive(bool value);

    // Makes the whole tree that this object is in outlive scene loads.
    void KeepAcrossScenes();

    // On an active object the new component is created and enabled at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        Factory factory = nullptr;
        if constexpr (std::is_default_constructible_v<T>) {
            factory = []() -> std::unique_ptr<Component> { return std::unique_ptr<Component>(new T()); };
        }
        T* component = new T(std::forward<Args>(args)...);
        Attach(std::unique_ptr<Component>(component), factory);
        return *component;
    }
    template <class T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }
    // For a component made from its type table.
    Component& AddComponent(std::unique_ptr<Component> component);

    // In the order they were added, without the transform.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    Transform& GetTransform() const { return transform; }

private:
    friend class CopyMap;
    friend class SceneItem;
    friend class Transform;
    friend class World;

    using Factory = std::unique_ptr<Component> (*)();

    SceneObject() = default;
    void Attach(std::unique_ptr<Component> component, Factory factory);

    std::string name;
    std::string tag;
    int layer = 0;
    mutable Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    Scene* scene = nullptr;  // Set on roots only.
    bool activeSelf = false;
    bool activeInHierarchy = false;
    bool dying = false;
};

// A deep copy under `parent`, or at the top of the current scene. Names are kept, every member in a component's type
// table is copied, and references to things inside the original lead to their copies. The hooks run last.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr, Keep keep = Keep::Local);

namespace detail {
Component& InstantiateComponent(const Component& original, Transform* parent, Keep keep);
}  // namespace detail

// Copies the component's whole object and answers the component's copy.
template <std::derived_from<Component> T>
T& Instantiate(const T& original, Transform* parent = nullptr, Keep keep = Keep::Local) {
    return static_cast<T&>(detail::InstantiateComponent(original, parent, keep));
}

}  // namespace tsr::engine
