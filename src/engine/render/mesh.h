#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/base/math.h"
#include "engine/render/sprite.h"

namespace tsr::engine {

class GlyphSource;
struct Edges;
struct MeshData;

// The colours at a rectangle's corners: one colour, or a gradient.
struct Paint {
    Color bottomLeft{1, 1, 1, 1}, bottomRight{1, 1, 1, 1}, topRight{1, 1, 1, 1}, topLeft{1, 1, 1, 1};

    Paint() = default;
    Paint(Color color) : bottomLeft(color), bottomRight(color), topRight(color), topLeft(color) {}
    static Paint Vertical(Color top, Color bottom);
    static Paint Horizontal(Color left, Color right);

    bool operator==(const Paint&) const = default;
};

// A radius of half the shorter side, or more, makes a pill or a circle.
struct CornerRadii {
    float topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;

    CornerRadii() = default;
    CornerRadii(float all) : topLeft(all), topRight(all), bottomRight(all), bottomLeft(all) {}
    CornerRadii(float topLeft, float topRight, float bottomRight, float bottomLeft)
        : topLeft(topLeft), topRight(topRight), bottomRight(bottomRight), bottomLeft(bottomLeft) {}

    bool operator==(const CornerRadii&) const = default;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

// Shows only a share of a sprite or a box: a bar, a timer, a ring.
struct Fill {
    FillMethod method = FillMethod::None;
    float amount = 1;
    // Grows from the right, from the top or anticlockwise, instead of from the left, the bottom or clockwise.
    bool reversed = false;
    // Where a radial fill starts, in degrees clockwise from the top.
    float startAngle = 0;

    bool operator==(const Fill&) const = default;
};

// A soft copy beneath a box or a text; with no offset, a glow. A transparent one is not drawn.
struct Shadow {
    Color color{0, 0, 0, 0};
    Vec2 offset{0, 0};
    // How far the edge fades to each side.
    float blur = 0;
    // How far it is grown before it is blurred.
    float spread = 0;

    bool operator==(const Shadow&) const = default;
};

// A smooth-edged rounded box. With a transparent `paint`, its outline is a frame or a ring.
struct BoxStyle {
    Paint paint;
    CornerRadii radii;
    // The outline lies inside the rectangle.
    float outlineWidth = 0;
    Paint outline;
    Shadow shadow;
    Fill fill;

    bool operator==(const BoxStyle&) const = default;
};

// How a sprite covers its rectangle.
struct SpriteStyle {
    Paint paint;
    // Keeps the sprite's border unstretched, at `borderScale` local units to each of the sprite's.
    bool sliced = false;
    float borderScale = 1;
    // Draws the largest copy of the sprite's own proportions that fits, centred.
    bool preserveAspect = false;
    // With `preserveAspect`, the smallest copy that covers the rectangle instead, centred and cut to it.
    bool cover = false;
    // Cuts the picture's corners round.
    float cornerRadius = 0;
    Fill fill;

    bool operator==(const SpriteStyle&) const = default;
};

// A corner of a custom quad. `uv` runs over the sprite from (0, 0) at its bottom left to (1, 1), and is clamped.
struct MeshVertex {
    Vec2 position{0, 0};
    Vec2 uv{0, 0};
    Color color{1, 1, 1, 1};
};

// One glyph of a typeface, placed by the pen's position on the baseline.
struct MeshGlyph {
    const GlyphSource* face = nullptr;
    uint32_t index = 0;
    Vec2 pen{0, 0};
    float size = 0;
    float grow = 0;
    float blur = 0;
    // The colours at the height of a capital and on the baseline.
    Color top{1, 1, 1, 1};
    Color bottom{1, 1, 1, 1};
};

// What one object looks like, in its own space (y up), back to front. It knows nothing of pixels: fill it when
// the object's look or size changes, and keep it while the object moves, scales, fades or the window is resized.
// Refilling reuses its memory.
class Mesh {
public:
    Mesh() = default;
    Mesh(Mesh&&) = default;
    Mesh& operator=(Mesh&&) = default;

    void Clear();
    bool IsEmpty() const;

    void AddBox(const Rect& rect, const BoxStyle& style);
    // With no sprite, a plain rectangle.
    void AddSprite(const SpritePtr& sprite, const Rect& rect, const SpriteStyle& style = {});
    // Four corners for each quad, in order around it. With no sprite, the quads are plain.
    void AddQuads(const SpritePtr& sprite, std::span<const MeshVertex> corners);
    void AddGlyph(const MeshGlyph& glyph);

private:
    friend class DrawList;

    // For adding something that lies within `reach`.
    MeshData& Edit(const Edges& reach);

    // Shared with the draw lists that show it, so that a list may outlive the object.
    std::shared_ptr<MeshData> data;
};

}  // namespace tsr::engine
