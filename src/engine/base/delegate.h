#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/ref.h"

namespace tsr::engine {
namespace detail {

// Which code a delegate runs: a function's or method's address, or the place where a lambda is written.
struct MethodId {
    uintptr_t words[2] = {};
    bool operator==(const MethodId&) const = default;
};

template <class Function>
MethodId IdOf(const Function& function) {
    MethodId id;
    if constexpr (std::is_class_v<Function>) {
        static char place;
        id.words[0] = reinterpret_cast<uintptr_t>(&place);
    } else {
        std::memcpy(id.words, &function, sizeof function);
    }
    return id;
}

// What all delegates share, whatever their signature. Immutable, and shared by the copies of a delegate.
struct Callable {
    virtual ~Callable() = default;

    // The rules queue a delegate for each of their steps, so the blocks are pooled. A holder is deleted through this
    // base, whose virtual destructor hands back the holder's own size.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);

    bool IsAlive() const { return watch.IsSet() ? watch.IsAlive() : !isShared || !sharedTarget.expired(); }

    int copies = 1;
    MethodId method;
    const void* target = nullptr;
    Watch watch;
    bool isShared = false;
    std::weak_ptr<const void> sharedTarget;
};

class DelegateBase {
public:
    DelegateBase() = default;
    DelegateBase(const DelegateBase& other) : callable(other.callable) {
        if (callable) {
            ++callable->copies;
        }
    }
    DelegateBase(DelegateBase&& other) noexcept : callable(std::exchange(other.callable, nullptr)) {}
    DelegateBase& operator=(DelegateBase other) noexcept {
        std::swap(callable, other.callable);
        return *this;
    }
    ~DelegateBase() {
        if (callable && --callable->copies == 0) {
            delete callable;
        }
    }

    // False when empty, or when the target is gone.
    explicit operator bool() const { return callable && callable->IsAlive(); }

    // The same method or lambda, whatever the targets.
    bool SameMethod(const DelegateBase& other) const;

    template <class T>
    bool HasTarget(T* object) const {
        return Targets(object, WatchOf(object));
    }

protected:
    bool Equals(const DelegateBase& other) const;
    bool Targets(const void* object, Watch watch) const;

    Callable* callable = nullptr;
};

}  // namespace detail

template <class Signature>
class Delegate;

// A callback that can be compared, and that does nothing (answering `Result{}`) when empty or once its target is gone.
// Main thread only.
//
//     Delegate<void(int)> a = {this, &Shop::OnBought};
//     Delegate<void(int)> b = {this, [this](int price) { Pay(price); }};
//     Delegate<void(int)> c = [](int price) { Log::Info("{}", price); };
//
// The target is a pointer, Ref or shared_ptr, and is held weakly. Its death is noticed if it is a Trackable or is given
// as a shared_ptr; any other target must outlive the calls. Delegates are equal when they have the same target and the
// same method or lambda (as written in the source); a capturing lambda with no target equals only its own copies.
template <class Result, class... Args>
class Delegate<Result(Args...)> : public detail::DelegateBase {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Function>
        requires(!std::is_same_v<Function, Delegate> && std::is_invocable_r_v<Result, Function&, Args...>)
    Delegate(Function function) {
        const detail::MethodId method = detail::IdOf(function);
        Hold(std::move(function), method);
        if constexpr (std::is_class_v<Function> && !std::is_empty_v<Function>) {
            callable->target = callable;
        }
    }

    template <class T, class Function>
        requires(std::is_invocable_v<Function&, T*, Args...> && std::is_member_function_pointer_v<Function>) ||
                std::is_invocable_r_v<Result, Function&, Args...>
    Delegate(T* target, Function function) {
        if (!target) {
            return;
        }
        const detail::MethodId method = detail::IdOf(function);
        if constexpr (std::is_member_function_pointer_v<Function>) {
            Hold([target, function](Args... args) { return (target->*function)(static_cast<Args&&>(args)...); },
                 method);
        } else {
            Hold(std::move(function), method);
        }
        callable->target = target;
        callable->watch = WatchOf(target);
    }

    template <class T, class Function>
    Delegate(const Ref<T>& target, Function function) : Delegate(target.Get(), std::move(function)) {}

    template <class T, class Function>
    Delegate(const std::shared_ptr<T>& target, Function function) : Delegate(target.get(), std::move(function)) {
        if (callable) {
            callable->isShared = true;
            callable->sharedTarget = target;
        }
    }

    Result operator()(Args... args) const {
        if (!*this) {
            return Result();
        }
        // The call may reassign this delegate, or drop the last owner of its target.
        const DelegateBase keepCallable = *this;
        const auto keepTarget = callable->isShared ? callable->sharedTarget.lock() : nullptr;
        return static_cast<Invoker*>(callable)->Invoke(static_cast<Args&&>(args)...);
    }

    bool operator==(const Delegate& other) const { return Equals(other); }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    struct Invoker : detail::Callable {
        virtual Result Invoke(Args... args) = 0;
    };

    template <class Function>
    struct Holder final : Invoker {
        explicit Holder(Function&& function) : function(static_cast<Function&&>(function)) {}
        Result Invoke(Args... args) override { return static_cast<Result>(function(static_cast<Args&&>(args)...)); }
        Function function;
    };

    template <class Function>
    void Hold(Function function, detail::MethodId method) {
        static_assert(alignof(Holder<Function>) <= alignof(std::max_align_t),
                      "the pool's blocks are not aligned for it");
        callable = new Holder<Function>(static_cast<Function&&>(function));
        callable->method = method;
    }
};

using Action = Delegate<void()>;

}  // namespace tsr::engine
