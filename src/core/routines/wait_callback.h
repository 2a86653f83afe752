#pragma once

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/base/delegate.h"
#include "engine/routines/wait.h"

namespace tsr::RoutineUtil {

// Lets a routine wait for an operation that reports through a callback of no, one or two values:
//
//     const int gems = co_await WaitCallback<int>([&](auto done) { shop.Buy(offer, done); });
//
// The operation starts inside the constructor. The routine goes on in its next pass after the answer.
template <class... Values>
class WaitCallback {
public:
    using Completion = Delegate<void(Values...)>;

    // With no operation it is complete at once.
    explicit WaitCallback(const Delegate<void(Completion)>& operation = {}) {
        state->isCompleted = !operation;
        operation([state = state](Values... values) {
            state->result = {std::move(values)...};
            state->isCompleted = true;
        });
    }

    bool IsCompleted() const { return state->isCompleted; }

    // Nothing, the value, or the pair of values: defaults until the answer, and the latest answer after it.
    auto Result() const {
        if constexpr (sizeof...(Values) == 1) {
            return std::get<0>(state->result);
        } else if constexpr (sizeof...(Values) == 2) {
            return std::pair(std::get<0>(state->result), std::get<1>(state->result));
        }
    }

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> routine) const {
        WaitUntil([state = state] { return state->isCompleted; }).await_suspend(routine);
    }
    auto await_resume() const { return Result(); }

private:
    static_assert(sizeof...(Values) <= 2);

    struct State {
        bool isCompleted = false;
        std::tuple<std::remove_cvref_t<Values>...> result;
    };

    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace tsr::RoutineUtil
