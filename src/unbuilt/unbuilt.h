#pragma once

#include "engine/base/log.h"

// Opens the body of a function that waits for its real one: says so once. The body then answers neutrally.
#define TSR_UNBUILT()                                    \
    [[maybe_unused]] static const bool reportedUnbuilt = \
        (::tsr::engine::Log::Info("Unbuilt: {}", __PRETTY_FUNCTION__), true)
