#pragma once

#include <typeinfo>

#include "engine/base/build.h"

namespace tsr::engine {

// A loaded asset of any type. It lives at the same address for as long as the game runs.
class Asset {
public:
    Asset() = default;
    Asset(void* object, const std::type_info& type) : object(object), type(&type) {}

    explicit operator bool() const { return object != nullptr; }

    // The asset as that type, its own or a base of it; otherwise null.
    void* As(const std::type_info& wanted) const;
    template <class T>
    T* As() const {
        return static_cast<T*>(As(typeid(T)));
    }

    bool operator==(const Asset& other) const { return object == other.object; }

private:
    void* object = nullptr;
    const std::type_info* type = nullptr;
};

}  // namespace tsr::engine
