#pragma once

#include <vector>

#include "engine/render/mesh.h"

namespace tsr::engine {

// The outlines that a box can take besides its rounded rectangle.
enum class ShapeOutline { Box, Hexagon, Star };

// The corners of the outline that fills the rectangle, anticlockwise from the top: a hexagon with a point at the top
// and the bottom, or a five-pointed star whose inner corners lie at `innerShare` of its radius.
std::vector<Vec2> HexagonCorners(const Rect& rect);
std::vector<Vec2> StarCorners(const Rect& rect, float innerShare = 0.45f);

// A polygon that every ray from the rectangle's centre crosses once, painted as the rectangle would be, with an
// optional outline inside its edge, and an edge that fades over `feather` units so that it is smooth at any scale.
void AddPolygon(Mesh& mesh, const Rect& rect, const std::vector<Vec2>& corners, const Paint& paint, float outlineWidth,
                const Paint& outline, float feather);

}  // namespace tsr::engine
