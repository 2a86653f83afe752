/*
 * Keeps the active objects as one flat array in drawing order, each node followed directly by its
 * descendants. Nodes refer to their parent, the end of their subtree and their components by
 * index, so whatever adds or removes nodes must shift the indices of all that comes after. Current
 * is the way in: it compares the world's revision with the one it last saw, patches the switched
 * objects through Refresh, or rebuilds from the roots. Refresh takes a subtree out with Remove,
 * puts it back with Insert, then lists the followers anew.
 */
#include "engine/ui/canvas/canvas_tree.h"

#include <optional>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas/canvas_component.h"

namespace tsr::engine {

// The tree is a single shared object, changed in place, so a reference from an earlier call shows
// the new state after a later one. An empty `revision` equals no number, which makes the first
// call build the whole tree.
const CanvasTree& CanvasTree::Current() {
    static CanvasTree tree;
    static std::optional<std::uint64_t> revision;
    World& world = World::Get();
    if (revision == world.Revision()) {
        return tree;
    }
    // Switching a layer on or off, as a hint or a highlight does, costs that layer and not the whole tree.
    bool whole = !revision || *revision < world.StructuralRevision();
    // Stops at the first switch that cannot be patched. Patches already made do no harm then, as
    // Rebuild starts from empty lists. A switched object that no longer exists cannot be looked
    // up, so it forces a rebuild too.
    for (size_t i = 0; i < world.Switched().size() && !whole; ++i) {
        const SceneObject* object = world.Switched()[i].Get();
        whole = !object || !tree.Refresh(*object);
    }
    if (whole) {
        tree.Rebuild();
    }
    world.ForgetSwitched();
    revision = world.Revision();
    return tree;
}

void CanvasTree::Rebuild() {
    nodes.clear();
    components.clear();
    followers.clear();
    for (SceneObject* root : SceneObject::Roots()) {
        if (root->ActiveInHierarchy()) {
            Add(root->GetTransform(), -1);
        }
    }
}

CanvasTree::CanvasTree(Transform& root) {
    Add(root, -1);
}

// Goes by index and reads the size on each turn, because a rebuild clears and refills `followers`
// under the loop, which would leave an iterator dangling.
void CanvasTree::NotifyFollowers() const {
    // A follower raises events, whose handlers may have the tree rebuilt.
    for (size_t i = 0; i < followers.size(); ++i) {
        Guarded("a control's layout", [&] { followers[i]->AfterLayout(); });
    }
}

// Appends the node before its children and fills in `end` after them. For A with children B and C,
// and D below B, the order is A, B, D, C and the ends are 4, 3, 3, 4. Its components go in before
// the recursion, so they lie side by side and in the order of the nodes.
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
    // An index and not a reference, since adding the children may reallocate `nodes`.
    const int index = static_cast<int>(nodes.size());
    nodes.push_back(node);
    for (Transform* child : transform.Children()) {
        if (child->Object().ActiveSelf()) {
            Add(*child, index);
        }
    }
    nodes[index].end = static_cast<int>(nodes.size());
}

// Where the node of `transform` is, or -1. Found through its parents, so that the answer depends on the tree alone,
// also while it is being brought up to date.
int CanvasTree::Find(const Transform& transform) const {
    int from = 0;
    int end = static_cast<int>(nodes.size());
    if (const Transform* parent = transform.Parent()) {
        const int parentIndex = Find(*parent);
        if (parentIndex < 0) {
            return -1;
        }
        from = parentIndex + 1;
        end = nodes[parentIndex].end;
    }
    // Stepping by `end` skips each sibling's subtree, so only direct children of the parent, or
    // roots, are compared.
    for (int index = from; index < end; index = nodes[index].end) {
        if (nodes[index].transform == &transform) {
            return index;
        }
    }
    return -1;
}

