#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

// Searches and changes over everything below a node. The rectangle functions are in rect_extensions.h.
namespace tsr::TransformExtensions {
namespace detail {

// Whether a child comes before or after its own descendants.
enum class Order { ChildFirst, SubtreeFirst };

// Skipping an inactive child skips everything below it too.
std::vector<Transform*> Descendants(const Transform& node, Order order, bool recursive = true,
                                    bool includeInactive = true);
std::vector<Transform*> Named(const Transform& node, std::string_view name, Order order);
std::vector<Transform*> Tagged(const Transform& node, std::string_view tag, Order order);

// The first T of each node that has one.
template <class T>
std::vector<T*> ComponentOfEach(const std::vector<Transform*>& nodes) {
    std::vector<T*> found;
    for (const Transform* node : nodes) {
        if (T* component = node->GetComponent<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

template <class T>
T* FirstOf(const std::vector<T*>& found) {
    return found.empty() ? nullptr : found.front();
}

}  // namespace detail

// Unless a search says otherwise, it looks at a child's descendants before the child. None looks at the node itself.
template <class T>
std::vector<T*> GetChildren(const Transform& node, bool recursive, bool includeInactive) {
    std::vector<T*> found;
    for (const Transform* child : detail::Descendants(node, detail::Order::SubtreeFirst, recursive, includeInactive)) {
        const std::vector<T*> components = child->GetComponents<T>();
        found.insert(found.end(), components.begin(), components.end());
    }
    return found;
}

template <class T>
T* GetChild(const Transform& node, bool recursive, bool includeInactive) {
    return detail::FirstOf(GetChildren<T>(node, recursive, includeInactive));
}

// The searches by name and tag go to any depth and include inactive nodes.
Transform* GetChildWithName(const Transform& node, std::string_view name);
std::vector<Transform*> GetChildrenWithName(const Transform& node, std::string_view name);

// Child first.
template <class T>
T* GetChildWithName(const Transform& node, std::string_view name) {
    return detail::FirstOf(detail::ComponentOfEach<T>(detail::Named(node, name, detail::Order::ChildFirst)));
}

template <class T>
std::vector<T*> GetChildrenWithName(const Transform& node, std::string_view name) {
    return detail::ComponentOfEach<T>(GetChildrenWithName(node, name));
}

// These two go child first.
Transform* GetChildWithTag(const Transform& node, std::string_view tag);
std::vector<Transform*> GetChildrenWithTag(const Transform& node, std::string_view tag);

template <class T>
std::vector<T*> GetChildrenWithTag(const Transform& node, std::string_view tag) {
    return detail::ComponentOfEach<T>(detail::Tagged(node, tag, detail::Order::SubtreeFirst));
}

template <class T>
T* GetChildWithTag(const Transform& node, std::string_view tag) {
    return detail::FirstOf(GetChildrenWithTag<T>(node, tag));
}

// The node and everything below it.
void SetLayer(Transform& node, int layer);
// Moves only what is on `layerToUpdateFrom`.
void UpdateLayer(Transform& node, int newLayer, int layerToUpdateFrom, bool recursive);
// The node alone. The change is logged.
void SetTag(Transform& node, std::string newTag);

}  // namespace tsr::TransformExtensions
