#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/routines/task.h"
#include "engine/routines/wait.h"

namespace tsr::engine {

namespace detail {
struct Job;
}  // namespace detail

enum class RoutineStatus { None, Running, Succeeded, Failed, Cancelled };

// Names a routine that was started. Dropping the handle does not stop it. Awaiting it waits for its end, however that
// comes; an invalid handle counts as ended.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // True once it names a routine, running or not.
    bool IsValid() const { return job != nullptr; }
    explicit operator bool() const { return IsValid(); }
    bool operator==(const RoutineHandle&) const = default;

    RoutineStatus Status() const;
    // Also while paused.
    bool IsRunning() const { return Status() == RoutineStatus::Running; }
    bool IsDone() const { return !IsRunning(); }

    // A routine that stops itself runs on to its next wait, and ends there.
    void Stop() const;
    void Pause() const;
    void Resume() const;
    bool IsPaused() const;

    bool await_ready() const { return IsDone(); }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const {}

protected:
    // What it failed with, or null. Asking counts as handling the error.
    std::exception_ptr Error() const;
    // Throws its error, `Cancelled`, or a complaint that it is still running.
    void RequireSuccess() const;

private:
    friend class Scheduler;

    explicit RoutineHandle(std::shared_ptr<detail::Job> job) : job(std::move(job)) {}

    std::shared_ptr<detail::Job> job;
};

// The pass of the frame in which a routine is resumed: after the Update hooks, or after the LateUpdate hooks.
enum class Segment { Update, LateUpdate };

struct RunOptions {
    Segment segment = Segment::Update;
    // The routine is dropped once this is destroyed.
    const Trackable* cancelWith = nullptr;
    // The routine rests while this is not active and enabled, and is dropped once it is destroyed.
    const Component* pauseWith = nullptr;
};

// What `RunSingleton` does when the earlier routine is still running.
enum class SingletonPolicy {
    Abort,            // Drops the new routine and answers the old handle.
    Overwrite,        // Stops the old one first.
    Wait,             // Starts the new one when the old one has ended.
    AbortAndUnpause,  // As Abort, and resumes the old one.
};

// Runs routines that belong to no component: they go on whatever is deactivated. Each runs to its first wait before
// the call returns, and what it throws is logged.
class Routines {
public:
    static RoutineHandle Run(Routine routine, const RunOptions& options = {});
    // For a coroutine lambda: pass the lambda itself, uncalled.
    template <RoutineLambda F>
    static RoutineHandle Run(F lambda, const RunOptions& options = {}) {
        return Run(KeepAlive(std::move(lambda)), options);
    }

    // The key is the earlier run's handle, or an object that has one such routine at a time.
    static RoutineHandle RunSingleton(Routine routine, RoutineHandle key, SingletonPolicy policy,
                                      const RunOptions& options = {});
    static RoutineHandle RunSingleton(Routine routine, const SceneObject& key, SingletonPolicy policy,
                                      const RunOptions& options = {});

    // How many routines and tasks of any kind have not ended.
    static int RunningCount();
};

}  // namespace tsr::engine
