#pragma once

#include <string>

#include "app/ui/window.h"

namespace tsr {

// The screen between two others. While it is up "AtUILoading" holds; a condition of its own, if it has one, holds for
// its minimum time, so that a state machine can wait on that.
class UILoading : public Window {
public:
    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;

private:
    TSR_REFLECTED(UILoading);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::string minimumDisplayConditionVariable;
    int minimumDisplayTimeInSeconds = 0;
    float startTimeInTicks = -1;  // When it came up, in seconds; -1 once its minimum time is over.
};

// The busy indicator, with the same kind of minimum time.
class UIActivitySpinner : public Window {
public:
    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;

private:
    TSR_REFLECTED(UIActivitySpinner);

    void Update() override;

    std::string minimumDisplayConditionVariable = "MinimumDisplayConditionVariable";
    float minimumDisplayTimeInSeconds = 1;
    float startTimeInTicks = -1;  // The seconds shown so far; -1 once its minimum time is over.
};

}  // namespace tsr
