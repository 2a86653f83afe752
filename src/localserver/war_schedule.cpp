/*
 * Works out the war's calendar by arithmetic alone: nothing is stored but the start, and the same
 * timings, start and time give the same step. StepAt divides the elapsed time by the length of an
 * operation, lets StepsOf lay out that operation, and picks the step that holds the moment.
 * Changing the timings or the start therefore moves past operations too.
 */
#include "localserver/war_schedule.h"

#include <fmt/format.h>

#include <algorithm>

namespace tsr::server::war {
namespace {

// Zero, negative and non-integer values fall back as well, so every length stays positive and
// StepAt never divides by zero. The two counts are read through it too.
int64_t Minutes(const Json& schedule, std::string_view key, int64_t fallback) {
    const Json& value = schedule[key];
    return value.IsInteger() && value.AsInt64() > 0 ? value.AsInt64() : fallback;
}

// Must add up to what StepsOf lays out, or operations would overlap or leave gaps. With the
// defaults an offensive takes 60 + 360 + 3 * 480 + 2 * 240 + 60 = 2400 minutes, and an operation
// 1440 + 2 * 2400 + 1440 + 720 + 720 = 9120.
int64_t OperationMinutes(const Timings& t) {
    const int64_t offensive = t.matchmaking + t.initialMobilization + t.engagements * t.engagement +
                              (t.engagements - 1) * t.mobilization + t.end;
    return t.optIn + t.offensives * offensive + t.reward + t.cooldown + t.complete;
}

}  // namespace

Timings Timings::From(const Json& schedule) {
    Timings t;
    t.optIn = Minutes(schedule, "opt_in_minutes", t.optIn);
    t.matchmaking = Minutes(schedule, "matchmaking_minutes", t.matchmaking);
    t.initialMobilization = Minutes(schedule, "initial_mobilization_minutes", t.initialMobilization);
    t.engagement = Minutes(schedule, "engagement_minutes", t.engagement);
    t.mobilization = Minutes(schedule, "mobilization_minutes", t.mobilization);
    t.end = Minutes(schedule, "end_minutes", t.end);
    t.reward = Minutes(schedule, "reward_minutes", t.reward);
    t.cooldown = Minutes(schedule, "cooldown_minutes", t.cooldown);
    t.complete = Minutes(schedule, "complete_minutes", t.complete);
    // Clamped while still 64 bits wide, so a huge number becomes 10 instead of wrapping in the
    // cast.
    t.offensives = static_cast<int>(std::clamp<int64_t>(Minutes(schedule, "offensives", t.offensives), 1, 10));
    t.engagements = static_cast<int>(std::clamp<int64_t>(Minutes(schedule, "engagements", t.engagements), 1, 10));
    return t;
}

std::string Step::OperationId() const {
    return fmt::format("op-{}", operation + 1);
}

std::string Step::OffensiveId() const {
    return phase == kOffensive ? fmt::format("{}-{}", OperationId(), offensive + 1) : "";
}

int Step::OffensivesFought() const {
    return std::max(offensive, 0);
}

// Counts within the current offensive only: engagement index 1 means one is over, the mobilization
// after it means two.
int Step::EngagementsFought() const {
    if (stage == kEngagement) {
        return engagement;
    }
    return stage == kMobilization || stage == kEnd ? engagement + 1 : 0;
}

std::vector<Step> StepsOf(const Timings& t, DateTime calendarStart, int operation) {
    std::vector<Step> steps;
    DateTime at = calendarStart.AddMinutes(static_cast<double>(operation * OperationMinutes(t)));
    const auto add = [&](std::string phase, std::string stage, int offensive, int engagement, int64_t minutes) {
        const DateTime end = at.AddMinutes(static_cast<double>(minutes));
        steps.push_back({operation, std::move(phase), std::move(stage), offensive, engagement, at, end, end});
        at = end;
    };
    add(kOptIn, "", -1, -1, t.optIn);
    const size_t offensiveFrom = steps.size();
    for (int o = 0; o < t.offensives; ++o) {
        add(kOffensive, kMatchmaking, o, -1, t.matchmaking);
        add(kOffensive, kInitialMobilization, o, -1, t.initialMobilization);
        for (int e = 0; e < t.engagements; ++e) {
            add(kOffensive, kEngagement, o, e, t.engagement);
            if (e + 1 < t.engagements) {
                add(kOffensive, kMobilization, o, e, t.mobilization);
            }
        }
        add(kOffensive, kEnd, o, t.engagements - 1, t.end);
    }
    // All offensives form one phase, whose end is known only now; until here each step held its
    // own end.
    for (size_t i = offensiveFrom; i < steps.size(); ++i) {
        steps[i].phaseEnd = at;
    }
    add(kReward, "", t.offensives, -1, t.reward);
    add(kCooldown, "", t.offensives, -1, t.cooldown);
    add(kComplete, "", t.offensives, -1, t.complete);
    return steps;
}

Step StepAt(const Timings& t, DateTime calendarStart, DateTime time) {
    if (time < calendarStart) {
        return StepsOf(t, calendarStart, 0).front();
    }
    const int64_t length = OperationMinutes(t) * 60'000;
    const int64_t elapsed = time.ToUnixMilliseconds() - calendarStart.ToUnixMilliseconds();
    // With the defaults, 10000 minutes after the start give 10000 / 9120 = 1, the second
    // operation, 880 minutes into its opt-in.
    const int operation = static_cast<int>(elapsed / length);
    for (const Step& step : StepsOf(t, calendarStart, operation)) {
        // An end belongs to the next step, so a moment on the boundary is never in two steps.
        if (time < step.end) {
            return step;
        }
    }
    return StepsOf(t, calendarStart, operation + 1).front();
}

}  // namespace tsr::server::war
