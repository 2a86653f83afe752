/*
 * Turns points given as fractions of a rectangle into world or screen positions, and edits a
 * node's offsets. The world positions of edges, slider fills, screen rectangles and pivots all go
 * through GetWorldPositionFromRectTransform, which drops z. The offset setters all end in
 * SetBottomLeft or SetTopRight, which write one corner at a time.
 */
#include "core/hierarchy/rect_extensions.h"

#include "engine/base/checked.h"
#include "engine/scene/random.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/controls/slider.h"

namespace tsr::TransformExtensions {
namespace {

// As fractions of the rectangle; none for the pivot.
std::optional<Vec2> PlaceOf(RectEdge edge) {
    switch (edge) {
        case RectEdge::CenterMiddle: return Vec2(0.5f, 0.5f);
        case RectEdge::CenterLeft: return Vec2(0, 0.5f);
        case RectEdge::CenterRight: return Vec2(1, 0.5f);
        case RectEdge::BottomCenter: return Vec2(0.5f, 0);
        case RectEdge::BottomLeft: return Vec2(0, 0);
        case RectEdge::BottomRight: return Vec2(1, 0);
        case RectEdge::TopCenter: return Vec2(0.5f, 1);
        case RectEdge::TopLeft: return Vec2(0, 1);
        case RectEdge::TopRight: return Vec2(1, 1);
        default: return std::nullopt;
    }
}

// The side that moves as the fill grows: filling from left to right moves the right edge. An
// unlisted direction gets the middle.
RectEdge LeadingEdge(SlideDirection direction) {
    switch (direction) {
        case SlideDirection::LeftToRight: return RectEdge::CenterRight;
        case SlideDirection::RightToLeft: return RectEdge::CenterLeft;
        case SlideDirection::BottomToTop: return RectEdge::TopCenter;
        case SlideDirection::TopToBottom: return RectEdge::BottomCenter;
        default: return RectEdge::CenterMiddle;
    }
}

}  // namespace

Vec2 GetWorldPositionFromRectTransform(const Transform* rect, RectEdge edge) {
    if (!rect) {
        return {0, 0};
    }
    const std::optional<Vec2> place = PlaceOf(edge);
    const Rect local = rect->LocalRect();
    // For a local rectangle from (-50, -20) with size (100, 40), CenterRight is (1, 0.5) and gives
    // (50, 0), which is then taken to the world. Without a fraction, the node's own position is
    // used.
    return Vec2(place ? rect->TransformPoint(Vec3(local.Min() + local.Size() * *place, 0)) : rect->Position());
}

Vec2 GetSliderFillWorldPosition(const Slider* slider) {
    if (!slider) {
        return {0, 0};
    }
    if (!slider->fillRect) {
        return GetWorldPositionFromRectTransform(&slider->GetTransform(), RectEdge::CenterMiddle);
    }
    return GetWorldPositionFromRectTransform(slider->fillRect, LeadingEdge(slider->direction));
}

void SetLeft(Transform& rect, float left) {
    // A corner is written whole, so the coordinate that must not change is read back and passed
    // along. The vertical value comes first in these parameters.
    SetBottomLeft(rect, rect.OffsetMin().y, left);
}

void SetRight(Transform& rect, float right) {
    SetTopRight(rect, rect.OffsetMax().y, right);
}

void SetTop(Transform& rect, float top) {
    SetTopRight(rect, top, rect.OffsetMax().x);
}

void SetBottom(Transform& rect, float bottom) {
    SetBottomLeft(rect, bottom, rect.OffsetMin().x);
}

void SetBottomLeft(Transform& rect, float bottom, float left) {
    rect.SetOffsetMin({left, bottom});
}

void SetTopRight(Transform& rect, float top, float right) {
    rect.SetOffsetMax({right, top});
}

void SetLeftRight(Transform& rect, float left, float right) {
    SetLeft(rect, left);
    SetRight(rect, right);
}

void SetTopBottom(Transform& rect, float top, float bottom) {
    SetTop(rect, top);
    SetBottom(rect, bottom);
}

Vec3 GetRandomPointInRect(const Rect& rect) {
    // Two draws are taken from the shared stream, x before y; swapping them would change the point
    // that a given state of the stream yields.
    const float x = rect.x + Random::Decoration().Range(0.0f, rect.width);
    const float y = rect.y + Random::Decoration().Range(0.0f, rect.height);
    return {x, y, 0};
}

bool Contains(const Rect& rect, const Rect& other, float padding) {
    // With a rectangle from 0 to 10 and another from 2 to 8, a padding of 2 gives 0 to 10, which
    // still fits, and 3 gives -1 to 11, which does not.
    const Vec2 min = other.Min() - padding;
    const Vec2 max = other.Max() + padding;
    return rect.x <= min.x && rect.y <= min.y && max.x <= rect.Max().x && max.y <= rect.Max().y;
}

Vec3 TransformWorldPositionToLocalSpace(const Transform& rect, Vec3 worldPosition) {
    // The inverse transform measures from the node's origin, so the centre is taken off: with a
    // centre at x 50, a local x of 70 becomes 20.
    return rect.InverseTransformPoint(worldPosition) - Vec3(rect.LocalRect().Center(), 0);
}

Rect GetGUIRect(const Transform& rect) {
    const Camera& camera = Camera::Main();
    const Vec2 topLeft = camera.WorldToScreenPoint(GetWorldPositionFromRectTransform(&rect, RectEdge::TopLeft));
    const Vec2 bottomRight = camera.WorldToScreenPoint(GetWorldPositionFromRectTransform(&rect, RectEdge::BottomRight));
    // Screen points have y growing upward, so y is flipped: on a screen 1080 high, a top at 1000
    // and a bottom at 900 give y 80 and height 100.
    return {topLeft.x, camera.ScreenSize().y - topLeft.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

}  // namespace tsr::TransformExtensions

namespace tsr {

Vec3 TransforExtension::GetPivotWorldPosition(const Transform& rect) {
    using namespace TransformExtensions;
    const Vec2 bottomLeft = GetWorldPositionFromRectTransform(&rect, RectEdge::BottomLeft);
    const Vec2 topRight = GetWorldPositionFromRectTransform(&rect, RectEdge::TopRight);
    // Each axis is weighted by itself: corners (10, 10) and (30, 50) with pivot (0.5, 0) give (20,
    // 10).
    return {bottomLeft + (topRight - bottomLeft) * rect.Pivot(), 0};
}

}  // namespace tsr
