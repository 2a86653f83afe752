#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/base/checked.h"

namespace tsr::engine {

// Tells whether one Trackable still lives. Main thread only.
class Watch {
public:
    // Watches nothing, and is never alive.
    constexpr Watch() = default;

    bool IsAlive() const { return generations[slot] == generation; }
    bool IsSet() const { return slot != 0; }
    // Unique to the watched object, also after its death.
    uint64_t Id() const { return uint64_t{generation} << 32 | slot; }
    bool operator==(const Watch&) const = default;

private:
    friend class Trackable;

    // A slot's generation moves on when its object dies. Slot 0 stays at 1, which no unset Watch holds.
    static const uint32_t* generations;

    uint32_t slot = 0;
    uint32_t generation = 0;
};

// The base of whatever a Ref or a Delegate must notice the death of. A copy is another object.
class Trackable {
public:
    Watch GetWatch() const { return watch.IsSet() ? watch : StartWatching(); }

protected:
    Trackable() = default;
    Trackable(const Trackable&) {}
    Trackable& operator=(const Trackable&) { return *this; }
    ~Trackable() { Release(); }

    // Counts as dead from now on, ahead of the destructor.
    void Expire();

private:
    Watch StartWatching() const;
    void Release();

    mutable Watch watch;
};

// Watches `object`, which may also be an interface of a Trackable; unset when it is no Trackable at all.
template <class T>
Watch WatchOf(T* object) {
    if constexpr (std::is_convertible_v<T*, const Trackable*>) {
        return object ? static_cast<const Trackable*>(object)->GetWatch() : Watch();
    } else if constexpr (std::is_polymorphic_v<T>) {
        return WatchOf(dynamic_cast<const Trackable*>(object));
    } else {
        return {};
    }
}

[[noreturn]] void ThrowDeadRef(bool wasSet);

// A weak handle: it tests false, and converts to a null pointer, once its target is destroyed. Using it then throws.
// Holding one needs only a forward declaration of T.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* object) : pointer(object), watch(WatchOf(object)) {
        if (object && !watch.IsSet()) {
            ThrowMisuse("a Ref needs a Trackable target");
        }
    }

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : pointer(other.Get()), watch(other.GetWatch()) {}

    T* Get() const { return watch.IsAlive() ? pointer : nullptr; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!watch.IsAlive()) {
            ThrowDeadRef(watch.IsSet());
        }
        return pointer;
    }

    Watch GetWatch() const { return watch; }

    // Two Refs compare by what they were set to, dead or alive, so that they can be keys. Against a pointer, a dead Ref
    // is null.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return watch == other.GetWatch();
    }
    template <class U>
    bool operator==(U* other) const {
        return Get() == other;
    }
    bool operator==(std::nullptr_t) const { return !watch.IsAlive(); }

private:
    T* pointer = nullptr;
    Watch watch;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace tsr::engine

template <class T>
struct std::hash<tsr::engine::Ref<T>> {
    size_t operator()(const tsr::engine::Ref<T>& ref) const { return ref.GetWatch().Id(); }
};
