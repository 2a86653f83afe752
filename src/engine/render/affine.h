#pragma once

#include <cmath>

#include "engine/base/math.h"

namespace tsr::engine {

// A transform of the plane: where the unit axes and the origin land.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0, 0};

    static Affine Translation(Vec2 offset) { return {{1, 0}, {0, 1}, offset}; }
    static Affine Scaling(Vec2 scale) { return {{scale.x, 0}, {0, scale.y}, {0, 0}}; }
    // Anticlockwise.
    static Affine Rotation(float radians) {
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return {{cosine, sine}, {-sine, cosine}, {0, 0}};
    }

    Vec2 Direction(Vec2 v) const { return {xAxis.x * v.x + yAxis.x * v.y, xAxis.y * v.x + yAxis.y * v.y}; }
    Vec2 Point(Vec2 p) const {
        return {xAxis.x * p.x + yAxis.x * p.y + origin.x, xAxis.y * p.x + yAxis.y * p.y + origin.y};
    }

    // `inner` acts first.
    Affine operator*(const Affine& inner) const {
        return {Direction(inner.xAxis), Direction(inner.yAxis), Point(inner.origin)};
    }
    bool operator==(const Affine&) const = default;
};

// An orthographic view of the world, whose y axis points up.
struct OrthoView {
    Vec2 center{0, 0};
    float halfHeight = 1;

    // Pixels count from the bottom left corner of the viewport.
    Affine WorldToPixels(Vec2 viewportSize) const {
        const float scale = viewportSize.y / (2 * halfHeight);
        return {{scale, 0}, {0, scale}, viewportSize * 0.5f - center * scale};
    }
};

}  // namespace tsr::engine
