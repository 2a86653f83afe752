#pragma once

#include <algorithm>
#include <limits>

#include "engine/base/math.h"
#include "engine/render/affine.h"

namespace tsr::engine {

// A rectangle given by its sides, which is how the renderer snaps, slices and clips.
struct Edges {
    float left = 0, bottom = 0, right = 0, top = 0;

    static Edges Of(const Rect& rect) { return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}; }
    static Edges At(Vec2 point) { return {point.x, point.y, point.x, point.y}; }
    // Adds nothing to a union.
    static Edges None() {
        constexpr float kFar = std::numeric_limits<float>::max();
        return {kFar, kFar, -kFar, -kFar};
    }

    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    Vec2 Center() const { return {(left + right) / 2, (bottom + top) / 2}; }
    // Also when a side is not a number.
    bool IsEmpty() const { return !(right > left && top > bottom); }
    bool Contains(const Edges& o) const {
        return o.left >= left && o.bottom >= bottom && o.right <= right && o.top <= top;
    }

    Edges Grown(float by) const { return {left - by, bottom - by, right + by, top + by}; }
    Edges Moved(Vec2 by) const { return {left + by.x, bottom + by.y, right + by.x, top + by.y}; }
    Edges Union(const Edges& o) const {
        return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right), std::max(top, o.top)};
    }
    Edges Intersection(const Edges& o) const {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
    }
    // The bounds of the transformed rectangle.
    Edges Through(const Affine& transform) const {
        return At(transform.Point({left, bottom}))
            .Union(At(transform.Point({right, bottom})))
            .Union(At(transform.Point({right, top})))
            .Union(At(transform.Point({left, top})));
    }

    bool operator==(const Edges&) const = default;
};

}  // namespace tsr::engine
