#pragma once

#include "app/ui/window.h"
#include "engine/base/event.h"

namespace tsr {

// The loading stage. It starts every `IContentPreloader` in the scene, in a fixed order and within the frame budget,
// and sets "GameLoaded" once all of them have loaded.
class GamePatcher : public Window {
public:
    static bool HasFinishedLoading();
    // Weighted, from 0 to 1.
    static float GetLoadingProgress();
    // Heard as the patcher loads the game anew, before any of its content, so that those who keep what the content set
    // up let it go.
    static Event<>& Loading();
    // Heard first as the patcher opens, before `Loading`, so that the connection to the server is set up before
    // anything loads. An exception from a listener ends the opening.
    static Event<>& Opening();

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
