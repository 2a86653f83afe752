/*
 * Runs routines as jobs: a stack of coroutines that await one another, plus what the innermost one
 * waits for. `Start` runs a job to its first wait, and `RunPass` later resumes the jobs that are
 * due in that pass. While a coroutine runs, its job is `current`, and the `Suspend` functions
 * record the next wait there before control returns to the loop in `Resume`. `EndJob` sets the
 * final status once; `Retire` then frees the coroutines and wakes the waiters.
 */
#include "engine/routines/scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/scene/clock.h"
#include "engine/scene/component.h"

namespace tsr::engine {
namespace {

using detail::Job;
using JobPtr = std::shared_ptr<Job>;
using Waiting = Job::Waiting;

// Sixty frames of 1/60 s must count as a second, whatever the rounding.
constexpr double kTimeTolerance = 1e-5;

struct SchedulerState {
    std::vector<JobPtr> jobs;  // In starting order. Ended ones leave only after the update pass.
    JobPtr current;
    std::uint64_t passCount = 0;
};

SchedulerState& TheSchedulerState() {
    static SchedulerState& state = *new SchedulerState;
    return state;
}

void Resume(JobPtr job);

bool IsRunning(const Job& job) {
    return job.status == RoutineStatus::Running;
}

bool IsGone(Watch watch) {
    return watch.IsSet() && !watch.IsAlive();
}

bool IsResting(const Job& job) {
    const Component* pauseWith = job.pauseWith;
    return job.paused || (pauseWith && !pauseWith->IsActiveAndEnabled());
}

bool HasLostOwner(const Job& job) {
    return IsGone(job.cancelWith) || IsGone(job.pauseWith.GetWatch());
}

// How many coroutines, from the root inward, can still run.
size_t LivingDepth(const Job& job) {
    // A gone object takes the coroutines inside its own along. With frames A, B, C and only B's
    // object gone, the depth is 1, so C is lost too.
    size_t depth = 0;
    while (depth < job.frames.size() && !IsGone(job.frames[depth]->self)) {
        ++depth;
    }
    return depth;
}

void LogError(Job& job) {
    job.errorSeen = true;
    Guarded("a routine", [&] { std::rethrow_exception(job.error); });
}

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Cancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Frees what an ended job holds, and tells those who wait for it.
void Retire(Job& job) {
    // The list holds bare pointers into coroutines that `root` owns, so it is emptied before
    // `root` is destroyed, which unwinds the nested tasks as well.
    job.frames.clear();
    job.awaited = nullptr;
    job.condition = nullptr;
    job.root = Routine();
    if (job.status == RoutineStatus::Failed && job.logsErrors) {
        LogError(job);
    }
    const auto waiters = std::exchange(job.waiters, {});
    // Stopping happens in the middle of tearing things down, so its waiters find out in their next pass.
    if (job.status == RoutineStatus::Cancelled) {
        return;
    }
    for (const auto& weak : waiters) {
        const JobPtr waiter = weak.lock();
        // A waiter may have been stopped or gone on to another wait since it signed up. One that
        // is skipped because it rests finds the job ended in a later pass.
        if (waiter && waiter->awaited.get() == &job && !waiter->executing && !IsResting(*waiter)) {
            Resume(waiter);
        }
    }
}

// Takes its own pointer because destroying the coroutines can drop the caller's.
void EndJob(JobPtr job, RoutineStatus status, std::exception_ptr error = nullptr) {
    if (!job || !IsRunning(*job)) {
        return;
    }
    if (error && IsCancellation(error)) {
        job->status = RoutineStatus::Cancelled;
    } else {
        job->status = status;
        job->error = std::move(error);
    }
    // While the job's own code is on the call stack, its coroutines and condition can't be
    // destroyed; `Resume` or `TestCondition` then retires it on the way out.
    if (!job->executing) {
        Retire(*job);
    }
}

void BeginWait(Job& job, Waiting waiting) {
    const bool late = job.segment == Segment::LateUpdate;
    job.waiting = waiting;
    job.pass = late ? RoutinePass::LateUpdate : RoutinePass::Update;
    job.waitBeganInPass = TheSchedulerState().passCount;
    // An Update job that begins to wait in frame 10 is due from frame 11. A LateUpdate job may
    // still run in frame 10 if that pass is yet to come; `waitBeganInPass` keeps it out of a pass
    // already under way.
    job.firstFrame = Clock::FrameCount() + (late ? 0 : 1);
}

// Runs the innermost coroutine until it waits, awaits another or returns.
void RunInnermost(const JobPtr& job) {
    const size_t depth = LivingDepth(*job);
    if (depth == 0 || HasLostOwner(*job)) {
        EndJob(job, RoutineStatus::Cancelled);
        return;
    }
    // Coroutines of gone objects are dropped unresumed and the one that awaited them goes on:
    // `TakeResult` finds no value and throws `Cancelled`, or simply returns for a void task.
    job->frames.resize(depth);
    detail::CoroutineFrame& frame = *job->frames.back();
    frame.handle.resume();

    if (!frame.handle.done()) {
        // A valid await either enters a task, which adds a frame, or records a wait. Without
        // either, nothing would tell when to resume the job.
        if (job->frames.size() == depth && job->waiting == Waiting::Nothing) {
            EndJob(job, RoutineStatus::Failed,
                   std::make_exception_ptr(Misuse("a routine can await only a wait, a task, a handle or a future")));
        }
        return;
    }
    // `frame` stays valid, because the awaiting coroutine, or `root`, owns it. An outer coroutine
    // runs next, from the loop in `Resume`, and takes the result or error.
    job->frames.pop_back();
    if (!job->frames.empty()) {
        return;
    }
    if (frame.error && !IsRunning(*job) && !IsCancellation(frame.error)) {
        // It stopped itself and then threw: nobody else will hear of that.
        Guarded("a routine", [&] { std::rethrow_exception(frame.error); });
    }
    EndJob(job, frame.error ? RoutineStatus::Failed : RoutineStatus::Succeeded, frame.error);
}

void Resume(JobPtr job) {
    // Calls nest when a routine starts another or wakes a waiter, so the outer job is put back
    // afterwards, before `Retire` can run more code.
    JobPtr outer = std::exchange(TheSchedulerState().current, job);
    job->executing = true;
    job->waiting = Waiting::Nothing;
    job->awaited = nullptr;
    job->condition = nullptr;
    // Entering a task leaves `waiting` at Nothing, so the loop runs it at once.
    while (IsRunning(*job) && job->waiting == Waiting::Nothing) {
        RunInnermost(job);
    }
    job->executing = false;
    TheSchedulerState().current = std::move(outer);
    if (!IsRunning(*job)) {
        Retire(*job);
    }
}

// The condition is game code: it may throw, or stop the very routine that waits for it.
bool TestCondition(const JobPtr& job) {
    bool met = false;
    job->executing = true;
    try {
        met = job->condition();
    } catch (...) {
        // A throw in the first test, made by `await_ready`, reaches the coroutine; one caught here
        // ends the whole job without passing through it.
        EndJob(job, RoutineStatus::Failed, std::current_exception());
    }
    job->executing = false;
    if (!IsRunning(*job)) {
        Retire(*job);
        return false;
    }
    return met;
}

bool IsDue(const JobPtr& job, int frame) {
    if (job->waiting == Waiting::Job) {
        return !IsRunning(*job->awaited);
    }
    if (frame < job->firstFrame) {
        return false;
    }
    switch (job->waiting) {
        case Waiting::Time: return Clock::PreciseTime() + kTimeTolerance >= job->deadline;
        case Waiting::RealTime: return Clock::PreciseRealTime() + kTimeTolerance >= job->deadline;
        case Waiting::Condition: return TestCondition(job);
        default: return true;
    }
}

void Visit(JobPtr job, int frame) {
    // When an inner coroutine is lost, the job goes on whatever it waited for. `IsDue` isn't asked
    // then, as the condition could use the gone object.
    const size_t depth = LivingDepth(*job);
    if (depth == 0 || HasLostOwner(*job)) {
        EndJob(std::move(job), RoutineStatus::Cancelled);
    } else if (!IsResting(*job) && (depth < job->frames.size() || IsDue(job, frame))) {
        Resume(std::move(job));
    }
}

}  // namespace

detail::Job::~Job() {
    // True when the last pointer to a quietly started job goes and nobody asked for its error.
    if (error && !errorSeen) {
        LogError(*this);
    }
}

void detail::EnterFrame(CoroutineFrame& frame) {
    Scheduler::Current().frames.push_back(&frame);
}

RoutineHandle Scheduler::Start(Routine routine, const RunOptions& options, Errors errors, const Component* owner) {
    const auto job = std::make_shared<Job>();
    if (!routine) {
        job->status = RoutineStatus::Succeeded;
        return RoutineHandle(job);
    }
    // Must come before the move, which leaves `routine.frame` null.
    job->frames.push_back(routine.frame);
    job->root = std::move(routine);
    job->segment = options.segment;
    job->cancelWith = WatchOf(options.cancelWith);
    job->pauseWith = options.pauseWith;
    job->logsErrors = errors == Errors::Log;
    job->owner = owner;
    TheSchedulerState().jobs.push_back(job);
    if (IsResting(*job)) {
        BeginWait(*job, Waiting::Pass);
    } else {
        Resume(job);
    }
    return RoutineHandle(job);
}

RoutineHandle Scheduler::MakePending() {
    // Not filed in `jobs`, so no pass visits it and `StopAll` passes it by: it runs until `End` is
    // called.
    return RoutineHandle(std::make_shared<Job>());
}

void Scheduler::End(const RoutineHandle& handle, RoutineStatus status, std::exception_ptr error) {
    EndJob(handle.job, status, std::move(error));
}

Job& Scheduler::Current() {
    return Deref(TheSchedulerState().current);
}

void Scheduler::Suspend(const Wait& wait) {
    Job& job = Current();
    switch (wait.kind) {
        case Wait::Kind::Frames:
            BeginWait(job, Waiting::Pass);
            // Replaces the frame set by `BeginWait`: three frames awaited in frame 10 end in frame
            // 13, and a count of 0 or less is taken as 1.
            job.firstFrame = TruncateToInt(Clock::FrameCount() + std::max(wait.amount, 1.0));
            break;
        case Wait::Kind::Seconds:
            BeginWait(job, Waiting::Time);
            job.deadline = Clock::PreciseTime() + wait.amount;
            break;
        case Wait::Kind::RealSeconds:
            BeginWait(job, Waiting::RealTime);
            job.deadline = Clock::PreciseRealTime() + wait.amount;
            break;
        case Wait::Kind::FixedStep:
        case Wait::Kind::EndOfFrame:
            BeginWait(job, Waiting::Pass);
            job.pass = wait.kind == Wait::Kind::FixedStep ? RoutinePass::FixedStep : RoutinePass::EndOfFrame;
            // Frame numbers don't matter here. If a frame has several fixed steps, a routine can
            // go on in each, since each pass has its own number.
            job.firstFrame = 0;
            break;
        case Wait::Kind::Condition:
            BeginWait(job, Waiting::Condition);
            job.condition = wait.condition;
            break;
    }
}

void Scheduler::SuspendUntilEnded(const RoutineHandle& other) {
    Job& job = Current();
    BeginWait(job, Waiting::Job);
    job.awaited = other.job;
    // `await_ready` has turned away invalid handles, so `other.job` isn't null. The pointer back
    // is weak, as the waiter already holds the awaited job.
    other.job->waiters.push_back(TheSchedulerState().current);
}

void Scheduler::RunPass(RoutinePass pass) {
    SchedulerState& state = TheSchedulerState();
    const std::uint64_t thisPass = ++state.passCount;
    const int frame = Clock::FrameCount();
    // Visits can append jobs and so move the array: hence the index and the count taken
    // beforehand. Jobs started during the pass are left for a later one.
    for (size_t i = 0, count = state.jobs.size(); i < count; ++i) {
        const Job& job = *state.jobs[i];
        if (job.pass == pass && IsRunning(job) && job.waitBeganInPass != thisPass && !job.executing) {
            Visit(state.jobs[i], frame);
        }
    }
    if (pass == RoutinePass::Update) {
        std::erase_if(state.jobs, [](const JobPtr& job) { return !IsRunning(*job); });
    }
}

void Scheduler::DropOrphans() {
    const std::vector<JobPtr>& jobs = TheSchedulerState().jobs;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (const Job& job = *jobs[i]; IsRunning(job) && (HasLostOwner(job) || LivingDepth(job) < job.frames.size())) {
            Visit(jobs[i], Clock::FrameCount());
        }
    }
}

void Scheduler::StopOwnedBy(const Component& owner) {
    const std::vector<JobPtr>& jobs = TheSchedulerState().jobs;
    // The size is read anew each time, since destroying coroutines runs game code that may start
    // routines.
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (jobs[i]->owner == &owner) {
            EndJob(jobs[i], RoutineStatus::Cancelled);
        }
    }
}

void Scheduler::StopAll() {
    std::vector<JobPtr>& jobs = TheSchedulerState().jobs;
    for (size_t i = 0; i < jobs.size(); ++i) {
        EndJob(jobs[i], RoutineStatus::Cancelled);
    }
    jobs.clear();
}

int Scheduler::RunningCount() {
    return static_cast<int>(
        std::ranges::count_if(TheSchedulerState().jobs, [](const JobPtr& job) { return IsRunning(*job); }));
}

}  // namespace tsr::engine
