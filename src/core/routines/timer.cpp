/*
 * Runs a single coroutine for each timer, which waits and then calls back.
 */
#include "core/routines/timer.h"

#include "engine/base/math.h"

namespace tsr {

void Timer::start() {
    running = true;
    corutine = Routines::RunSingleton(Method(), corutine, SingletonPolicy::Overwrite);
}

void Timer::stop() {
    running = false;
    corutine.Stop();
}

void Timer::reset() {
    stop();
    start();
}

Routine Timer::Method() {
    // A duration of 2.5 waits 2 seconds, and 3.5 waits 4.
    co_await WaitSeconds(static_cast<float>(RoundHalfEvenToInt(duration)));
    onTimerCompleted();
}

}  // namespace tsr
