#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/base/checked.h"

namespace tsr::engine {

// Why something failed, as a sentence for a person.
struct Failure {
    std::string message;
};

// A value, or why there is none. `Result<>` carries no value: `return {};` is its success.
template <class T = void>
class Result;

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed(true), error(std::move(failure.message)) {}

    explicit operator bool() const { return !failed; }
    // Empty on success.
    const std::string& Error() const { return error; }

private:
    bool failed = false;
    std::string error;
};

template <class T>
class [[nodiscard]] Result : public Result<void> {
public:
    template <class U = T>
        requires std::is_convertible_v<U, T>
    Result(U&& value) : value(std::forward<U>(value)) {}
    Result(Failure failure) : Result<void>(std::move(failure)) {}

    // These throw a Misuse with the failure's message when there is no value.
    T& operator*() { return Check(), *value; }
    const T& operator*() const { return Check(), *value; }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

private:
    void Check() const {
        if (!value) {
            throw Misuse(Error());
        }
    }

    std::optional<T> value;
};

}  // namespace tsr::engine
