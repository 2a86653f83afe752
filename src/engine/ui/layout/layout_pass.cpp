/*
 * Finds the roots of layout in a canvas tree and solves again those whose inputs have changed. The
 * nodes lie in depth-first order, each with the index just past its subtree in `end`, so a subtree
 * is skipped by jumping there. Run goes through them front to back, so an outer layout has set its
 * rectangles before a root further in reads its own size. For each root it compares a hash of the
 * inputs with the one kept from the last solve, and Solve hands the boxes to the solver and writes
 * the results back.
 */
#include "engine/ui/layout/layout_pass.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_tree.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_solver.h"

namespace tsr::engine {
namespace {

// The rotation makes the order count: the same values mixed in another order give another hash.
void Mix(std::uint64_t& hash, std::uint64_t value) {
    hash = (std::rotl(hash, 29) ^ value) * 0x9E3779B97F4A7C15;
}

void Mix(std::uint64_t& hash, Vec2 value) {
    Mix(hash, std::uint64_t{std::bit_cast<std::uint32_t>(value.x)} << 32 | std::bit_cast<std::uint32_t>(value.y));
}

LayoutBox BoxOf(const CanvasNode& node) {
    LayoutBox box{.item = node.element ? node.element->Style() : ItemStyle{},
                  .flow = node.flow ? &node.flow->Style() : nullptr,
                  .content = node.content,
                  .scrolls = node.scrolls};
    for (const int axis : {0, 1}) {
        if (node.fitter && (axis == 0 ? node.fitter->fitWidth : node.fitter->fitHeight)) {
            // To the solver a size of 0 means none of its own, so a fitted axis follows the
            // content even if the element or the transform has a size.
            box.item.size[axis] = 0;
        } else if (box.item.size[axis] <= 0) {
            box.item.size[axis] = node.transform->OwnSize()[axis];
        }
    }
    return box;
}

}  // namespace

bool LayoutPass::Run(const CanvasTree& tree, Redo redo) {
    const LayoutPass pass(tree);
    bool solved = false;
    for (int index = 0; index < std::ssize(pass.nodes); ++index) {
        const CanvasNode& node = pass.nodes[index];
        if (node.canvas) {
            node.canvas->FitToScreen();
        }
        // A node in a flow is solved as part of its root, so only nodes outside any flow go on.
        if ((!node.flow && !node.content) || pass.IsInFlow(node)) {
            continue;
        }
        const Fit fit = pass.FitOf(node);
        if (!node.flow && !fit.width && !fit.height) {
            continue;
        }
        std::uint64_t& last = tree.ComponentsOf(node).front()->solvedSignature;
        if (redo == Redo::All || last != pass.Signature(index, fit)) {
            pass.Solve(index, fit);
            // Hashed again because solving changes sizes that are part of the signature. Keeping
            // the value from before would solve the same layout once more next frame.
            last = pass.Signature(index, fit);
            solved = true;
        }
    }
    return solved;
}

// Climbs while the parent has an enabled group and the object takes part in it, the same rule as
// IsInFlow, but asked of the components themselves instead of a built tree.
Transform& LayoutPass::RootOf(Transform& transform) {
    const auto* element = transform.GetComponent<LayoutElement>();
    const auto* group = transform.Parent() ? transform.Parent()->GetComponent<LayoutGroup>() : nullptr;
    const bool ignored = element && element->IsEnabled() && element->IgnoresLayout();
    const bool inFlow = group && group->IsEnabled() && !ignored && transform.Object().ActiveSelf();
    return inFlow ? RootOf(*transform.Parent()) : transform;
}

LayoutPass::LayoutPass(const CanvasTree& tree) : tree(tree), nodes(tree.Nodes()) {}

bool LayoutPass::IsInFlow(const CanvasNode& node) const {
    return node.parent >= 0 && nodes[node.parent].flow && !(node.element && node.element->IgnoresLayout());
}

LayoutPass::Fit LayoutPass::FitOf(const CanvasNode& root) const {
    const Transform& transform = *root.transform;
    // An axis is open when the object has no size of its own there and its anchors coincide, so
    // nothing stretches it.
    const auto isOpen = [&](int axis) {
        return transform.OwnSize()[axis] == 0 && transform.AnchorMin()[axis] == transform.AnchorMax()[axis];
    };
    Fit fit{isOpen(0), isOpen(1)};
    // Content that cannot fit a single axis is fitted on both or on neither. It is not null here,
    // because Run passes on only nodes that have a flow or content.
    if (!root.flow && fit.width != fit.height && !root.content->FitsOneAxis()) {
        fit = {};
    }
    if (root.fitter) {
        fit = {fit.width || root.fitter->fitWidth, fit.height || root.fitter->fitHeight};
    }
    return fit;
}

// Reading all the inputs each frame costs less than one might think, and no change can be missed.
std::uint64_t LayoutPass::Signature(int root, Fit fit) const {
    // Gives the four combinations of fit different starting values, 1 to 4.
    std::uint64_t hash = 1 + fit.width + 2 * fit.height;
    Mix(hash, nodes[root].transform->Size());
    for (int index = root; index < nodes[root].end;) {
        const CanvasNode& node = nodes[index];
        // What leaves the flow is a root of its own, so its changes must not disturb this one.
        if (index != root && !IsInFlow(node)) {
            index = node.end;
            continue;
        }
        Mix(hash, node.transform->InstanceId());
        Mix(hash, node.transform->OwnSize());
        Mix(hash, node.transform->SizeDelta());
        Mix(hash, node.transform->Pivot());
        for (const CanvasComponent* component : tree.ComponentsOf(node)) {
            Mix(hash, static_cast<std::uint64_t>(component->InstanceId()) << 32 | component->layoutRevision);
        }
        if (node.fitter) {
            // The fitter's flags are plain public fields that are set without a setter, so they
            // are hashed by value.
            Mix(hash, node.fitter->fitWidth + 2 * node.fitter->fitHeight);
        }
        index = node.flow ? index + 1 : node.end;
    }
    return hash;
}

void LayoutPass::Solve(int root, Fit fit) const {
    // Kept between calls to reuse their memory, so Solve must not be entered again while it runs.
    // boxes[i] belongs to the node members[i].
    static std::vector<LayoutBox> boxes;
    static std::vector<int> members;
    boxes.clear();
    members.assign(1, root);
    // Goes breadth first over a list that grows meanwhile, which puts the children of a box side
    // by side. If root 0 holds 1 and 3, and 1 holds 2, members becomes 0, 1, 3, 2, and the box of
    // node 1 has its firstChild at 3.
    for (size_t i = 0; i < members.size(); ++i) {
        const int index = members[i];
        LayoutBox& box = boxes.emplace_back(BoxOf(nodes[index]));
        box.firstChild = static_cast<int>(members.size());
        for (int child = index + 1; box.flow && child < nodes[index].end; child = nodes[child].end) {
            if (IsInFlow(nodes[child])) {
                members.push_back(child);
                ++box.childCount;
            }
        }
        if (box.flow && box.flow->reverse) {
            // The children just added are the tail of the list, so only they are turned round.
            std::reverse(members.begin() + box.firstChild, members.end());
        }
    }

    Transform& outer = *nodes[root].transform;
    boxes.front().size = outer.Size();
    SolveLayout(boxes, fit.width, fit.height);
    if (fit.width || fit.height) {
        outer.Fit(boxes.front().size, fit.width, fit.height);
    }
    for (const LayoutBox& parent : boxes) {
        for (int i = parent.firstChild; i < parent.firstChild + parent.childCount; ++i) {
            nodes[members[i]].transform->Place(boxes[i].position, boxes[i].size);
        }
    }
}

}  // namespace tsr::engine
