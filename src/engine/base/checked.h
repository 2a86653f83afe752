#pragma once

#include <cstdint>
#include <iterator>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/base/build.h"

namespace tsr::engine {

// Thrown for a dead reference, a bad index, a missing key or a wrong cast. The engine catches it at each hook, routine
// step and callback, logs it and goes on with the next.
class Misuse : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Throws a Misuse whose message ends with the file and line.
[[noreturn]] void ThrowMisuse(std::string_view what, std::source_location where = std::source_location::current());
[[noreturn]] void ThrowBadIndex(int64_t index, size_t size, std::source_location where);
[[noreturn]] void ThrowBadCast(const std::type_info& wanted, std::source_location where);

// The name of a class as the source spells it, without our namespaces.
std::string ReadableName(const std::type_info& type);

// The size as an int, which is what the game counts and indexes with.
template <class Container>
constexpr int Count(const Container& container) {
    return static_cast<int>(std::size(container));
}

template <class Container>
constexpr bool IsValidIndex(const Container& container, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(std::size(container));
}

// `container[index]`, or a Misuse.
template <class Container>
constexpr decltype(auto) At(Container&& container, int64_t index,
                            std::source_location where = std::source_location::current()) {
    if (!IsValidIndex(container, index)) {
        ThrowBadIndex(index, std::size(container), where);
    }
    return container[static_cast<size_t>(index)];
}

// `*pointer` of any pointer or optional, or a Misuse.
template <class Pointer>
constexpr decltype(auto) Deref(Pointer&& pointer, std::source_location where = std::source_location::current()) {
    if (!pointer) {
        ThrowMisuse("a value that must be there is absent", where);
    }
    return *pointer;
}

// What a plain or smart pointer points to as a `To`; null when it is null or something else.
template <class To, class Pointer>
auto* As(const Pointer& pointer) {
    auto* from = pointer ? &*pointer : nullptr;
    using Target = std::conditional_t<std::is_const_v<std::remove_pointer_t<decltype(from)>>, const To, To>;
    return dynamic_cast<Target*>(from);
}

// As `As`, but a Misuse in place of null.
template <class To, class Pointer>
auto& CheckedCast(const Pointer& pointer, std::source_location where = std::source_location::current()) {
    auto* result = As<To>(pointer);
    if (!result) {
        ThrowBadCast(typeid(To), where);
    }
    return *result;
}

}  // namespace tsr::engine
