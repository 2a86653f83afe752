/*
 * Counts the open waits of each kind and, while at least one is open, blocks input and shows the
 * spinner. A WaitScope raises its kind's counter when built and lowers it at the first Done, and
 * both changes run through RefreshOverlayState, which derives the whole display from the counters.
 * Update only animates the spinner and its pips.
 */
#include "screens/alliance/war/ava_wait_overlay.h"

#include <cmath>

#include "app/widgets/interface_motion.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"

namespace tsr {

TSR_ENUM(WaitFlag, LoadingAsset, RefreshingData, WaitingForPhase, Exiting);

TSR_TYPE(AVAWaitOverlay, OssaBehaviour) {
    TSR_FIELD(canvasGroup);
    TSR_FIELD(spinner);
    TSR_FIELD(otherElements).Optional();
    TSR_FIELD(waitIndicators).Optional();
    TSR_FIELD(rotationTransform).Optional();
    TSR_FIELD(rotationRate);
    TSR_FIELD(pips).Optional();
    TSR_FIELD(pipAlphaCurve);
    TSR_FIELD(pipScaleCurve);
    TSR_FIELD(pipScaleFactor);
    TSR_FIELD(cycleRate);
    TSR_FIELD(debug);
}

// Held jointly by all copies of a scope, so a Done on one is seen by the others. The defaults
// describe a wait that was never opened.
struct WaitScope::Shared {
    Ref<AVAWaitOverlay> overlay;
    WaitFlag flag = WaitFlag::LoadingAsset;
    bool done = true;
};

WaitScope::WaitScope() : shared(std::make_shared<Shared>()) {}

WaitScope::WaitScope(AVAWaitOverlay& overlay, WaitFlag flag)
    : shared(std::make_shared<Shared>(Shared{&overlay, flag, false})) {
    overlay.Open(flag);
}

void WaitScope::Done() const {
    if (shared->done) {
        return;
    }
    // Marked before the overlay is told, so a Done that comes back in during Close cannot lower
    // the counter twice.
    shared->done = true;
    if (AVAWaitOverlay* overlay = shared->overlay.Get()) {
        overlay->Close(shared->flag);
    }
}

WaitFlag WaitScope::flag() const {
    return shared->flag;
}

bool WaitScope::done() const {
    return shared->done;
}

WaitScope AVAWaitOverlay::Wait(WaitFlag flag) {
    return WaitScope(*this, flag);
}

int AVAWaitOverlay::Count(WaitFlag flag) const {
    return _waitCounters.at(static_cast<std::size_t>(flag));
}

void AVAWaitOverlay::Open(WaitFlag flag) {
    ++_waitCounters.at(static_cast<std::size_t>(flag));
    RefreshOverlayState();
}

void AVAWaitOverlay::Close(WaitFlag flag) {
    --_waitCounters.at(static_cast<std::size_t>(flag));
    RefreshOverlayState();
}

// Works from the counters rather than from the change just made: with two waits open, closing one
// keeps input blocked.
void AVAWaitOverlay::RefreshOverlayState() {
    bool anyOpen = false;
    for (const int count : _waitCounters) {
        anyOpen = anyOpen || count > 0;
    }
    SetBlockInput(anyOpen);
    for (const auto& [flag, indicator] : waitIndicators) {
        if (indicator) {
            indicator->on(Count(flag) > 0);
        }
    }
}

void AVAWaitOverlay::SetBlockInput(bool value) {
    _blockInput = value;
    // An element asked for the state that it has already keeps its animation going.
    if (spinner) {
        spinner->on(value);
    }
    for (const Ref<ShowHideElement>& element : otherElements) {
        if (element) {
            element->on(value);
        }
    }
    if (canvasGroup) {
        canvasGroup->blocksRaycasts = value;
    }
}

void AVAWaitOverlay::OnCreate() {
    OssaBehaviour::OnCreate();
    RefreshOverlayState();
}

void AVAWaitOverlay::Update() {
    // The spinner's visibility gates the pips as well; without a spinner nothing here moves.
    if (!spinner || !spinner->visible()) {
        return;
    }
    if (rotationTransform) {
        // At 0.5 turns a second, a frame of 0.02 seconds turns it by 3.6 degrees.
        rotationTransform->Rotate(rotationRate * Clock::DeltaTime() * 360);
    }
    const int n = static_cast<int>(pips.size());
    for (int k = 0; k < n; ++k) {
        if (!pips[k]) {
            continue;
        }
        // Spreads the pips evenly over one cycle. With three, the offsets are 2/3, 1/3 and 0, so
        // the first pip leads and each next one follows a third of a cycle later.
        const float cycle = Clock::Time() * cycleRate + static_cast<float>(n - 1 - k) / static_cast<float>(n);
        const float p = cycle - std::floor(cycle);
        pips[k]->alpha = pipAlphaCurve.Evaluate(p);
        // Blends from 1 to the factor: with 1.5, a curve value of 0 gives 1, 0.5 gives 1.25 and 1
        // gives 1.5.
        const float scale = 1 + (pipScaleFactor - 1) * pipScaleCurve.Evaluate(p);
        pips[k]->GetTransform().SetLocalScale({scale, scale, scale});
    }
}

}  // namespace tsr
