#pragma once

#include "engine/base/delegate.h"
#include "engine/routines/routine.h"

namespace tsr {

// Calls back once, after a whole number of seconds of game time, unless it is stopped or destroyed first.
class Timer : public Trackable {
public:
    explicit Timer(double duration) : duration(duration) {}

    // Rounded, halves to even, when the timer starts.
    double duration;
    // From `start` to `stop`, also once the time is up.
    bool running = false;

    // Replaces the earlier one.
    void AddEventListener(Action action) { onTimerCompleted = std::move(action); }

    // Counts from now, also when it was counting already.
    void start();
    void stop();
    void reset();

private:
    Routine Method();

    Action onTimerCompleted;
    RoutineHandle corutine;
};

}  // namespace tsr
