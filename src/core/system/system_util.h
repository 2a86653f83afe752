#pragma once

#include <cstdint>
#include <string>

#include "engine/routines/routine.h"

// The process and the device that it runs on.
namespace tsr::SystemUtil {

RoutineHandle QuitApplication();

// A phone whose screen measures seven inches or more across.
bool IsTablet();
std::string GetAnalyticsDeviceDetails();

// Hands free memory back to the system, unless the last clean-up is too recent and this one is not forced. An
// incremental one then lasts a second for every 10,000,000 of its slice, and a request meanwhile joins it. The pause
// before the next is `GetCleanUpIncrementAmount` when the one given is negative.
RoutineHandle CleanUpMemory(bool forceUpdate = false, bool useIncrementalGC = false,
                            uint64_t incrementalNanoseconds = 0, float nextIncrementTimeAmount = -1);
// In real seconds: the more memory, the longer.
float GetCleanUpIncrementAmount();
// In real seconds since the start.
float NextCleanUpTime();

}  // namespace tsr::SystemUtil
