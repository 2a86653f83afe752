#pragma once

#include "engine/time/date_time.h"

namespace tsr {

// The game's one way to its server.
class GameClient {
public:
    // In UTC; the device's time until the server has told its own.
    static DateTime GetCurrentServerTime();
};

}  // namespace tsr
