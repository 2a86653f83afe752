#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/ref.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {

// Thrown where a result is awaited that will never come. A routine that lets it through ends without an error.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was cancelled."; }
};

namespace detail {

// What the scheduler knows of one running coroutine.
struct CoroutineFrame {
    std::coroutine_handle<> handle;
    Watch self;  // The object that the coroutine is a method of.
    std::exception_ptr error;

    template <class First, class... Rest>
    void WatchSelf(First& first, Rest&...) {
        if constexpr (std::is_convertible_v<First*, const Trackable*>) {
            self = WatchOf(&first);
        }
    }
    void WatchSelf() {}

    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

// Makes `frame` the innermost coroutine of the routine that is running.
void EnterFrame(CoroutineFrame& frame);

template <class T>
struct TaskResult : CoroutineFrame {
    std::optional<T> value;

    void return_value(T result) { value.emplace(std::move(result)); }
    T Take() {
        if (!value) {
            throw Cancelled();
        }
        return std::move(*value);
    }
};

template <>
struct TaskResult<void> : CoroutineFrame {
    void return_void() {}
    void Take() {}
};

template <class Parameter>
constexpr bool kIsBorrowed = std::is_reference_v<Parameter> || std::is_same_v<Parameter, std::string_view>;

// A method's object arrives as a first parameter of reference type, so that one passes unless it is plainly data.
template <class First = void, class... Rest>
constexpr bool BorrowsParameter() {
    using Bare = std::remove_cvref_t<First>;
    constexpr bool kIsData = !std::is_class_v<Bare> || requires { typename Bare::value_type; };
    return (kIsBorrowed<First> && kIsData) || (kIsBorrowed<Rest> || ...);
}

}  // namespace detail

// A coroutine with a result; `Routine` is one without. Calling it runs nothing: `co_await` it, or hand it to
// `Component::StartRoutine`, `Routines::Run` or `StartTask`. Awaiting gives its result or throws its error.
//
// A coroutine outlives the call that made it, so it takes its parameters by value. One that is a method of a
// `Trackable` (any component) is never resumed once that object is gone: whoever awaits it goes on, or gets
// `Cancelled` in place of a result.
template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskResult<T> {
        template <class... Args>
        explicit promise_type(Args&... args) {
            this->WatchSelf(args...);
        }
        Task get_return_object() {
            this->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Task(this);
        }
    };

    // An empty routine ends at once.
    Task() = default;
    Task(Task&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    Task& operator=(Task other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }
    ~Task() {
        if (frame) {
            frame->handle.destroy();
        }
    }

    explicit operator bool() const { return frame != nullptr; }

    // Awaiting uses the task up, so a named one is awaited as `co_await std::move(task)`.
    auto operator co_await() && {
        struct Awaiter {
            Task task;

            bool await_ready() const { return !task; }
            void await_suspend(std::coroutine_handle<>) { detail::EnterFrame(*task.frame); }
            T await_resume() { return task.TakeResult(); }
        };
        return Awaiter{std::move(*this)};
    }

private:
    friend class Scheduler;

    explicit Task(detail::TaskResult<T>* frame) : frame(frame) {}

    T TakeResult() {
        if (!frame) {
            return detail::TaskResult<T>().Take();
        }
        if (frame->error) {
            std::rethrow_exception(frame->error);
        }
        return frame->Take();
    }

    detail::TaskResult<T>* frame = nullptr;
};

template <class F>
concept RoutineLambda = std::same_as<std::invoke_result_t<F&>, Routine>;

// Turns a coroutine lambda into a task that owns it. Calling such a lambda directly would leave its captures behind.
template <class F>
std::invoke_result_t<F&> KeepAlive(F lambda) {
    co_return co_await lambda();
}

}  // namespace tsr::engine

template <class T, class... Args>
struct std::coroutine_traits<tsr::engine::Task<T>, Args...> {
    static_assert(!tsr::engine::detail::BorrowsParameter<Args...>(),
                  "A coroutine outlives its caller's temporaries: take a value or a Ref, not a reference or a view.");
    using promise_type = typename tsr::engine::Task<T>::promise_type;
};
