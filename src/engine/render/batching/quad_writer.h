#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/edges.h"

namespace tsr::engine {

using PackedColor = std::array<uint8_t, 4>;

// The rounded box to which the shader cuts a quad. Lengths are pixels; the default cuts nothing.
struct VertexShape {
    // From the centre to where the corners' arcs are centred.
    float innerX = 0, innerY = 0;
    float radius = 1e4f;
    // Keeps only this much, inwards from the edge.
    float stroke = 1e6f;
    // One over the width of the edge's fade.
    float sharpness = 1;
};

// What the shader reads. Sprites, glyphs and boxes share it, and so share draw calls.
struct Vertex {
    // Pixels.
    float x = 0, y = 0;
    // Texels.
    float u = 0, v = 0;
    // From the shape's centre.
    float shapeX = 0, shapeY = 0;
    VertexShape shape;
    // Not multiplied by its alpha.
    PackedColor color{};
    // The colour to add; its last byte is how much the quad hides of what lies beneath, so 0 draws additively.
    PackedColor add{};
};

using Quad = std::array<Vertex, 4>;

// A line through the frame; what lies on the side of `normal`, which has unit length, is kept.
struct Cut {
    Vec2 point{0, 0};
    Vec2 normal{1, 0};
    // Fades over one pixel.
    bool smooth = false;
};

// Writes quads into the frame's buffer, clipping and cutting them on the way. Clipping the geometry here, instead
// of in the shader or with a scissor, costs neither fill rate nor draw calls.
class QuadWriter {
public:
    // Overwrites `quads` from `position` on, growing it as needed.
    QuadWriter(std::vector<Quad>& quads, size_t position, const Edges& clip)
        : quads(quads), position(position), clip(clip) {}

    size_t Position() const { return position; }

    // At most two cuts.
    void Write(const Quad& quad, std::span<const Cut> cuts = {});

private:
    struct Polygon;

    void WriteCut(const Polygon& polygon, std::span<const Cut> cuts);
    void WriteClipped(Polygon polygon);
    void Append(const Quad& quad);

    std::vector<Quad>& quads;
    size_t position;
    Edges clip;
};

}  // namespace tsr::engine
