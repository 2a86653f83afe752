#pragma once

#include "app/ui/window.h"

namespace tsr {

// The loading stage. It starts every `IContentPreloader` in the scene, in a fixed order and within the frame budget,
// and sets "GameLoaded" once all of them have loaded. It raises the events of `loading_stage` as it opens, and answers
// the floors below whether it has finished. While it loads, the start is watched
// for exceptions (see `start_watch`).
class GamePatcher : public Window {
public:
    static bool HasFinishedLoading();
    // Weighted, from 0 to 1.
    static float GetLoadingProgress();

    void OnLoad() override;

private:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    Routine LoadCacheBeforeContent();
    void ReportIfStalled();

    float nextStallReport = 0;
};

}  // namespace tsr
