#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/reflect/fwd.h"

namespace tsr::engine {

// A pointer to a whole object, together with the class that the object really has.
struct Instance {
    template <class T>
    static Instance Of(const T* object) {
        if (!object) {
            return {};
        }
        if constexpr (std::is_polymorphic_v<T>) {
            return {const_cast<void*>(dynamic_cast<const void*>(object)), &typeid(*object), true};
        } else {
            return {const_cast<std::remove_const_t<T>*>(object), &typeid(T), false};
        }
    }

    explicit operator bool() const { return address != nullptr; }

    // The object as one of its bases or interfaces; null when it is not one.
    void* As(const std::type_info& target) const;
    template <class T>
    T* As() const {
        return static_cast<T*>(As(typeid(T)));
    }

    // The table of exactly its class, or null.
    const RecordType* Record() const;

    void* address = nullptr;
    const std::type_info* type = nullptr;
    bool isPolymorphic = false;
};

}  // namespace tsr::engine
