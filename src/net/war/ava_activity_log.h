#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/time/date_time.h"

namespace tsr {

class OffensiveActivity;
class OperationSchedule;

// What happened in the player's alliance war, oldest first: each fetch of the history appends only its new tail.
class AvAActivityLog {
public:
    AvAActivityLog() = default;
    // A new empty log for the schedule's operation.
    explicit AvAActivityLog(const OperationSchedule& schedule);

    // True when anything was added.
    bool AppendToLog(const std::vector<std::shared_ptr<OffensiveActivity>>& fetched);
    // -1 when no entry is later than the player's last seen one.
    int GetFirstNewIndex() const;

    std::string OperationScheduleId;
    DateTime LatestActivityTime;  // The earliest date until the first append.
    std::vector<std::shared_ptr<OffensiveActivity>> activities;
};

}  // namespace tsr
