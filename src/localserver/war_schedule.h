#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/time/date_time.h"

// The war server's calendar: operations follow each other without end from the moment that the war was first asked
// about, each through the same phases. See docs/server.md.
namespace tsr::server::war {

// The phases of an operation, as the game reads them.
inline constexpr char kOptIn[] = "OPT_IN";
inline constexpr char kOffensive[] = "OFFENSIVE";
inline constexpr char kReward[] = "REWARD";
inline constexpr char kCooldown[] = "COOLDOWN";
inline constexpr char kComplete[] = "COMPLETE";
// The steps of an offensive.
inline constexpr char kMatchmaking[] = "MATCHMAKING";
inline constexpr char kInitialMobilization[] = "INITIAL_MOBILIZATION";
inline constexpr char kEngagement[] = "ENGAGEMENT";
inline constexpr char kMobilization[] = "MOBILIZATION";
inline constexpr char kEnd[] = "END";

// How long each step lasts, in minutes, and how many offensives and engagements there are.
struct Timings {
    // From the "schedule" of `war.json`; what it leaves out keeps its default.
    static Timings From(const Json& schedule);

    int64_t optIn = 1440;
    int64_t matchmaking = 60;
    int64_t initialMobilization = 360;
    int64_t engagement = 480;
    int64_t mobilization = 240;
    int64_t end = 60;
    int64_t reward = 1440;
    int64_t cooldown = 720;
    int64_t complete = 720;
    int offensives = 2;
    int engagements = 3;
};

// One stretch of an operation in which nothing changes by itself.
struct Step {
    int operation = 0;    // From 0, counted from the start of the calendar.
    std::string phase;    // One of the phases above.
    std::string stage;    // Within an offensive, one of its steps; empty otherwise.
    int offensive = -1;   // From 0; during the reward and later phases, the number of offensives.
    int engagement = -1;  // From 0, during an engagement or the mobilisation after it.
    DateTime start;
    DateTime end;
    DateTime phaseEnd;  // The end of the phase that the step belongs to.

    // Such as "op-3", the id of the operation.
    std::string OperationId() const;
    // Such as "op-3-1", the id of the offensive; empty outside one.
    std::string OffensiveId() const;
    // Offensives and engagements already over.
    int OffensivesFought() const;
    int EngagementsFought() const;
};

// The steps of one operation, in their order.
std::vector<Step> StepsOf(const Timings& timings, DateTime calendarStart, int operation);
// The step under way at `time`; before the calendar's start, the first step.
Step StepAt(const Timings& timings, DateTime calendarStart, DateTime time);

}  // namespace tsr::server::war
