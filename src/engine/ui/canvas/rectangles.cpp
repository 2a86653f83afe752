/*
 * Converts rectangles and points between a transform's own space, the world and the main camera's
 * screen, and measures one rectangle in the space of another. The bounds functions build on each
 * other: WorldCorners feeds BoundsIn, which BoundsWithChildrenIn calls for each object on its way
 * down.
 */
#include "engine/ui/canvas/rectangles.h"

#include <glm/common.hpp>
#include <limits>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/camera.h"

namespace tsr::engine {

std::array<Vec3, 4> WorldCorners(const Transform& rect) {
    const Vec2 min = rect.LocalRect().Min();
    const Vec2 max = rect.LocalRect().Max();
    return {rect.TransformPoint({min, 0}), rect.TransformPoint({min.x, max.y, 0}), rect.TransformPoint({max, 0}),
            rect.TransformPoint({max.x, min.y, 0})};
}

Vec2 ScreenToLocalPoint(const Transform& rect, Vec2 screenPoint) {
    return rect.InverseTransformPoint({Camera::Main().ScreenToWorldPoint(screenPoint), 0});
}

bool ContainsScreenPoint(const Transform& rect, Vec2 screenPoint) {
    // The first test is quick, and rules out a rectangle that is scaled to nothing.
    return rect.WorldRect().Contains(Camera::Main().ScreenToWorldPoint(screenPoint)) &&
           rect.LocalRect().Contains(ScreenToLocalPoint(rect, screenPoint));
}

Vec2 ScreenCenter(const Transform& rect) {
    return Camera::Main().WorldToScreenPoint(rect.WorldRect().Center());
}

Rect BoundsIn(const Transform& rect, const Transform& space) {
    // Starts inside out, so that the first corner replaces both limits. All four corners count
    // because a turned rectangle can have its extremes at any of them: a 2 by 2 square turned by
    // 45 degrees measures about 2.83 each way.
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max = -min;
    for (const Vec3 corner : WorldCorners(rect)) {
        const Vec2 point = space.InverseTransformPoint(corner);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromCorners(min, max);
}

Rect BoundsWithChildrenIn(const Transform& rect, const Transform& space) {
    Rect bounds = BoundsIn(rect, space);
    for (const Transform* child : rect.Children()) {
        if (!child->Object().ActiveSelf()) {
            continue;
        }
        const Rect inner = BoundsWithChildrenIn(*child, space);
        // A child without any extent is left out, or its mere position would stretch the bounds.
        // One with only a width or a height still counts.
        if (inner.width > 0 || inner.height > 0) {
            bounds = Rect::FromCorners(glm::min(bounds.Min(), inner.Min()), glm::max(bounds.Max(), inner.Max()));
        }
    }
    return bounds;
}

}  // namespace tsr::engine