bool CanvasTree::Refresh(const SceneObject& object) {
    Transform& transform = const_cast<Transform&>(object.GetTransform());
    Transform* parent = transform.Parent();
    if (!parent) {
        return false;
    }
    // Taken out even if it stays active: Insert then reads its components afresh, and an object
    // listed twice still ends up in the tree once.
    if (const int index = Find(transform); index >= 0) {
        Remove(index);
    }
    if (object.ActiveInHierarchy()) {
        // A parent that is missing still waits for its own switch, which brings this object along.
        if (const int parentIndex = Find(*parent); parentIndex >= 0) {
            Insert(transform, parentIndex);
        }
    }
    // Remove and Insert leave `followers` alone, so it must be brought in line here.
    ListFollowers();
    return true;
}

void CanvasTree::Remove(int index) {
    const int end = nodes[index].end;
    const int count = end - index;
    const int firstComponent = nodes[index].firstComponent;
    // Components follow the order of the nodes, so the subtree's run ends where the next node's
    // begins, or at the end of the list when no node follows.
    const int componentEnd = end < std::ssize(nodes) ? nodes[end].firstComponent : static_cast<int>(components.size());
    const int componentCount = componentEnd - firstComponent;
    // Ancestors stand before `index`, where the loop over later nodes does not reach, so their
    // ends shrink here. Removing B and D from A, B, D, C takes A's end from 4 to 2.
    for (int ancestor = nodes[index].parent; ancestor >= 0; ancestor = nodes[ancestor].parent) {
        nodes[ancestor].end -= count;
    }
    nodes.erase(nodes.begin() + index, nodes.begin() + end);
    components.erase(components.begin() + firstComponent, components.begin() + componentEnd);
    for (size_t i = static_cast<size_t>(index); i < nodes.size(); ++i) {
        CanvasNode& node = nodes[i];
        node.end -= count;
        node.firstComponent -= componentCount;
        // Parents before `index` have not moved; those behind it moved up by `count`.
        if (node.parent >= index) {
            node.parent -= count;
        }
    }
}

// Puts the subtree of `transform` under the node at `parent`, after the siblings that come before it.
void CanvasTree::Insert(Transform& transform, int parent) {
    int at = parent + 1;
    for (const Transform* sibling : transform.Parent()->Children()) {
        if (sibling == &transform) {
            break;
        }
        // A sibling that is not in the tree, such as an inactive one, does not match and leaves
        // `at` where it is.
        if (at < nodes[parent].end && nodes[at].transform == sibling) {
            at = nodes[at].end;
        }
    }
    // Kept between calls to reuse its memory, hence the clearing. Its indices count from 0 until
    // they are moved below.
    static CanvasTree part;
    part.nodes.clear();
    part.components.clear();
    part.followers.clear();
    part.Add(transform, -1);

    const int count = static_cast<int>(part.nodes.size());
    const int componentAt = at < std::ssize(nodes) ? nodes[at].firstComponent : static_cast<int>(components.size());
    const int componentCount = static_cast<int>(part.components.size());
    for (int ancestor = parent; ancestor >= 0; ancestor = nodes[ancestor].parent) {
        nodes[ancestor].end += count;
    }
    for (size_t i = static_cast<size_t>(at); i < nodes.size(); ++i) {
        CanvasNode& node = nodes[i];
        node.end += count;
        node.firstComponent += componentCount;
        if (node.parent >= at) {
            node.parent += count;
        }
    }
    // Inserting two nodes at 1 under node 0 turns parents -1 and 0 into 0 and 1, and ends 2 and 2
    // into 3 and 3.
    for (CanvasNode& node : part.nodes) {
        node.parent = node.parent < 0 ? parent : node.parent + at;
        node.end += at;
        node.firstComponent += componentAt;
    }
    nodes.insert(nodes.begin() + at, part.nodes.begin(), part.nodes.end());
    components.insert(components.begin() + componentAt, part.components.begin(), part.components.end());
}

void CanvasTree::ListFollowers() {
    followers.clear();
    for (const CanvasNode& node : nodes) {
        if (node.follower) {
            followers.push_back(node.follower);
        }
    }
}

}  // namespace tsr::engine
