#pragma once

#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace tsr {

// Switches that pass over what is null or destroyed.
namespace BehaviourExtension {

void SetEnabled(Component* behaviour, bool value);

template <std::ranges::random_access_range List>
void SetEnabled(const List& behaviours, bool value) {
    for (int i = 0; i < Count(behaviours); ++i) {
        SetEnabled(behaviours[i], value);
    }
}

}  // namespace BehaviourExtension

// These take a component or a scene object alike.
namespace ComponentExtension {

// Passes over what is null or destroyed.
void SetActiveSelf(const SceneItem* item, bool value);

template <std::ranges::random_access_range List>
void SetActiveSelf(const List& items, bool value) {
    for (int i = 0; i < Count(items); ++i) {
        SetActiveSelf(items[i], value);
    }
}

template <class T>
T& GetOrAddComponent(const SceneItem& item) {
    return item.Object().GetOrAddComponent<T>();
}

// Each name is looked for on the object reached so far, and then at any depth below it, active or not. Null when the
// path breaks off.
SceneObject* FindByNames(const SceneItem& start, const std::vector<std::string>& names);

// The T on the object that `FindByNames` reaches.
template <class T>
T* GetComponentInChildrenByName(const SceneItem& start, const std::vector<std::string>& names) {
    const SceneObject* object = FindByNames(start, names);
    return object ? object->GetComponent<T>() : nullptr;
}
template <class T>
T* GetComponentInChildrenByName(const SceneItem& start, std::initializer_list<std::string> names) {
    return GetComponentInChildrenByName<T>(start, std::vector(names));
}

// The first T, on the object or below it, whose object has that name.
template <class T>
T* GetComponentInChildrenByName(const SceneItem& start, std::string_view name) {
    for (T* component : start.GetComponentsInChildren<T>(Inactive::Include)) {
        if (component->Name() == name) {
            return component;
        }
    }
    return nullptr;
}

}  // namespace ComponentExtension

namespace SceneObjectExtension {

using namespace ComponentExtension;

// The object itself, or the first below it, active or not.
inline SceneObject* GetSceneObjectByName(const SceneItem& start, const std::string& name) {
    return FindByNames(start, {name});
}

}  // namespace SceneObjectExtension

}  // namespace tsr
