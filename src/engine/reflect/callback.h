#pragma once

#include <type_traits>

namespace tsr::engine {

// A borrowed callable, for a parameter that is called before the function returns. Never allocates; never store one.
template <class... Args>
class Callback {
public:
    template <class F>
        requires(!std::is_same_v<F, Callback>)
    Callback(const F& function)
        : target(&function), call([](const void* f, Args... args) { (*static_cast<const F*>(f))(args...); }) {}

    void operator()(Args... args) const { call(target, args...); }

private:
    const void* target;
    void (*call)(const void*, Args...);
};

}  // namespace tsr::engine
