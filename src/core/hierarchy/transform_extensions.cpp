/*
 * Gathers the nodes below a starting node into a list and then filters it by name or tag; the
 * single-result searches take the front of that list. The order of the walk therefore decides
 * which of several matches wins. The layer changes walk the tree by themselves.
 */
#include "core/hierarchy/transform_extensions.h"

#include "core/log/debug.h"

namespace tsr::TransformExtensions {
namespace detail {
namespace {

// For children A and B, where A has a child A1, ChildFirst gives A, A1, B and SubtreeFirst gives
// A1, A, B. Results are appended to the list, so one vector serves the whole recursion.
void Collect(const Transform& node, Order order, bool recursive, bool includeInactive, std::vector<Transform*>& found) {
    for (Transform* child : node.Children()) {
        // This tests the child's own switch, not its ancestors', so a search that starts below an
        // inactive object still finds children.
        if (!includeInactive && !child->Object().ActiveSelf()) {
            continue;
        }
        if (order == Order::ChildFirst) {
            found.push_back(child);
        }
        if (recursive) {
            Collect(*child, order, recursive, includeInactive, found);
        }
        if (order == Order::SubtreeFirst) {
            found.push_back(child);
        }
    }
}

}  // namespace

std::vector<Transform*> Descendants(const Transform& node, Order order, bool recursive, bool includeInactive) {
    std::vector<Transform*> found;
    Collect(node, order, recursive, includeInactive, found);
    return found;
}

std::vector<Transform*> Named(const Transform& node, std::string_view name, Order order) {
    std::vector<Transform*> found = Descendants(node, order);
    // Erasing keeps the order of what remains, which FirstOf relies on.
    std::erase_if(found, [name](const Transform* child) { return child->Name() != name; });
    return found;
}

std::vector<Transform*> Tagged(const Transform& node, std::string_view tag, Order order) {
    std::vector<Transform*> found = Descendants(node, order);
    std::erase_if(found, [tag](const Transform* child) { return child->Object().Tag() != tag; });
    return found;
}

}  // namespace detail

Transform* GetChildWithName(const Transform& node, std::string_view name) {
    return detail::FirstOf(GetChildrenWithName(node, name));
}

std::vector<Transform*> GetChildrenWithName(const Transform& node, std::string_view name) {
    return detail::Named(node, name, detail::Order::SubtreeFirst);
}

Transform* GetChildWithTag(const Transform& node, std::string_view tag) {
    return detail::FirstOf(GetChildrenWithTag(node, tag));
}

std::vector<Transform*> GetChildrenWithTag(const Transform& node, std::string_view tag) {
    // The component version of this search goes subtree first, so with nested matches the two can
    // differ in which comes first.
    return detail::Tagged(node, tag, detail::Order::ChildFirst);
}

void SetLayer(Transform& node, int layer) {
    for (Transform* child : node.Children()) {
        SetLayer(*child, layer);
    }
    node.Object().SetLayer(layer);
}

void UpdateLayer(Transform& node, int newLayer, int layerToUpdateFrom, bool recursive) {
    // A node on another layer does not stop the walk; what lies below it is still checked.
    if (recursive) {
        for (Transform* child : node.Children()) {
            UpdateLayer(*child, newLayer, layerToUpdateFrom, true);
        }
    }
    if (node.Object().Layer() == layerToUpdateFrom) {
        node.Object().SetLayer(newLayer);
    }
}

void SetTag(Transform& node, std::string newTag) {
    // Logged before the change, while the node still has its old tag and the new one has not been
    // moved from.
    Debug::LogFormat(&node, "Updating tag on {0} from {1} to {2}", node.Name(), node.Object().Tag(), newTag);
    node.Object().SetTag(std::move(newTag));
}

}  // namespace tsr::TransformExtensions
