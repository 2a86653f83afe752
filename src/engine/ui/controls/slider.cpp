/*
 * Turns presses, drags and arrow keys into places along a track, and shows the value by moving
 * anchors. TrackControl does the input for both controls in shares of the track, from 0 to 1, and
 * passes them to SlideTo or Step; Slider and ScrollBar turn those into their own values. In both,
 * SetValue tells the listeners of a change and SetValueWithoutNotify only shows it.
 */
#include "engine/ui/controls/slider.h"

#include <cmath>

#include "engine/ui/canvas/canvas_tree.h"
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/graphics/image.h"

namespace tsr::engine {
namespace {

// The share of the whole range that one key press moves.
constexpr float kKeyStep = 0.1f;

}  // namespace

void TrackControl::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // A press on the handle takes hold of it where it is; a press elsewhere fetches it.
    const bool onHandle = handleRect && ContainsScreenPoint(*handleRect, event.position);
    // Must be set before OnDrag, which subtracts it. A handle at 0.5 pressed at 0.53 keeps 0.03,
    // so dragging to 0.73 asks for 0.7 and the handle does not jump.
    grabOffset = onHandle ? ShareAt(event.position) - HandleShare() : 0;
    if (!onHandle) {
        OnDrag(event);
    }
}

bool TrackControl::WantsDrag(const PointerEvent&) const {
    return IsUsable();
}

void TrackControl::OnDrag(PointerEvent& event) {
    if (event.IsPrimary() && IsUsable()) {
        SlideTo(ShareAt(event.position) - grabOffset);
    }
}

void TrackControl::OnMove(MoveDirection move) {
    const MoveDirection more = Axis() == 0 ? MoveDirection::Right : MoveDirection::Up;
    const MoveDirection less = Axis() == 0 ? MoveDirection::Left : MoveDirection::Down;
    if ((move == more || move == less) && IsUsable()) {
        // On a reversed control Right means less. Keys across the axis, or on a control that is
        // not usable, move the selection instead.
        Step((move == more) != IsReversed() ? 1 : -1);
    } else {
        Selectable::OnMove(move);
    }
}

const Transform& TrackControl::Track() const {
    return handleRect && handleRect->Parent() ? *handleRect->Parent() : GetTransform();
}

void TrackControl::SpanTrack(Transform& rect, float from, float to) const {
    Vec2 min = rect.AnchorMin();
    Vec2 max = rect.AnchorMax();
    // Reversed, a span from 0 to 0.3 becomes 0.7 to 1. The anchors across the axis stay as they
    // were.
    min[Axis()] = IsReversed() ? 1 - to : from;
    max[Axis()] = IsReversed() ? 1 - from : to;
    rect.SetAnchors(min, max);
}

void TrackControl::Join(CanvasNode& node) {
    Selectable::Join(node);
    node.follower = this;
}

float TrackControl::ShareAt(Vec2 screenPoint) const {
    const Rect track = Track().LocalRect();
    const float length = track.Size()[Axis()];
    // Not limited: a finger past an end gives less than 0 or more than 1. A track without length
    // counts as 0 instead of dividing by zero.
    const float share = length > 0 ? (ScreenToLocalPoint(Track(), screenPoint) - track.Min())[Axis()] / length : 0;
    return IsReversed() ? 1 - share : share;
}

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotify(newValue);
    // Compares what was stored and not what was asked: 12 on a slider that already stands at its
    // maximum of 10 tells nobody.
    if (value != before) {
        onValueChanged(value);
    }
}

void Slider::SetValueWithoutNotify(float newValue) {
    if (Assign(value, Limited(newValue))) {
        ShowValue();
    }
}

void Slider::Step(int steps) {
    SetValue(Value() + static_cast<float>(steps) * (wholeNumbers ? 1 : (maxValue - minValue) * kKeyStep));
}

void Slider::ShowValue() {
    const float share = NormalizedValue();
    if (fillRect) {
        auto* graphic = fillRect->GetComponent<FilledGraphic>();
        if (graphic && graphic->GetFill().method != FillMethod::None) {
            graphic->SetFillAmount(share);
        } else {
            // Without a fill method of its own, the picture is stretched from the start of the
            // track to the share.
            SpanTrack(*fillRect, 0, share);
        }
    }
    if (handleRect) {
        // Both anchors at one point place the handle without stretching it.
        SpanTrack(*handleRect, share, share);
    }
}

const Transform& Slider::Track() const {
    return !handleRect && fillRect && fillRect->Parent() ? *fillRect->Parent() : TrackControl::Track();
}

float Slider::Limited(float number) const {
    // A value that is not a number would pass through comparisons unnoticed, so it becomes the
    // minimum.
    number = std::isnan(number) ? minValue : Clamp(number, minValue, maxValue);
    return wholeNumbers ? RoundHalfEven(number) : number;
}

void ScrollBar::SetValue(float newValue) {
    // Not limited here; SlideTo and Step limit what the player does.
    if (value != newValue) {
        SetValueWithoutNotify(newValue);
        onValueChanged(newValue);
    }
}

void ScrollBar::SetValueWithoutNotify(float newValue) {
    if (Assign(value, newValue)) {
        ShowValue();
    }
}

void ScrollBar::SetHandleSize(float share) {
    if (Assign(size, Clamp01(share))) {
        ShowValue();
    }
}

void ScrollBar::SlideTo(float share) {
    if (size < 1) {
        // The share is where the handle's middle should go, which can travel only from half its
        // size to 1 less that half. At a size of 0.2, 0.1 gives 0, 0.5 gives 0.5 and 0.9 gives 1.
        // A handle of size 1 has nowhere to go, and would divide by zero.
        SetValue(Clamp01((share - size / 2) / (1 - size)));
    }
}

void ScrollBar::Step(int steps) {
    SetValue(Clamp01(value + static_cast<float>(steps) * kKeyStep));
}

void ScrollBar::ShowValue() {
    if (handleRect) {
        SpanTrack(*handleRect, HandleShare() - size / 2, HandleShare() + size / 2);
    }
}

}  // namespace tsr::engine
