/*
 * Adds a graphic to the draw list, rebuilding its mesh only when it is stale or its rectangle has
 * changed; tint, blend and material go into the draw state and need no rebuild.
 */
#include "engine/ui/graphics/graphic.h"

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/ui/canvas/canvas_tree.h"

namespace tsr::engine {

void Graphic::Draw(DrawList& list, const Rect& rect, const DrawState& inherited) {
    if (meshIsStale || rect != meshRect) {
        meshIsStale = false;
        meshRect = rect;
        mesh.Clear();
        BuildMesh(mesh, rect);
    }
    DrawState state = inherited;
    state.tint = state.tint * Tint();
    if (blendMode != BlendMode::Normal) {
        state.blend = Blend::Of(blendMode);
    }
    if (colorEffect) {
        state.Apply(*colorEffect);
    }
    if (material) {
        material->ApplyTo(state, propertyBlock);
    } else if (!propertyBlock.IsEmpty()) {
        // A default material carries the property block when the graphic has none of its own.
        Material().ApplyTo(state, propertyBlock);
    }
    list.Add(mesh, state);
}

void Graphic::Join(CanvasNode& node) {
    Graphic** link = &node.graphic;
    // Walks to the end of the node's list, so graphics stay in the order of joining.
    while (*link) {
        link = &(*link)->next;
    }
    *link = this;
    next = nullptr;
}

Paint operator*(const Paint& paint, Color color) {
    Paint product = paint;
    for (Color* corner : {&product.bottomLeft, &product.bottomRight, &product.topRight, &product.topLeft}) {
        *corner = *corner * color;
    }
    return product;
}

}  // namespace tsr::engine
