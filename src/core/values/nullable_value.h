#pragma once

namespace tsr {

// An optional field of a content record. Unlike std::optional, an unset one may be read: it holds zero.
template <class T>
struct NullableValue {
    NullableValue() = default;
    NullableValue(T value, bool hasValue = true) : HasValue(hasValue), Value(value) {}

    bool operator==(const NullableValue&) const = default;

    bool HasValue = false;
    T Value{};
};

}  // namespace tsr
