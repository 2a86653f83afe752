#pragma once

#include <vector>

#include "core/components/ossa_behaviour.h"
#include "engine/base/math.h"
#include "engine/routines/routine.h"
#include "engine/scene/curve.h"

namespace tsr::engine {
class CanvasGroup;
}  // namespace tsr::engine

namespace tsr {

// An element that fades and grows in when switched on, and fades and shrinks out when switched off.
class ShowHideElement : public OssaBehaviour {
public:
    Curve showCurve = Curve::Linear(0, 0, 1, 1);
    Curve hideCurve = Curve::Linear(0, 0, 1, 1);
    float showDuration = 0.25f;
    float hideDuration = 0.25f;
    Ref<engine::CanvasGroup> canvasGroup;
    Vec3 hideScale{1, 1, 1};

    bool on() const { return _on; }
    // Starts the animation when the value changes; the same value again does nothing.
    void on(bool value);
    // Its object is active and its group can be seen.
    bool visible() const;

protected:
    void OnStart() override;

private:
    TSR_REFLECTED(ShowHideElement);

    // Once: the hidden scale and no alpha.
    void Prepare();
    void Animate(bool show);
    Routine AnimRoutine(bool show);

    RoutineHandle animRoutine;
    bool initialised = false;
    bool _on = false;
};

// A panel that slides between fixed stops, given as the local positions of a few rectangles.
class SlidingPanel : public OssaBehaviour {
public:
    std::vector<Ref<Transform>> positions;
    Curve motionCurve = Curve::Linear(0, 0, 1, 1);
    float motionDuration = 0.25f;

    // The stop asked for last.
    int targetPosition = 0;

    // The stop nearest to the panel's place; -1 without stops.
    int currPosition() const;
    // Jumps when told to, while the panel is inactive, or when the motion has no duration.
    void Move(int positionIndex, bool instant);

private:
    TSR_REFLECTED(SlidingPanel);

    Routine MoveRoutine(Vec3 target);

    RoutineHandle moveRoutine;
};

// A page button that bobs between two points while it is active, and settles at its home while it is not.
class PageButtonBounce : public OssaBehaviour {
public:
    Vec2 homePosition{0, 0};
    Vec2 positionA{0, 0};
    Vec2 positionB{0, 0};
    Curve bounceCurve;  // Over one period.
    float period = 1;
    float phase = 0;  // A share of the period.
    Curve transitionCurve = Curve::Linear(0, 0, 1, 1);
    float transitionDuration = 0.25f;

    bool active() const { return _active; }
    void active(bool value);
    // 0 at rest, 1 fully bouncing.
    float CurrMotionAmount() const { return currMotionAmount; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(PageButtonBounce);

    void Update() override;
    void StopTransition();
    Routine TransitionRoutine(float target);

    bool _active = false;
    float currMotionAmount = 0;
    RoutineHandle transitionRoutine;
};

}  // namespace tsr
