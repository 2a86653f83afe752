/*
 * Spreads work over frames through one static deadline, which moves only when somebody asks after
 * it has passed.
 */
#include "core/routines/threading_utility.h"

#include <limits>

#include "engine/scene/clock.h"

namespace tsr::ThreadingUtility {

float GetStartTimeForNextFrame(float frameTimeIncrease) {
    static float deadline = std::numeric_limits<float>::lowest();
    if (const float now = Clock::RealTime(); deadline < now) {
        // Asked at 10 s with 0.033, it answers 10.033 to everyone until then, whatever increase
        // they pass.
        deadline = now + frameTimeIncrease;
    }
    return deadline;
}

bool ShouldPassedInTimeWaitUntilNextFrame(float& lastDeadline, float frameTimeIncrease) {
    const float deadline = GetStartTimeForNextFrame(frameTimeIncrease);
    return std::exchange(lastDeadline, deadline) != deadline;
}

Routine FrameBudget::Pace() {
    if (deadline <= Clock::RealTime()) {
        // Waiting comes first, so the new deadline is read in the next frame.
        co_await NextFrame();
        deadline = GetStartTimeForNextFrame();
    }
}

}  // namespace tsr::ThreadingUtility
