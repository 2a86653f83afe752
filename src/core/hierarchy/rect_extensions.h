#pragma once

#include "engine/base/math.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {
class Slider;
}

// Positions on a node's rectangle, and edits of its offsets.
namespace tsr::TransformExtensions {

enum class RectEdge {
    Pivot,
    CenterMiddle,
    CenterLeft,
    CenterRight,
    BottomCenter,
    BottomLeft,
    BottomRight,
    TopCenter,
    TopLeft,
    TopRight,
    Count
};

// Both give (0, 0) for null.
Vec2 GetWorldPositionFromRectTransform(const Transform* rect, RectEdge edge);
// The middle of the fill's leading edge; without a fill, the slider's centre.
Vec2 GetSliderFillWorldPosition(const Slider* slider);

// These set the offsets from the anchors as they stand, so an inset on the right or at the top is negative.
void SetLeft(Transform& rect, float left);
void SetRight(Transform& rect, float right);
void SetTop(Transform& rect, float top);
void SetBottom(Transform& rect, float bottom);
void SetBottomLeft(Transform& rect, float bottom, float left);
void SetTopRight(Transform& rect, float top, float right);
void SetLeftRight(Transform& rect, float left, float right);
void SetTopBottom(Transform& rect, float top, float bottom);

// Draws from the decoration stream.
Vec3 GetRandomPointInRect(const Rect& rect);

// Whether `other`, grown by the padding on every side, lies inside. Edges may touch.
bool Contains(const Rect& rect, const Rect& other, float padding);

// Measured from the centre of the rectangle, wherever its pivot is.
Vec3 TransformWorldPositionToLocalSpace(const Transform& rect, Vec3 worldPosition);

// In pixels from the top left corner of the screen, with y growing downward.
Rect GetGUIRect(const Transform& rect);

}  // namespace tsr::TransformExtensions

namespace tsr::TransforExtension {

// The pivot's share of the way from the bottom left to the top right corner, in the world.
Vec3 GetPivotWorldPosition(const Transform& rect);

}  // namespace tsr::TransforExtension
