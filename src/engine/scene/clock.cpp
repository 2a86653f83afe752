/*
 * Turns frames into game time, fixed-step time and a calendar date. Reset zeroes everything; from
 * then on a frame is counted, advanced once, and NextFixedStep is asked until it answers false,
 * while fixed time catches up with game time. Frame values sit in a plain struct, and what other
 * threads may ask for is held in atomics.
 */
#include "engine/scene/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace tsr::engine {
namespace {

using Steady = std::chrono::steady_clock;

// Noon of Monday, 2 March 2026.
constexpr std::int64_t kVirtualStartUnixSeconds = 1'772'452'800;
constexpr float kShortestFixedStep = 0.0001f;
// Keeps a step that is due from slipping to the next frame through rounding.
constexpr double kFixedStepTolerance = 1e-7;

struct FrameClock {
    int frameCount = 0;
    double time = 0;
    double fixedTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float timeScale = 1;
    float fixedDelta = 0.02f;
    bool inFixedStep = false;
};

constinit FrameClock frame;

// What other threads may read.
constinit std::atomic<bool> virtualClock = true;
constinit std::atomic<double> unscaledTime = 0;
constinit std::atomic<Steady::time_point> startedAt{};
constinit std::atomic<std::int64_t> calendarShiftTicks = 0;

DateTime UnshiftedUtcNow() {
    if (virtualClock) {
        return DateTime::FromUnixSeconds(kVirtualStartUnixSeconds).AddSeconds(unscaledTime);
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::FromUnixMicroseconds(std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}

}  // namespace

float Clock::DeltaTime() {
    return frame.inFixedStep ? frame.fixedDelta : frame.delta;
}

float Clock::Time() {
    return static_cast<float>(PreciseTime());
}

double Clock::PreciseTime() {
    return frame.time;
}

float Clock::UnscaledDeltaTime() {
    return frame.unscaledDelta;
}

float Clock::UnscaledTime() {
    return static_cast<float>(unscaledTime);
}

float Clock::RealTime() {
    return static_cast<float>(PreciseRealTime());
}

double Clock::PreciseRealTime() {
    return virtualClock ? unscaledTime.load() : std::chrono::duration<double>(Steady::now() - startedAt.load()).count();
}

DateTime Clock::UtcNow() {
    return UnshiftedUtcNow().AddTicks(calendarShiftTicks);
}

void Clock::SetUtcNow(DateTime utc) {
    // Stored as a distance and not as a date, so the calendar runs on from the moment that was
    // set.
    calendarShiftTicks = (utc - UnshiftedUtcNow()).Ticks();
}

int Clock::FrameCount() {
    return frame.frameCount;
}

float Clock::TimeScale() {
    return frame.timeScale;
}

void Clock::SetTimeScale(float scale) {
    frame.timeScale = std::max(0.0f, scale);
}

float Clock::FixedDeltaTime() {
    return frame.fixedDelta;
}

void Clock::SetFixedDeltaTime(float seconds) {
    // With a step of 0, fixed time would never catch up and the frame's loop over the fixed steps
    // would not end.
    frame.fixedDelta = std::max(kShortestFixedStep, seconds);
}

bool Clock::IsVirtual() {
    return virtualClock;
}

void Clock::Reset(bool isVirtual) {
    frame = {};
    virtualClock = isVirtual;
    unscaledTime = 0;
    calendarShiftTicks = 0;
    startedAt = Steady::now();
}

void Clock::CountFrame() {
    ++frame.frameCount;
}

void Clock::Advance(double seconds) {
    unscaledTime = unscaledTime + seconds;
    frame.unscaledDelta = static_cast<float>(seconds);
    // The limit comes before the scale: a frame of 0.5 s at scale 2 adds 1/3 * 2, about 0.67 s, to
    // game time, but 0.5 s to unscaled time.
    frame.delta = std::min(frame.unscaledDelta, kMaxDeltaTime) * frame.timeScale;
    frame.time += frame.delta;
}

void Clock::AdvanceToNow() {
    Advance(PreciseRealTime() - unscaledTime);
}

// With frames of 1/60 s and steps of 0.02 s, game time is 0.017, 0.033 and 0.05 after three
// frames, which gives 0, 1 and 1 steps. The final false also clears the flag, so that DeltaTime
// returns the frame's delta again.
bool Clock::NextFixedStep() {
    frame.inFixedStep = frame.fixedTime + frame.fixedDelta <= frame.time + kFixedStepTolerance;
    if (frame.inFixedStep) {
        frame.fixedTime += frame.fixedDelta;
    }
    return frame.inFixedStep;
}

}  // namespace tsr::engine
