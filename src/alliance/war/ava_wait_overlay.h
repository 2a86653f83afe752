#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "engine/scene/curve.h"

namespace tsr::engine {
class CanvasGroup;
}  // namespace tsr::engine

namespace tsr {

class ShowHideElement;

// The kinds of wait on the war maps (the map controller names them `AVAMaps::WaitFlag`).
enum class AVAWaitFlag { LoadingAsset = 0, RefreshingData = 1, WaitingForPhase = 2, Exiting = 3 };

// Blocks the input of the war maps and shows a spinner while any wait is open. Waits overlap: each is a `WaitScope`
// that `Wait` opens and that closes only when its `Done` is called, usually in the reply of a server request. Dropping
// the scope leaves it open, on purpose: an `Exiting` wait is never closed while the maps leave.
class AVAWaitOverlay : public OssaBehaviour {
public:
    using WaitFlag = AVAWaitFlag;
    static constexpr int kWaitFlagCount = 4;

    // One open wait. It holds its overlay weakly: closing it after the overlay is gone does nothing.
    class WaitScope {
    public:
        WaitScope(AVAWaitOverlay& overlay, WaitFlag flag);
        // Closes the wait; further calls do nothing.
        void Done();

        WaitFlag flag() const { return _flag; }
        bool done() const { return _done; }

    private:
        Ref<AVAWaitOverlay> overlay;
        WaitFlag _flag;
        bool _done = false;
    };

    std::shared_ptr<WaitScope> Wait(WaitFlag flag);

    bool blockInput() const { return _blockInput; }
    bool loading() const { return Count(WaitFlag::LoadingAsset) > 0; }
    bool refreshing() const { return Count(WaitFlag::RefreshingData) > 0; }
    bool waitingForPhase() const { return Count(WaitFlag::WaitingForPhase) > 0; }
    bool exiting() const { return Count(WaitFlag::Exiting) > 0; }
    // The open waits of that kind.
    int Count(WaitFlag flag) const;

private:
    TSR_REFLECTED(AVAWaitOverlay);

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

using WaitScope = AVAWaitOverlay::WaitScope;

}  // namespace tsr
