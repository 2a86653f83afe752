#pragma once

#include <cstdint>
#include <string>

#include "engine/time/date_time.h"

namespace tsr {

// Income from one source that has not been reported yet.
struct CurrencyTracker {
    int64_t amount = 0;
    int64_t initialTimestamp = 0;  // Unix seconds.
    int64_t lastTimestamp = 0;     // Unix seconds.
};

// The Orix multiplier in force.
struct OrixMultiplierInfo {
    std::string multiplierID = "None";
    int contents = 0;  // The bonus given so far.
    DateTime expirationDate;
};

// The canister that collects a share of the Orix income.
struct OrixCanisterInfo {
    std::string canisterID = "None";
    int contents = 0;
    int capacity = 0;
    bool purchased = false;
    float multiplier = 0;  // Collected for each Orix of income.
    bool opened = false;
    DateTime expirationDate;
};

}  // namespace tsr
