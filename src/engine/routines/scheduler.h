#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routines/routine.h"

namespace tsr::engine {

// The points of the frame at which waiting routines are looked at.
enum class RoutinePass : std::uint8_t { Update, LateUpdate, FixedStep, EndOfFrame };

namespace detail {

// One started routine with the coroutines that it awaits, or one promise.
struct Job {
    enum class Waiting : std::uint8_t { Nothing, Pass, Time, RealTime, Condition, Job };

    ~Job();

    RoutineStatus status = RoutineStatus::Running;
    Waiting waiting = Waiting::Nothing;
    RoutinePass pass = RoutinePass::Update;
    Segment segment = Segment::Update;
    bool paused = false;
    bool executing = false;
    bool logsErrors = false;
    bool errorSeen = false;

    std::uint64_t waitBeganInPass = 0;
    int firstFrame = 0;
    double deadline = 0;
    std::function<bool()> condition;
    std::shared_ptr<Job> awaited;

    const Component* owner = nullptr;
    Watch cancelWith;
    Ref<const Component> pauseWith;

    Routine root;
    std::vector<CoroutineFrame*> frames;  // From the root inward.
    std::vector<std::weak_ptr<Job>> waiters;
    std::exception_ptr error;
};

}  // namespace detail

// Resumes every routine; for the engine's own use. Coroutines are resumed only from here, one at a time, which is
// what lets a routine be stopped, or lose its owner, at any moment.
class Scheduler {
public:
    enum class Errors { Log, Keep };

    static RoutineHandle Start(Routine routine, const RunOptions& options, Errors errors,
                               const Component* owner = nullptr);
    static RoutineHandle MakePending();
    static void End(const RoutineHandle& handle, RoutineStatus status, std::exception_ptr error = nullptr);

    // The routine whose code is running.
    static detail::Job& Current();
    static void Suspend(const Wait& wait);
    static void SuspendUntilEnded(const RoutineHandle& other);

    static void RunPass(RoutinePass pass);
    // Unwinds the coroutines whose object is gone, so that their locals can still touch its memory.
    static void DropOrphans();
    static void StopOwnedBy(const Component& owner);
    static void StopAll();
    static int RunningCount();
};

}  // namespace tsr::engine
