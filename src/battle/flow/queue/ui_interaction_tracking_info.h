#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/flow/queue/ui_interaction.h"

namespace tsr {

// Some commands to wait for, and what to call when they have all finished: the first callback that is set.
struct UIInteractionTrackingInfo {
    void SetTaskIDs(std::vector<int64_t> ids) { taskIDs = std::move(ids); }
    // True when that was the last one, and the callback has run.
    bool NotifyTaskCompleted(int64_t taskID);

    UIInteractionWaitType waitType = UIInteractionWaitType::None;
    int intValue = 0;  // Also the phase of the phase callback.
    float floatValue = 0;
    UIInteraction::CompletedDelegate completedDelegate;
    UIInteraction::CompletedDelegateInt completedDelegateInt;
    UIInteraction::CompletedDelegateFloat completedDelegateFloat;
    UIInteraction::CompletedDelegatePhase completedDelegatePhase;
    std::vector<int64_t> taskIDs;
};

}  // namespace tsr
