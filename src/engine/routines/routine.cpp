/*
 * Turns waits, handles and start requests into calls on `Scheduler`, which keeps the jobs and does
 * the resuming. A `Wait` is plain data until a running routine awaits it; its `await_suspend` then
 * files it with the current job. Handles read the shared job directly, but ending one goes through
 * `Scheduler::End`, so that its coroutines are freed and its waiters told.
 */
#include "engine/routines/routine.h"

#include <unordered_map>

#include "engine/base/checked.h"
#include "engine/routines/future.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/scene_object.h"

namespace tsr::engine {
namespace {

// Both parameters are taken by value, so the new coroutine owns them while it waits. How the
// earlier routine ended makes no difference, since awaiting a handle throws nothing.
Routine RunAfter(RoutineHandle earlier, Routine routine) {
    co_await earlier;
    co_await std::move(routine);
}

}  // namespace

void Wait::await_suspend(std::coroutine_handle<>) const {
    Scheduler::Suspend(*this);
}

Wait NextFrame() {
    return WaitFrames(1);
}

Wait WaitFrames(int count) {
    return {Wait::Kind::Frames, static_cast<double>(count)};
}

Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}

Wait NextFixedStep() {
    return {Wait::Kind::FixedStep};
}

Wait WaitSeconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}

Wait WaitRealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}

Wait WaitUntil(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0, std::move(condition)};
}

Wait WaitWhile(std::function<bool()> condition) {
    // An empty condition counts as false, so the routine goes straight on.
    return WaitUntil([condition = std::move(condition)] { return !condition || !condition(); });
}

RoutineStatus RoutineHandle::Status() const {
    return job ? job->status : RoutineStatus::None;
}

void RoutineHandle::Stop() const {
    Scheduler::End(*this, RoutineStatus::Cancelled);
}

void RoutineHandle::Pause() const {
    if (job) {
        // Only marks the job; a deadline keeps its value. Two seconds awaited at 10 and paused
        // from 11 to 15 are over at the first pass after 15.
        job->paused = true;
    }
}

void RoutineHandle::Resume() const {
    if (job) {
        job->paused = false;
    }
}

bool RoutineHandle::IsPaused() const {
    return IsRunning() && job->paused;
}

void RoutineHandle::await_suspend(std::coroutine_handle<>) const {
    Scheduler::SuspendUntilEnded(*this);
}

std::exception_ptr RoutineHandle::Error() const {
    if (!job || !job->error) {
        return nullptr;
    }
    // Keeps `~Job` from logging an error that somebody has asked for.
    job->errorSeen = true;
    return job->error;
}

void RoutineHandle::RequireSuccess() const {
    switch (Status()) {
        case RoutineStatus::Succeeded: return;
        case RoutineStatus::Failed: std::rethrow_exception(Error());
        case RoutineStatus::Cancelled: throw Cancelled();
        case RoutineStatus::None:
        case RoutineStatus::Running: ThrowMisuse("a result was asked for before there was one");
    }
}

RoutineHandle Routines::Run(Routine routine, const RunOptions& options) {
    return Scheduler::Start(std::move(routine), options, Scheduler::Errors::Log);
}

RoutineHandle Routines::RunSingleton(Routine routine, RoutineHandle key, SingletonPolicy policy,
                                     const RunOptions& options) {
    if (key.IsRunning()) {
        switch (policy) {
            case SingletonPolicy::Abort: return key;
            case SingletonPolicy::AbortAndUnpause: key.Resume(); return key;
            case SingletonPolicy::Overwrite: key.Stop(); break;
            // The handle returned then names the wrapper, which is running while it waits, so a
            // third routine keyed on it queues behind the second.
            case SingletonPolicy::Wait: routine = RunAfter(key, std::move(routine)); break;
        }
    }
    return Run(std::move(routine), options);
}

RoutineHandle Routines::RunSingleton(Routine routine, const SceneObject& key, SingletonPolicy policy,
                                     const RunOptions& options) {
    static auto& latest = *new std::unordered_map<int, RoutineHandle>;
    std::erase_if(latest, [](const auto& entry) { return entry.second.IsDone(); });
    const int id = key.InstanceId();
    // `latest[id]` goes in as a copy, empty for a new key, because the routine may call back into
    // this function during its first run and change the map.
    const RoutineHandle handle = RunSingleton(std::move(routine), latest[id], policy, options);
    // A routine that restarted itself before its first wait has already filed its successor.
    if (handle.IsRunning()) {
        latest[id] = handle;
    }
    return handle;
}

int Routines::RunningCount() {
    return Scheduler::RunningCount();
}

RoutineHandle detail::StartQuietly(Routine routine, const RunOptions& options) {
    return Scheduler::Start(std::move(routine), options, Scheduler::Errors::Keep);
}

RoutineHandle detail::MakePending() {
    return Scheduler::MakePending();
}

void detail::Settle(const RoutineHandle& pending, RoutineStatus status, std::exception_ptr error) {
    // `RequireSuccess` rethrows the error of a failed job, and rethrowing a null one is undefined.
    if (status == RoutineStatus::Failed && !error) {
        ThrowMisuse("a promise cannot fail without an error");
    }
    Scheduler::End(pending, status, std::move(error));
}

// Waiting in turn adds up to no more than the longest: with ends after 3, 1 and 2 seconds it
// finishes at about 3, as ended handles don't suspend it.
Routine WhenAll(std::vector<RoutineHandle> handles) {
    for (const RoutineHandle& handle : handles) {
        co_await handle;
    }
}

}  // namespace tsr::engine
