#pragma once

#include <cmath>
#include <concepts>

namespace tsr {
namespace MathUtils {

// The rounding of battle and reward numbers. Positive halves go to the odd neighbour (1.5 to 1, 2.5 to 3), negative
// halves to the even one, and everything else to the nearest integer.
int RoundToInt(float x);
float Round(float x);

// Throws when an argument is NaN.
float Min(float a, float b, float c);

}  // namespace MathUtils

namespace MathfExtension {

template <std::floating_point T>
bool EqualsTolerance(T a, T b, T tolerance) {
    return std::abs(a - b) <= tolerance;
}

}  // namespace MathfExtension
}  // namespace tsr
