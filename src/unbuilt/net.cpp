#include "engine/scene/clock.h"
#include "engine/time/date_time.h"
#include "net/game_client.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

DateTime GameClient::GetCurrentServerTime() {
    TSR_UNBUILT();
    return Clock::UtcNow();
}

}  // namespace tsr
