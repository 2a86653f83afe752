#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/routines/routine.h"

namespace tsr::engine {

namespace detail {

RoutineHandle StartQuietly(Routine routine, const RunOptions& options);
RoutineHandle MakePending();
// Ends a pending handle and resumes whoever awaits it.
void Settle(const RoutineHandle& pending, RoutineStatus status, std::exception_ptr error);

template <class T>
using ResultSlot = std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>;

template <class T>
Routine StoreResult(Task<T> task, std::shared_ptr<ResultSlot<T>> slot) {
    slot->emplace(co_await std::move(task));
}

}  // namespace detail

// The handle of work that ends with a result: poll it, or await it for a copy of the result. Awaiting throws the
// work's error, or `Cancelled`. An error that nobody asked for is logged when the last handle goes.
template <class T>
class Future : public RoutineHandle {
public:
    Future() = default;

    using RoutineHandle::Error;

    // Throws unless the work succeeded.
    std::add_lvalue_reference_t<T> Result() const {
        RequireSuccess();
        if constexpr (!std::is_void_v<T>) {
            return **slot;
        }
    }

    T await_resume() const {
        // A result that cannot be copied goes to the one who awaits it.
        if constexpr (std::is_void_v<T> || std::is_copy_constructible_v<T>) {
            return Result();
        } else {
            return std::move(Result());
        }
    }

private:
    friend class Promise<T>;
    template <class U>
    friend Future<U> StartTask(Task<U> task, const RunOptions& options);

    std::shared_ptr<detail::ResultSlot<T>> slot;
};

// Runs a task to its first wait, and lets it go on by itself.
template <class T>
Future<T> StartTask(Task<T> task, const RunOptions& options) {
    Future<T> future;
    RoutineHandle& handle = future;
    if constexpr (std::is_void_v<T>) {
        handle = detail::StartQuietly(std::move(task), options);
    } else {
        future.slot = std::make_shared<detail::ResultSlot<T>>();
        handle = detail::StartQuietly(detail::StoreResult(std::move(task), future.slot), options);
    }
    return future;
}
template <class T>
Future<T> StartTask(Task<T> task) {
    return StartTask(std::move(task), RunOptions{});
}

// The other end of a future, for work that reports through a callback. Copies share the one future. The first outcome
// counts. A result or an error resumes whoever awaits it before the call returns. Main thread only.
template <class T>
class Promise {
public:
    Promise() {
        static_cast<RoutineHandle&>(future) = detail::MakePending();
        if constexpr (!std::is_void_v<T>) {
            future.slot = std::make_shared<detail::ResultSlot<T>>();
        }
    }

    Future<T> GetFuture() const { return future; }

    template <class... Args>
    void SetResult(Args&&... result) const {
        if constexpr (!std::is_void_v<T>) {
            if (future.IsRunning()) {
                future.slot->emplace(std::forward<Args>(result)...);
            }
        }
        detail::Settle(future, RoutineStatus::Succeeded, nullptr);
    }
    void SetError(std::exception_ptr error) const { detail::Settle(future, RoutineStatus::Failed, std::move(error)); }
    void Cancel() const { future.Stop(); }

private:
    Future<T> future;
};

// Waits until all have ended, however they end.
Routine WhenAll(std::vector<RoutineHandle> handles);

// A flag that asks work to give up. Copies share it, and any thread may read it.
class CancellationToken {
public:
    // A token that is never cancelled.
    CancellationToken() = default;

    bool IsCancellationRequested() const { return flag && *flag; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) {
            throw Cancelled();
        }
    }

private:
    friend class CancellationTokenSource;

    std::shared_ptr<std::atomic<bool>> flag;
};

// Hands out tokens and cancels them, once and for all.
class CancellationTokenSource {
public:
    CancellationTokenSource() { token.flag = std::make_shared<std::atomic<bool>>(false); }

    const CancellationToken& Token() const { return token; }
    bool IsCancellationRequested() const { return token.IsCancellationRequested(); }
    void Cancel() { *token.flag = true; }

private:
    CancellationToken token;
};

}  // namespace tsr::engine
