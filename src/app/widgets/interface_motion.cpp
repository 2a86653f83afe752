/*
 * Moves interface elements with routines that write an eased value each frame: a fade with
 * scaling, a slide between stops, and a bounce that is blended in and out. Each routine takes its
 * starting values from the present state, so a change of mind carries on from where the motion had
 * got to. A new motion stops the one before it, as two would write the same values.
 */
#include "app/widgets/interface_motion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"

namespace tsr {

TSR_TYPE(ShowHideElement, OssaBehaviour) {
    TSR_FIELD(showCurve);
    TSR_FIELD(hideCurve);
    TSR_FIELD(showDuration);
    TSR_FIELD(hideDuration);
    TSR_FIELD(canvasGroup).Optional();
    TSR_FIELD(hideScale);
}

TSR_TYPE(SlidingPanel, OssaBehaviour) {
    TSR_FIELD(positions);
    TSR_FIELD(motionCurve);
    TSR_FIELD(motionDuration);
}

TSR_TYPE(PageButtonBounce, OssaBehaviour) {
    TSR_FIELD(homePosition);
    TSR_FIELD(positionA);
    TSR_FIELD(positionB);
    TSR_FIELD(bounceCurve);
    TSR_FIELD(period);
    TSR_FIELD(phase);
    TSR_FIELD(transitionCurve);
    TSR_FIELD(transitionDuration);
}

namespace {

// The elapsed share of a span that starts at `start`; a span of no length is over at once.
float Progress(float start, float duration) {
    // A span from 2 that lasts 0.25 is at 0.4 when the time is 2.1. The test for a positive
    // duration also avoids dividing by zero.
    return duration > 0 ? std::clamp((Clock::Time() - start) / duration, 0.0f, 1.0f) : 1.0f;
}

float Eased(const Curve& curve, float t) {
    // A curve that overshoots is cut off here, so the motion does not go past either end.
    return std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
}

}  // namespace

void ShowHideElement::OnStart() {
    OssaBehaviour::OnStart();
    Prepare();
}

// Reached from OnStart and from Animate, whichever comes first. The flag keeps a late OnStart from
// hiding an element that is already fading in.
void ShowHideElement::Prepare() {
    if (initialised) {
        return;
    }
    initialised = true;
    GetTransform().SetLocalScale(hideScale);
    if (canvasGroup) {
        canvasGroup->alpha = 0;
    }
}

bool ShowHideElement::visible() const {
    // Without a canvas group this is false, even while the object is active.
    return Object().ActiveInHierarchy() && canvasGroup && canvasGroup->alpha > 0;
}

void ShowHideElement::on(bool value) {
    // The value starts as off, so switching a new element off neither animates it nor deactivates
    // its object.
    if (value == _on) {
        return;
    }
    _on = value;
    Animate(value);
}

void ShowHideElement::Animate(bool show) {
    Prepare();
    if (show) {
        // A finished hide leaves the object inactive, so it has to be activated before the new
        // routine starts.
        Object().SetActive(true);
    }
    if (animRoutine.IsRunning()) {
        animRoutine.Stop();
    }
    animRoutine = StartRoutine(AnimRoutine(show));
}

Routine ShowHideElement::AnimRoutine(bool show) {
    const float start = Clock::Time();
    const float duration = show ? showDuration : hideDuration;
    // Hiding an element that has only reached an alpha of 0.4 fades it from 0.4, still over the
    // whole of hideDuration.
    const float startAlpha = canvasGroup ? canvasGroup->alpha : 0;
    const float endAlpha = show ? 1 : 0;
    const Vec3 startScale = GetTransform().LocalScale();
    const Vec3 endScale = show ? Vec3{1, 1, 1} : hideScale;
    const Curve& curve = show ? showCurve : hideCurve;
    for (;;) {
        const float t = Progress(start, duration);
        const float e = Eased(curve, t);
        GetTransform().SetLocalScale(startScale + (endScale - startScale) * e);
        if (canvasGroup) {
            canvasGroup->alpha = startAlpha + (endAlpha - startAlpha) * e;
        }
        // Tested after the write, so the end values are set exactly once t reaches 1. With no
        // duration that happens in the first pass, without waiting for a frame.
        if (t >= 1) {
            break;
        }
        co_await NextFrame();
    }
    // Only a hide that runs to its end gets here; a show that interrupts it stops the routine
    // first, and the object stays active.
    if (!show) {
        Object().SetActive(false);
    }
}

int SlidingPanel::currPosition() const {
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    const Vec3 here = GetTransform().LocalPosition();
    for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
        const Transform* stop = positions[static_cast<size_t>(i)].Get();
        if (!stop) {
            // An unset stop is passed over but keeps its index, so the result still fits
            // `positions`.
            continue;
        }
        const float distance = Length(stop->LocalPosition() - here);
        // Of two stops equally near, the lower index wins.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void SlidingPanel::Move(int positionIndex, bool instant) {
    if (moveRoutine.IsRunning()) {
        moveRoutine.Stop();
    }
    moveRoutine = {};
    targetPosition = positionIndex;
    // The index has to be that of a stop that is set; at() throws for one out of range. The place
    // is read once, so a stop that moves later does not change the slide.
    const Vec3 target = Deref(positions.at(static_cast<size_t>(positionIndex)).Get()).LocalPosition();
    if (instant || !IsActiveAndEnabled() || motionDuration <= 0) {
        GetTransform().SetLocalPosition(target);
        return;
    }
    moveRoutine = StartRoutine(MoveRoutine(target));
}

Routine SlidingPanel::MoveRoutine(Vec3 target) {
    const float start = Clock::Time();
    const Vec3 from = GetTransform().LocalPosition();
    for (;;) {
        // The first step comes a frame after the call, since the panel already stands at `from`.
        co_await NextFrame();
        const float t = Progress(start, motionDuration);
        GetTransform().SetLocalPosition(from + (target - from) * Eased(motionCurve, t));
        if (t >= 1) {
            break;
        }
    }
}

void PageButtonBounce::active(bool value) {
    if (value == _active) {
        return;
    }
    // The routine is stopped but currMotionAmount stays, and the next transition blends on from
    // it.
    StopTransition();
    _active = value;
    const float target = value ? 1.0f : 0.0f;
    if (transitionDuration > 0) {
        transitionRoutine = StartRoutine(TransitionRoutine(target));
    } else {
        currMotionAmount = target;
    }
}

void PageButtonBounce::StopTransition() {
    if (transitionRoutine.IsRunning()) {
        transitionRoutine.Stop();
    }
    transitionRoutine = {};
}

Routine PageButtonBounce::TransitionRoutine(float target) {
    const float start = Clock::Time();
    const float from = currMotionAmount;
    for (;;) {
        const float t = Progress(start, transitionDuration);
        currMotionAmount = from + (target - from) * Eased(transitionCurve, t);
        if (t >= 1) {
            break;
        }
        co_await NextFrame();
    }
}

void PageButtonBounce::OnEnable() {
    OssaBehaviour::OnEnable();
    StopTransition();
}

void PageButtonBounce::OnDisable() {
    StopTransition();
    OssaBehaviour::OnDisable();
}

void PageButtonBounce::Update() {
    // An amount between the ends with no routine running means that a transition was cut short, as
    // by disabling the button. It jumps to the end that _active asks for.
    if (!transitionRoutine.IsRunning() && currMotionAmount > 0 && currMotionAmount < 1) {
        currMotionAmount = _active ? 1.0f : 0.0f;
    }
    float b = 1;
    if (period > 0) {
        const float cycles = Clock::Time() / period;
        // At time 5.5 a period of 2 gives 2.75 cycles, of which 0.75 is kept. A phase of 0.5 makes
        // that 1.25, and the loop brings it back to 0.25.
        b = cycles - std::floor(cycles) + phase;
        while (b > 1) {
            b -= 1;
        }
    }
    const float c = Eased(bounceCurve, b);
    const float m = std::clamp(currMotionAmount, 0.0f, 1.0f);
    const Vec2 swing = positionA + (positionB - positionA) * c;
    // With home at 0, a swing of 10 and an amount of 0.25, the button stands at 2.5.
    GetTransform().SetAnchoredPosition(homePosition + (swing - homePosition) * m);
}

}  // namespace tsr
