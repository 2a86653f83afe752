#pragma once

#include <vector>

#include "engine/reflect/fwd.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {

// A point of a curve. The tangents are slopes; an infinite one makes the segment a step.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A function of time through keyframes, cubic between each two.
class Curve {
public:
    // What the curve does before its first key and after its last.
    enum class Wrap { Clamp, Loop, PingPong };

    static Curve Constant(float startTime, float endTime, float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys, Wrap wrap = Wrap::Clamp);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    // Answers the key's index, or -1 when there already is a key at that time.
    int AddKey(Keyframe key);
    // In order of time.
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

private:
    TSR_REFLECTED(Curve);

    void SortKeys();
    float Wrapped(float time) const;

    std::vector<Keyframe> keys;
    Wrap wrap = Wrap::Clamp;
};

}  // namespace tsr::engine
