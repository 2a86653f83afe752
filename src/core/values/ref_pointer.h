#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/checked.h"
#include "engine/reflect/type_of.h"

namespace tsr {

// Holds a polymorphic content record, whose stored form names its concrete type. Copies share the record.
// Over a number or a flag it always holds a value, through which a nested routine can report back.
template <class T>
class RefPointer {
public:
    RefPointer() {
        if constexpr (std::is_scalar_v<T>) {
            Value = std::make_shared<T>();
        }
    }

    template <class Derived>
        requires std::convertible_to<Derived*, T*>
    RefPointer(std::shared_ptr<Derived> toAdd) : Value(std::move(toAdd)) {}

    template <std::same_as<T> Scalar>
        requires std::is_scalar_v<Scalar>
    explicit RefPointer(Scalar toAdd) : Value(std::make_shared<T>(toAdd)) {}

    T* GetValue() const { return Value.get(); }
    bool IsNull() const { return !Value; }

    explicit operator bool() const
        requires(!std::is_scalar_v<T>)
    {
        return !IsNull();
    }

    // These throw when nothing is held.
    T& operator*() const { return Deref(GetValue()); }
    T* operator->() const { return &**this; }

    bool operator==(const RefPointer&) const = default;

    std::shared_ptr<T> Value;
};

// To the type tables the wrapper is the pointer that it consists of: in JSON the bare record, or null.
template <class T>
struct engine::TypeTrait<RefPointer<T>> : TypeTrait<std::shared_ptr<T>> {
    static_assert(std::is_standard_layout_v<RefPointer<T>> && sizeof(RefPointer<T>) == sizeof(std::shared_ptr<T>));
};

}  // namespace tsr
