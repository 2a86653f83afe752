#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {

// Whether a search also looks at objects that are not active in the hierarchy.
enum class Inactive { Skip, Include };

namespace detail {

// Where a search looks, and for what: `cast` answers the wanted view of a component, or null.
struct ComponentQuery {
    enum class Scope { Object, Children, Parents, Scenes };

    Scope scope;
    Inactive inactive;
    void* (*cast)(Component*);
};

// Where a cast from a component lands depends only on the component's class and on which of its parts the pointer
// is, so each target keeps the answers for the last few that it met: a library cast climbs the whole hierarchy.
// `Base` is always Component, named so that the class need only be known where a cast is made.
template <class T, class Base = Component>
void* CastComponent(Base* component) {
    using Target = std::remove_const_t<T>;
    if (!component) {
        return nullptr;
    }
    struct Answer {
        const std::type_info* type = nullptr;
        std::ptrdiff_t from = 0;  // Where the component's part lies in the whole object.
        std::ptrdiff_t to = 0;    // Where the target's part does.
        bool found = false;
    };
    static thread_local std::array<Answer, 8> answers;
    const std::type_info& type = typeid(*component);
    char* const whole = static_cast<char*>(dynamic_cast<void*>(component));
    const std::ptrdiff_t from = reinterpret_cast<char*>(component) - whole;
    Answer& answer = answers[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % answers.size()];
    if (answer.type != &type || answer.from != from) {
        Target* cast = dynamic_cast<Target*>(component);
        answer = {&type, from, cast ? reinterpret_cast<char*>(cast) - whole : 0, cast != nullptr};
    }
    return answer.found ? static_cast<void*>(whole + answer.to) : nullptr;
}

void* FindFirst(SceneObject* from, const ComponentQuery& query);
std::vector<void*> FindEvery(SceneObject* from, const ComponentQuery& query);

// The latest answer of one search of the scenes, which stands until the tree changes. A battle with no screen asks
// for its absent managers thousands of times, and each search walks every object of every scene.
struct SceneAnswer {
    // The tree's revisions start at 1, so a new answer is never taken as current.
    std::uint64_t revision = 0;
    // What was found, to notice its death, and the view of it that was asked for; both empty for nothing found.
    Ref<Component> component;
    void* found = nullptr;
};

// A scene search that reuses `answer` while it is current, and otherwise searches and stores the new one.
void* FindInScenes(const ComponentQuery& query, SceneAnswer& answer);

template <class T>
T* First(SceneObject* from, ComponentQuery::Scope scope, Inactive inactive) {
    return static_cast<T*>(FindFirst(from, {scope, inactive, &CastComponent<T>}));
}

template <class T>
std::vector<T*> Every(SceneObject* from, ComponentQuery::Scope scope, Inactive inactive) {
    std::vector<T*> typed;
    for (void* found : FindEvery(from, {scope, inactive, &CastComponent<T>})) {
        typed.push_back(static_cast<T*>(found));
    }
    return typed;
}

}  // namespace detail

// What a scene object and its components have in common: either one leads to the object, its transform and the
// components around it. In the searches T is a component class or an interface. They start with the object itself,
// active or not, and answer in hierarchy order (depth first; upward for parents).
class SceneItem : public Trackable {
    using Scope = detail::ComponentQuery::Scope;

public:
    SceneItem(const SceneItem&) = delete;
    SceneItem& operator=(const SceneItem&) = delete;

    SceneObject& Object() const { return Deref(sceneObject); }
    Transform& GetTransform() const;
    // The name of the object.
    const std::string& Name() const;
    // Positive, and never used again in this process.
    int InstanceId() const { return instanceId; }

    template <class T>
    T* GetComponent() const {
        return detail::First<T>(sceneObject, Scope::Object, Inactive::Include);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return detail::Every<T>(sceneObject, Scope::Object, Inactive::Include);
    }
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return detail::First<T>(sceneObject, Scope::Children, inactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return detail::Every<T>(sceneObject, Scope::Children, inactive);
    }
    template <class T>
    T* GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return detail::First<T>(sceneObject, Scope::Parents, inactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
        return detail::Every<T>(sceneObject, Scope::Parents, inactive);
    }

protected:
    SceneItem();

    // False for a component that has not been added to an object yet.
    bool IsAttached() const { return sceneObject != nullptr; }

private:
    friend class World;

    SceneObject* sceneObject = nullptr;
    int instanceId;
};

// The first, or every, T in the loaded scenes, whether or not its creation hook has run.
template <class T>
T* FindInScene(Inactive inactive = Inactive::Skip) {
    static detail::SceneAnswer answers[2];
    return static_cast<T*>(
        detail::FindInScenes({detail::ComponentQuery::Scope::Scenes, inactive, &detail::CastComponent<T>},
                             answers[inactive == Inactive::Include ? 1 : 0]));
}
template <class T>
std::vector<T*> FindAllInScene(Inactive inactive = Inactive::Skip) {
    return detail::Every<T>(nullptr, detail::ComponentQuery::Scope::Scenes, inactive);
}

// Destroys an object with everything below it, or one component, at the end of the frame. Until then it works as
// before. A transform stands for its object. Null is ignored.
void Destroy(SceneItem* item);
// The same, once `seconds` of game time have passed.
void Destroy(SceneItem* item, float seconds);
// Runs the hooks and kills every Ref now. The memory lasts until the frame ends, so an item may do this to itself.
void DestroyImmediate(SceneItem* item);

}  // namespace tsr::engine
