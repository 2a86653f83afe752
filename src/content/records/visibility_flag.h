#pragma once

#include <string>

#include "engine/time/date_time.h"

namespace tsr {

// One time window of a flag by which the server shows missions.
struct VisibilityFlag {
    std::string flag;
    DateTime endTime;
    DateTime startTime;
};

}  // namespace tsr
