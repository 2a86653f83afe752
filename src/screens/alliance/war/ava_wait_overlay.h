#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "engine/scene/curve.h"
#include "screens/alliance/war/ava_war_types.h"

namespace tsr::engine {
class CanvasGroup;
}  // namespace tsr::engine

namespace tsr {

class AVAWaitOverlay;
class ShowHideElement;

// One open wait on a war overlay, from `AVAWaitOverlay::Wait` until its `Done`. Going out of scope does not close it:
// it closes only by `Done`, on purpose, as the maps' `Exiting` wait is never closed. Copies are the same wait, so
// that a reply callback may hold one; `Done` on any of them closes it once. Closing it after its overlay is gone does
// nothing.
class WaitScope {
public:
    // A wait that was never opened, and counts as done.
    WaitScope();
    WaitScope(AVAWaitOverlay& overlay, WaitFlag flag);

    void Done() const;

    WaitFlag flag() const;
    bool done() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
};

// Blocks the input of the war maps and shows a spinner while any wait is open. Waits overlap: each is a `WaitScope`
// that `Wait` opens and that closes only when its `Done` is called, usually in the reply of a server request. Dropping
// the scope leaves it open, on purpose: an `Exiting` wait is never closed while the maps leave.
class AVAWaitOverlay : public OssaBehaviour {
public:
    using WaitFlag = tsr::WaitFlag;
    static constexpr int kWaitFlagCount = 4;

    using WaitScope = tsr::WaitScope;

    WaitScope Wait(WaitFlag flag);

    bool blockInput() const { return _blockInput; }
    bool loading() const { return Count(WaitFlag::LoadingAsset) > 0; }
    bool refreshing() const { return Count(WaitFlag::RefreshingData) > 0; }
    bool waitingForPhase() const { return Count(WaitFlag::WaitingForPhase) > 0; }
    bool exiting() const { return Count(WaitFlag::Exiting) > 0; }
    // The open waits of that kind.
    int Count(WaitFlag flag) const;

private:
    TSR_REFLECTED(AVAWaitOverlay);
    friend class tsr::WaitScope;

    // Until a wait opens, touches pass through.
    void OnCreate() override;
    void Update() override;

    void Open(WaitFlag flag);
    void Close(WaitFlag flag);
    void RefreshOverlayState();
    void SetBlockInput(bool value);

    Ref<engine::CanvasGroup> canvasGroup;
    Ref<ShowHideElement> spinner;
    std::vector<Ref<ShowHideElement>> otherElements;
    OrderedMap<WaitFlag, Ref<ShowHideElement>> waitIndicators;
    Ref<Transform> rotationTransform;
    float rotationRate = 0.5f;  // Turns a second.
    std::vector<Ref<engine::CanvasGroup>> pips;
    Curve pipAlphaCurve;
    Curve pipScaleCurve;
    float pipScaleFactor = 1.5f;
    float cycleRate = 1;  // Cycles a second.
    bool debug = false;

    std::array<int, kWaitFlagCount> _waitCounters{};
    bool _blockInput = false;
};

}  // namespace tsr
