#pragma once

#include <span>
#include <vector>

#include "engine/scene/fwd.h"

namespace tsr::engine {

class Canvas;
class CanvasComponent;
class CanvasGroup;
class DrawOrder;
class Graphic;
class LayoutContent;
class LayoutElement;
class LayoutGroup;
class Selectable;
class SizeFitter;

// An active object, and the roles that its enabled components play.
struct CanvasNode {
    Transform* transform = nullptr;
    int parent = -1;
    int end = 0;  // Its descendants follow it, up to here.
    int firstComponent = 0;
    int componentCount = 0;

    Graphic* graphic = nullptr;  // The first; the others are chained to it.
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    DrawOrder* order = nullptr;
    Selectable* selectable = nullptr;
    LayoutGroup* flow = nullptr;
    LayoutElement* element = nullptr;
    SizeFitter* fitter = nullptr;
    LayoutContent* content = nullptr;
    CanvasComponent* follower = nullptr;
    bool clips = false;
    bool takesHits = false;  // All over its rectangle, with or without a graphic.
    bool scrolls = false;
};

// The active objects in drawing order, flattened, so that a frame's passes search for no component.
class CanvasTree {
public:
    // Of the loaded scenes. It is rebuilt here whenever they have changed, so hold on to nothing in it across a call
    // into game code.
    static const CanvasTree& Current();

    CanvasTree() = default;
    // Of one object, active or not, and what is switched on below it.
    explicit CanvasTree(Transform& root);

    std::span<const CanvasNode> Nodes() const { return nodes; }
    std::span<CanvasComponent* const> ComponentsOf(const CanvasNode& node) const {
        return std::span(components).subspan(node.firstComponent, node.componentCount);
    }

    // Calls AfterLayout on every node's follower.
    void NotifyFollowers() const;

    // Brings the tree in line with `object` and what is below it, whose activation or components were switched,
    // in place. False when that cannot be done here, for a root, which the tree then needs rebuilding for.
    bool Refresh(const SceneObject& object);

private:
    void Rebuild();
    void Add(Transform& transform, int parent);
    int Find(const Transform& transform) const;
    void Remove(int index);
    void Insert(Transform& transform, int parent);
    void ListFollowers();

    std::vector<CanvasNode> nodes;
    std::vector<CanvasComponent*> components;
    std::vector<CanvasComponent*> followers;
};

}  // namespace tsr::engine
