#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

namespace tsr {

// A plain or owning pointer: null is its absent value and the address its identity.
template <class T>
concept PointerLike = std::is_pointer_v<T> || requires(const T& pointer) {
    typename T::element_type;
    pointer.get();
};

// The 32-bit hash that agrees with a value's equality. Good within one run only: never store or send it.
template <class T>
int HashOf(const T& value) {
    const auto fold = [](uint64_t bits) { return static_cast<int>(bits ^ (bits >> 32)); };
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return fold(std::hash<std::string_view>()(value));
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return sizeof(T) <= sizeof(int) ? static_cast<int>(value) : fold(static_cast<uint64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        // Both zeros hash alike, and so does every NaN.
        return value == 0 || value != value ? 0 : fold(std::bit_cast<uint64_t>(static_cast<double>(value)));
    } else if constexpr (std::is_pointer_v<T>) {
        return fold(reinterpret_cast<uintptr_t>(value));
    } else if constexpr (PointerLike<T>) {
        return fold(reinterpret_cast<uintptr_t>(value.get()));
    } else if constexpr (requires { value.GetHashCode(); }) {
        return value.GetHashCode();
    } else if constexpr (requires { value.Ticks(); }) {
        return HashOf(value.Ticks());
    } else {
        return fold(std::hash<T>()(value));
    }
}

// `==`, except that NaN equals NaN and that two values of a type without an equality are never equal.
template <class T>
bool DefaultEquals(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (a != a && b != b);
    } else if constexpr (requires { a == b; }) {
        return a == b;
    } else {
        return false;
    }
}

// `HashOf` for the standard containers.
struct DefaultHasher {
    template <class T>
    size_t operator()(const T& value) const {
        return static_cast<uint32_t>(HashOf(value));
    }
};

// Folds a sequence of values into 32 bits, order included (MurmurHash3 over their hashes).
class HashCode {
public:
    template <class... Values>
    static int Combine(const Values&... values) {
        HashCode hash;
        (hash.Add(values), ...);
        return hash.ToHashCode();
    }

    template <class T>
    void Add(const T& value) {
        AddWord(static_cast<uint32_t>(HashOf(value)));
    }

    int ToHashCode() const;

private:
    void AddWord(uint32_t word);

    uint32_t state = 0;
    uint32_t byteCount = 0;
};

}  // namespace tsr
