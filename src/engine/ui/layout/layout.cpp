/*
 * Each layout component enters itself in its object's CanvasNode, where the layout pass finds it
 * without a lookup.
 */
#include "engine/ui/layout/layout.h"

#include "engine/ui/canvas/canvas_tree.h"

namespace tsr::engine {

void LayoutGroup::Join(CanvasNode& node) {
    node.flow = this;
}

void LayoutElement::Join(CanvasNode& node) {
    node.element = this;
}

void SizeFitter::Join(CanvasNode& node) {
    node.fitter = this;
}

}  // namespace tsr::engine
