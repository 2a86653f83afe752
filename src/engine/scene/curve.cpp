/*
 * Evaluates a curve by wrapping the time into the range of the keys, finding the two keys around
 * it and blending between them. The binary searches rely on keys sorted by time, so the
 * constructor and the reading of a stored curve both sort, and AddKey inserts in place.
 */
#include "engine/scene/curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/sort.h"
#include "engine/reflect/describe.h"

namespace tsr::engine {
namespace {

// Cubic Hermite blend. Evaluate passes keys with from.time <= time < to.time, so the length is
// never 0. With both tangents 0, a quarter of the way gives 0.0625 * 2.5, about 0.16 of the rise;
// with both equal to the segment's slope the result is a straight line.
float Interpolate(const Keyframe& from, const Keyframe& to, float time) {
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) {
        return from.value;
    }
    const float length = to.time - from.time;
    const float t = (time - from.time) / length;
    const float rest = 1 - t;
    const float blend = t * t * (3 - 2 * t);
    return from.value + (to.value - from.value) * blend +
           (from.outTangent * rest - to.inTangent * t) * t * rest * length;
}

}  // namespace

TSR_ENUM(Curve::Wrap, Clamp, Loop, PingPong);

TSR_TYPE(Keyframe) {
    TSR_FIELD(time);
    TSR_FIELD(value);
    TSR_FIELD(inTangent);
    TSR_FIELD(outTangent);
}

TSR_TYPE(Curve) {
    TSR_FIELD(keys);
    TSR_FIELD(wrap);
    type.AfterRead(&Curve::SortKeys);
}

Curve Curve::Constant(float startTime, float endTime, float value) {
    return Linear(startTime, value, endTime, value);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve({{startTime, startValue}, {endTime, endValue}});
}

Curve::Curve(std::vector<Keyframe> keys, Wrap wrap) : keys(std::move(keys)), wrap(wrap) {
    SortKeys();
}

void Curve::SortKeys() {
    // Stable, so keys that share a time keep their given order; at that very time the last of them
    // counts.
    StableSortBy(keys, &Keyframe::time);
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    time = Wrapped(time);
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    if (next == keys.begin()) {
        return keys.front().value;
    }
    return next == keys.end() ? keys.back().value : Interpolate(next[-1], *next, time);
}

// Needs at least one key. For keys from 0 to 2, time 3 becomes 1 under both Loop (period 2) and
// PingPong (period 4, 4 - 3). Rounding down with floor serves times before the start: -0.5 loops
// to 1.5. The end itself is not wrapped, so time 2 still gives the last key's value.
float Curve::Wrapped(float time) const {
    const float start = keys.front().time;
    const float length = keys.back().time - start;
    if (wrap == Wrap::Clamp || length <= 0 || (time >= start && time <= start + length)) {
        return time;
    }
    const float period = wrap == Wrap::Loop ? length : 2 * length;
    const float phase = time - start - std::floor((time - start) / period) * period;
    return start + (phase > length ? period - phase : phase);
}

int Curve::AddKey(Keyframe key) {
    const auto place = std::ranges::lower_bound(keys, key.time, {}, &Keyframe::time);
    if (place != keys.end() && place->time == key.time) {
        return -1;
    }
    // Taken before the insertion, which can invalidate the iterator.
    const auto index = static_cast<int>(place - keys.begin());
    keys.insert(place, key);
    return index;
}

}  // namespace tsr::engine
