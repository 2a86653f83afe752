#include "core/math/math_utils.h"

#include <algorithm>

#include "engine/base/checked.h"
#include "engine/base/math.h"

namespace tsr {

int MathUtils::RoundToInt(float x) {
    if (std::fmod(x, 1.0f) == 0.5f) {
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
