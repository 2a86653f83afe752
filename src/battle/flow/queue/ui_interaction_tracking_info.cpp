/*
 * Strikes finished commands off the list of ids that a record waits for, and runs one callback
 * when the last id goes.
 */
#include "battle/flow/queue/ui_interaction_tracking_info.h"

#include <algorithm>

namespace tsr {

bool UIInteractionTrackingInfo::NotifyTaskCompleted(int64_t taskID) {
    const auto found = std::ranges::find(taskIDs, taskID);
    // An unlisted id changes nothing, so a record with no ids never calls back.
    if (found == taskIDs.end()) {
        return false;
    }
    // With ids 4 and 7, reporting 4 returns false, and reporting 7 runs the callback.
    taskIDs.erase(found);
    if (!taskIDs.empty()) {
        return false;
    }
    if (completedDelegate) {
        completedDelegate();
    } else if (completedDelegateInt) {
        completedDelegateInt(intValue);
    } else if (completedDelegateFloat) {
        completedDelegateFloat(floatValue);
    } else {
        completedDelegatePhase(static_cast<UIInteractionPhase>(intValue));
    }
    return true;
}

}  // namespace tsr
