#pragma once

#include "engine/scene/clock.h"
#include "engine/time/date_time.h"
#include "net/game_client.h"
#include "net/replies/activity_result.h"

namespace tsr {

// A time that the server gives (a shield's, an event's or an offer's end), an hour away from the server's time, read
// on a device whose calendar is months behind the server's or ahead of it: it holds exactly while it is to come.
struct ServerClockCase {
    const char* why;
    int serverAheadDays;
    int endsInHours;
    bool holds;
};

inline constexpr ServerClockCase kServerClockCases[] = {
    {"a device behind, the time to come", 306, 1, true},
    {"a device behind, the time passed", 306, -1, false},
    {"a device ahead, the time to come", -306, 1, true},
    {"a device ahead, the time passed", -306, -1, false},
};

// The game takes an activity answer whose time stands that many days from the device's calendar; returns that time.
inline DateTime AnswerWithTheServersTime(int serverAheadDays) {
    ActivityResult reply;
    reply.currentTimeStamp = Clock::UtcNow().AddDays(serverAheadDays);
    GameClient::GetInstance()->HandleActivityResult(reply);
    return reply.currentTimeStamp;
}

}  // namespace tsr
