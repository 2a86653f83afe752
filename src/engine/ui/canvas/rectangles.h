#pragma once

#include <array>

#include "engine/base/math.h"
#include "engine/scene/transform.h"

namespace tsr::engine {

// Every transform is a rectangle; this name says that its size matters.
using RectTransform = Transform;

// Bottom left, top left, top right, bottom right.
std::array<Vec3, 4> WorldCorners(const Transform& rect);

// A screen point in the rectangle's own space, measured from its pivot.
Vec2 ScreenToLocalPoint(const Transform& rect, Vec2 screenPoint);
bool ContainsScreenPoint(const Transform& rect, Vec2 screenPoint);
Vec2 ScreenCenter(const Transform& rect);

// The upright bounds of `rect` in the own space of `space`.
Rect BoundsIn(const Transform& rect, const Transform& space);
// The same, of `rect` with every descendant that is active below it, whether or not `rect` itself is shown yet: a
// marker with a banner or a badge that reaches past its own rectangle.
Rect BoundsWithChildrenIn(const Transform& rect, const Transform& space);

}  // namespace tsr::engine
