#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/routines/future.h"

namespace tsr::engine {

// Marks work that is on its way, such as a request. While any token is held, a virtual clock stands still and the
// next frame waits (running the Poll phase), so that a headless run does not depend on the machine's speed.
class InFlight {
public:
    // Holds nothing.
    InFlight() = default;
    [[nodiscard]] static InFlight Begin();
    static bool Any();
    // Tells the main thread, if it is waiting for work in flight, that some of it has moved on. Any thread may call it.
    static void Announce();
    // Blocks for at most `seconds`, or until an announcement that came since the last wait.
    static void AwaitAnnouncement(double seconds);

    InFlight(InFlight&& other) noexcept : held(std::exchange(other.held, false)) {}
    InFlight& operator=(InFlight other) noexcept {
        std::swap(held, other.held);
        return *this;
    }
    ~InFlight() { End(); }

    void End();

private:
    bool held = false;
};

// The pool threads. Work gets data that it owns and touches no game state; it counts as in flight.
class Workers {
public:
    using Completion = std::function<void(std::exception_ptr)>;

    // Runs `work` on a pool thread, then `done` on the main thread at the start of a frame, with what `work` threw.
    // Without `done` an error is logged. Both are destroyed on the main thread.
    static void Run(std::function<void()> work, Completion done = {});
    // Runs a function on the main thread at the start of a frame. Any thread may call this.
    static void PostToMain(std::function<void()> function);

    // Blocks until no work is left, running the completions as they come.
    static void Finish();
    // Waits at most `seconds` for the jobs handed in to end, then stops the pool's threads and leaves the completions
    // to the next frame, as ever. The next job starts them again, also in a copy of this process (fork), which carries
    // no thread. False, with the threads still there, when a job is still running.
    static bool StopThreadsWhenIdle(double seconds);

private:
    friend class Engine;

    // Runs the completions that are ready, in the order in which their work was handed in.
    static void Deliver();
    // Blocks for at most `seconds`; true when no work is queued or running.
    static bool WaitIdle(double seconds);
    static void StopThreads();
    static void JoinThreads();
};

// Runs `work` on a pool thread; the future ends on the main thread. Work whose token is cancelled before it begins is
// not run.
template <class F, class T = std::invoke_result_t<F&>>
Future<T> RunOnWorker(F work, CancellationToken token = {}) {
    struct Shared {
        F work;
        detail::ResultSlot<T> result;
    };
    const auto shared = std::make_shared<Shared>(Shared{std::move(work), {}});
    const Promise<T> promise;
    Workers::Run(
        [shared, token] {
            token.ThrowIfCancellationRequested();
            if constexpr (std::is_void_v<T>) {
                shared->work();
            } else {
                shared->result.emplace(shared->work());
            }
        },
        [shared, promise](std::exception_ptr error) {
            if (error) {
                promise.SetError(std::move(error));
            } else if constexpr (std::is_void_v<T>) {
                promise.SetResult();
            } else {
                promise.SetResult(std::move(*shared->result));
            }
        });
    return promise.GetFuture();
}

}  // namespace tsr::engine
