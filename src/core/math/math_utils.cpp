#include "core/math/math_utils.h"

#include <algorithm>

#include "engine/base/checked.h"
#include "engine/base/math.h"

namespace tsr {

namespace {

// Whether x lies exactly halfway above a whole number. Below 2^23 the fraction is what is left once the whole part is
// taken away, exactly; from there up every float is whole, and a negative x lies halfway below one.
bool IsPositiveHalf(float x) {
    constexpr float kFirstWithoutFraction = 8388608.0f;
    return x > 0 && x < kFirstWithoutFraction && x - static_cast<float>(static_cast<int>(x)) == 0.5f;
}

}  // namespace

int MathUtils::RoundToInt(float x) {
    if (IsPositiveHalf(x)) {
        return FloorToInt(x) | 1;
    }
    return RoundHalfEvenToInt(x);
}

float MathUtils::Round(float x) {
    return static_cast<float>(RoundToInt(x));
}

float MathUtils::Min(float a, float b, float c) {
    if (std::isnan(a) || std::isnan(b) || std::isnan(c)) {
        ThrowMisuse("no smallest among numbers of which one is NaN");
    }
    return std::min({a, b, c});
}

}  // namespace tsr
