#pragma once

#include <cstdint>
#include <span>

#include "engine/scene/fwd.h"

namespace tsr::engine {

class CanvasTree;
struct CanvasNode;

// Finds the layouts of a tree whose inputs have changed, solves them, and moves the rectangles.
class LayoutPass {
public:
    enum class Redo { Changed, All };

    // True when it solved anything.
    static bool Run(const CanvasTree& tree, Redo redo = Redo::Changed);

    // The outermost object whose layout decides this one's rectangle; the object itself when there is none.
    static Transform& RootOf(Transform& transform);

private:
    struct Fit {
        bool width = false;
        bool height = false;
    };

    explicit LayoutPass(const CanvasTree& tree);

    bool IsInFlow(const CanvasNode& node) const;
    Fit FitOf(const CanvasNode& root) const;
    std::uint64_t Signature(int root, Fit fit) const;
    void Solve(int root, Fit fit) const;

    const CanvasTree& tree;
    std::span<const CanvasNode> nodes;
};

}  // namespace tsr::engine
