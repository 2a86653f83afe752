/*
 * Keeps one hidden component alive across scenes to run routines that have no owner, and cancels a
 * shared token when that component ends. The callbacks that take an owner do not use this host:
 * they build the unstarted routine of the same name and start it on the component given. A frame
 * hook calls `Initialize` in the Start phase, and until then `Start` has nothing to run on.
 */
#include "core/routines/routine_util.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace tsr::RoutineUtil {
namespace {

// Built on the first call, so the token can be asked for before this file's other globals exist.
CancellationTokenSource& ExitSource() {
    static CancellationTokenSource source;
    return source;
}

// Hosts the routines of `Start`. Its end is the end of the game.
class Scheduler : public Component {
    // The end of the host is enough to cancel, whichever of the two hooks brings it.
    void OnQuit() override { ExitSource().Cancel(); }
    void OnDestroy() override { ExitSource().Cancel(); }
};

Ref<Scheduler> scheduler;
const FrameHook initializeAtStart(Phase::Start, &Initialize);

}  // namespace

const Wait kWaitForEndOfFrame = EndOfFrame();
const Wait kWaitForFixedUpdate = NextFixedStep();
const Wait kWaitForOneSecond = WaitSeconds(1);
const Wait kWaitForHalfSecond = WaitSeconds(0.5f);
const Wait kWaitForQuarterSecond = WaitSeconds(0.25f);
const Wait kWaitForTenthSecond = WaitSeconds(0.1f);
const Wait kWaitForZeroPoint15Seconds = WaitSeconds(0.15f);
const Wait kWaitForZeroPoint8Seconds = WaitSeconds(0.8f);
const Wait kWaitForZeroPoint9Seconds = WaitSeconds(0.9f);
const Wait kWaitForZeroPointZero4Seconds = WaitSeconds(0.04f);
const Wait kWaitForZeroPointZero3Seconds = WaitSeconds(0.03f);

const CancellationToken& ExitCancellationToken() {
    return ExitSource().Token();
}

void Initialize() {
    // With a host in place a further call changes nothing, so calling it by hand does not clash
    // with the hook.
    if (!scheduler) {
        SceneObject& host = SceneObject::Create("RoutineUtil");
        host.KeepAcrossScenes();
        scheduler = &host.AddComponent<Scheduler>();
    }
}

RoutineHandle Start(Routine routine) {
    // Without a host the routine is dropped here, so check the handle if the work matters.
    return scheduler ? scheduler->StartRoutine(std::move(routine)) : RoutineHandle();
}

void Stop(const RoutineHandle& handle) {
    handle.Stop();
}

RoutineHandle AppendCallback(Component& owner, RoutineHandle routine, Action callback) {
    // The callback runs inside this call, before the caller has received any handle.
    if (!routine) {
        callback();
        return {};
    }
    return owner.StartRoutine(AppendCallback(std::move(routine), std::move(callback)));
}

RoutineHandle DelayAction(Component& owner, float seconds, Action callback) {
    return owner.StartRoutine(DelayAction(seconds, std::move(callback)));
}

RoutineHandle UnscaledDelayAction(Component& owner, float seconds, Action callback) {
    return owner.StartRoutine(UnscaledDelayAction(seconds, std::move(callback)));
}

Routine AppendCallback(RoutineHandle routine, Action callback) {
    co_await routine;
    callback();
}

Routine DelayAction(float seconds, Action callback) {
    // Game time, so the callback is held back while the time scale is 0.
    co_await WaitSeconds(seconds);
    callback();
}

Routine UnscaledDelayAction(float seconds, Action callback) {
    co_await WaitRealSeconds(seconds);
    callback();
}

}  // namespace tsr::RoutineUtil
