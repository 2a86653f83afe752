#pragma once

#include <array>

#include "engine/render/batching/atlas.h"
#include "engine/render/batching/quad_writer.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_data.h"

namespace tsr::engine {

// Turns one mesh into quads of the frame. An upright object at a steady scale is rasterised at its exact size and
// snapped to whole pixels. One that is being scaled borrows from a few standard sizes instead, so that an animation
// does not rasterise on every frame.
class MeshPainter {
public:
    MeshPainter(Atlas& atlas, QuadWriter& writer, const DrawState& state, const Affine& toPixels, bool steady);

    // Pixels to a local unit.
    static float ScaleOf(const Affine& toPixels);

    void Draw(const MeshData& mesh);

private:
    // A paint or a picture laid over `area`; any part of it can be written.
    struct Surface {
        Edges area;
        const Paint* paint = nullptr;
        VertexShape shape;
        bool shaped = false;
    };
    // The parts that a fill leaves, each of which is convex.
    struct Wedges {
        std::array<std::array<Cut, 2>, 2> cuts;
        size_t count = 1;
        size_t cutsEach = 0;
    };

    void Draw(const MeshData::Box& box);
    void Draw(const MeshData::Picture& picture);
    void Draw(const Sprite* sprite, std::span<const MeshVertex> corners);
    void Draw(const MeshGlyph& glyph);

    void DrawRounded(const Edges& area, const Paint& paint, const CornerRadii& radii, float grown, float stroke,
                     float blur);
    void DrawSliced(const Surface& surface, const Sprite& sprite, float borderScale);
    void Write(const Surface& surface, const Edges& part, const Edges& texels);

    void SetFill(const Fill& fill, const Edges& area);
    Cut CutAlong(Vec2 point, Vec2 direction, bool smooth) const;

    const Atlas::Region& Raster(const Sprite& sprite, float localWidth);
    VertexShape RoundedShape(const Edges& area, float radius) const;
    Edges Snapped(const Edges& edges) const;
    Edges SnappedKeepingSquare(const Edges& edges) const;
    PackedColor Pack(const Color& color) const;

    Atlas& atlas;
    QuadWriter& writer;
    const Affine toPixels;
    const float scale;
    const bool steady;
    const bool snap;
    const Color tint;
    PackedColor add;
    Wedges wedges;
};

}  // namespace tsr::engine
