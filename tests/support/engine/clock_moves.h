#pragma once

#include <vector>

#include "engine/time/date_time.h"

namespace tsr {

// A move of the device's clock for one start, that a record following the calendar is proved against.
struct ClockMove {
    const char* why;
    TimeSpan by;
};

// One start with the clock so far ahead, after which the clock is put right.
inline std::vector<ClockMove> StartsAhead() {
    return {{"an hour", TimeSpan::FromHours(1)},
            {"a day", TimeSpan::FromDays(1)},
            {"a week", TimeSpan::FromDays(7)},
            {"a month", TimeSpan::FromDays(30)},
            {"a year", TimeSpan::FromDays(365)}};
}

}  // namespace tsr
