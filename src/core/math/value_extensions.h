#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "engine/base/checked.h"

// Range tests and small conversions of numbers.
namespace tsr::ValueExtensions {

template <class T>
concept Number = std::is_arithmetic_v<T>;

// False for NaN.
template <Number T>
constexpr bool IsInRange(T value, std::type_identity_t<T> inclusiveLowerRange,
                         std::type_identity_t<T> exclusiveUpperRange) {
    return value >= inclusiveLowerRange && value < exclusiveUpperRange;
}

template <Number T>
constexpr bool IsInRange(T value, std::type_identity_t<T> exclusiveUpperRange) {
    return IsInRange(value, 0, exclusiveUpperRange);
}

template <class List>
    requires(!Number<List>)
constexpr bool IsInRange(int index, const List& list) {
    return IsValidIndex(list, index);
}

// Runs backwards: 1 at the lower bound and 0 at the upper.
template <std::floating_point T>
constexpr T Normalise(T value, T lowerRange, T upperRange, bool clamp) {
    if (clamp) {
        value = value > upperRange ? upperRange : value < lowerRange ? lowerRange : value;
    }
    return (upperRange - value) / (upperRange - lowerRange);
}

// 0 gives the lower bound and 1 the upper; other values are not clamped.
template <std::floating_point T>
constexpr T Remap(T normalisedValue, T lowerRange, T upperRange) {
    return (upperRange - lowerRange) * normalisedValue + lowerRange;
}

// Runs backwards, as Normalise does: the old lower bound maps to the new upper one.
template <std::floating_point T>
constexpr T Remap(T value, T oldLowerRange, T oldUpperRange, T newLowerRange, T newUpperRange, bool clamp) {
    return Remap(Normalise(value, oldLowerRange, oldUpperRange, clamp), newLowerRange, newUpperRange);
}

constexpr bool IsEven(int value) {
    return (value & 1) == 0;
}

constexpr int GetFlagBitsSet(int flags) {
    return std::popcount(static_cast<uint32_t>(flags));
}

constexpr int AsInt(bool value) {
    return value ? 1 : 0;
}

}  // namespace tsr::ValueExtensions
