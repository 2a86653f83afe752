#pragma once

#include "engine/ui/controls/selectable.h"

namespace tsr::engine {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A control whose handle is dragged along a track: the rectangle of the handle's parent.
class TrackControl : public Selectable, public IDragHandler {
public:
    SlideDirection direction = SlideDirection::LeftToRight;
    // The control sets its anchors along the track.
    Ref<Transform> handleRect;
    Event<float> onValueChanged;

    int Axis() const { return direction >= SlideDirection::BottomToTop ? 1 : 0; }
    bool IsReversed() const {
        return direction == SlideDirection::RightToLeft || direction == SlideDirection::TopToBottom;
    }

    void OnPointerDown(PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) const override;
    void OnDrag(PointerEvent& event) override;
    void OnMove(MoveDirection move) override;

protected:
    TrackControl() { pressedScale = 1; }

    // Shares run from 0 to 1 in the control's direction.
    virtual void SlideTo(float share) = 0;
    virtual void Step(int steps) = 0;
    virtual void ShowValue() = 0;
    // Where the handle's centre is.
    virtual float HandleShare() const = 0;
    virtual const Transform& Track() const;

    void SpanTrack(Transform& rect, float from, float to) const;
    void Join(CanvasNode& node) override;

private:
    void AfterLayout() override { ShowValue(); }
    float ShareAt(Vec2 screenPoint) const;

    float grabOffset = 0;
};

// Chooses a number within a range.
class Slider : public TrackControl {
public:
    // Covers its parent up to the value: by its anchors, or by the fill amount of a graphic that has a fill method.
    Ref<Transform> fillRect;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    float Value() const { return Limited(value); }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, Value()); }
    void SetNormalizedValue(float share) { SetValue(Lerp(minValue, maxValue, share)); }

private:
    TSR_REFLECTED(Slider);

    void SlideTo(float share) override { SetNormalizedValue(share); }
    void Step(int steps) override;
    void ShowValue() override;
    float HandleShare() const override { return NormalizedValue(); }
    const Transform& Track() const override;
    float Limited(float number) const;

    float value = 0;
};

// Shows and chooses which part of something long is in view.
class ScrollBar : public TrackControl {
public:
    ScrollBar() { navigable = false; }

    // From 0 to 1, and beyond while an elastic view is overstretched.
    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // The handle's share of the track.
    float HandleSize() const { return size; }
    void SetHandleSize(float share);

private:
    TSR_REFLECTED(ScrollBar);

    void SlideTo(float share) override;
    void Step(int steps) override;
    void ShowValue() override;
    float HandleShare() const override { return Clamp01(value) * (1 - size) + size / 2; }

    float value = 0;
    float size = 0.2f;
};

}  // namespace tsr::engine
