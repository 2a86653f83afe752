#include "engine/ui/canvas/canvas_tree.h"

#include <optional>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas_component.h"

namespace tsr::engine {

const CanvasTree& CanvasTree::Current() {
    static CanvasTree tree;
    static std::optional<std::uint64_t> revision;
    if (revision != SceneObject::TreeRevision()) {
        revision = SceneObject::TreeRevision();
        tree.nodes.clear();
        tree.components.clear();
        tree.followers.clear();
        for (SceneObject* root : SceneObject::Roots()) {
            if (root->ActiveInHierarchy()) {
                tree.Add(root->GetTransform(), -1);
            }
        }
    }
    return tree;
}

CanvasTree::CanvasTree(Transform& root) {
    Add(root, -1);
}

void CanvasTree::NotifyFollowers() const {
    // A follower raises events, whose handlers may have the tree rebuilt.
    for (size_t i = 0; i < followers.size(); ++i) {
        Guarded("a control's layout", [&] { followers[i]->AfterLayout(); });
    }
}

void CanvasTree::Add(Transform& transform, int parent) {
    CanvasNode node{.transform = &transform, .parent = parent, .firstComponent = static_cast<int>(components.size())};
    for (const auto& component : transform.Object().Components()) {
        if (auto* member = component->IsEnabled() ? dynamic_cast<CanvasComponent*>(component.get()) : nullptr) {
            member->Join(node);
            components.push_back(member);
            ++node.componentCount;
        }
    }
    if (node.follower) {
        followers.push_back(node.follower);
    }
    const int index = static_cast<int>(nodes.size());
    nodes.push_back(node);
    for (Transform* child : transform.Children()) {
        if (child->Object().ActiveSelf()) {
            Add(*child, index);
        }
    }
    nodes[index].end = static_cast<int>(nodes.size());
}

}  // namespace tsr::engine
