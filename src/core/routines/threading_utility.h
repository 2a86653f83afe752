#pragma once

#include "engine/routines/routine.h"

// One deadline, in real seconds, for all work that is spread over frames, so that together it takes one slice a frame.
namespace tsr::ThreadingUtility {

inline constexpr float kMaxFrameTime = 0.033f;

// The deadline. Whoever first asks after it has passed opens a new slice of that length.
float GetStartTimeForNextFrame(float frameTimeIncrease = kMaxFrameTime);
// True, with `lastDeadline` brought up to date, when a new slice has opened since the caller last looked.
bool ShouldPassedInTimeWaitUntilNextFrame(float& lastDeadline, float frameTimeIncrease = kMaxFrameTime);

// One worker's share in that budget:
//
//     FrameBudget budget;
//     for (Quest* quest : quests) {
//         quest->SetUp();
//         co_await budget.Pace();
//     }
class FrameBudget : public Trackable {
public:
    // Waits for the next frame if the slice is used up.
    Routine Pace();

private:
    float deadline = GetStartTimeForNextFrame();
};

}  // namespace tsr::ThreadingUtility
