#pragma once

#include "engine/base/delegate.h"
#include "engine/routines/future.h"

// Routines for code that has no component of its own, shared waits, and delayed callbacks. Empty callbacks are skipped.
namespace tsr::RoutineUtil {

// `co_await RoutineUtil::kWaitForOneSecond;` The seconds are game time.
extern const Wait kWaitForEndOfFrame;
extern const Wait kWaitForFixedUpdate;
extern const Wait kWaitForOneSecond;
extern const Wait kWaitForHalfSecond;
extern const Wait kWaitForQuarterSecond;
extern const Wait kWaitForTenthSecond;
extern const Wait kWaitForZeroPoint15Seconds;
extern const Wait kWaitForZeroPoint8Seconds;
extern const Wait kWaitForZeroPoint9Seconds;
extern const Wait kWaitForZeroPointZero4Seconds;
extern const Wait kWaitForZeroPointZero3Seconds;

// Cancelled, for good, when the game quits. Any thread may read it.
const CancellationToken& ExitCancellationToken();

// Makes the hidden host of `Start`. It runs by itself as the engine starts.
void Initialize();
// The routine outlives every scene. Once the game has quit nothing starts, and the handle is invalid.
RoutineHandle Start(Routine routine);
template <RoutineLambda F>
RoutineHandle Start(F lambda) {
    return Start(KeepAlive(std::move(lambda)));
}
void Stop(const RoutineHandle& handle);

// These start on the owner, and so end without the callback when it is deactivated or destroyed.

// With an invalid handle it calls back at once, and starts nothing.
RoutineHandle AppendCallback(Component& owner, RoutineHandle routine, Action callback);
RoutineHandle DelayAction(Component& owner, float seconds, Action callback);
RoutineHandle UnscaledDelayAction(Component& owner, float seconds, Action callback);

// The same, not started.
Routine AppendCallback(RoutineHandle routine, Action callback);
Routine DelayAction(float seconds, Action callback);
Routine UnscaledDelayAction(float seconds, Action callback);

}  // namespace tsr::RoutineUtil

namespace tsr {
namespace RoutinesUtility = RoutineUtil;
}  // namespace tsr
