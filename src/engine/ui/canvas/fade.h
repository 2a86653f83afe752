#pragma once

#include "engine/base/math.h"
#include "engine/scene/clock.h"

namespace tsr::engine {

// A value that moves evenly to its target in unscaled time, with nobody to tick it.
template <class T>
class Fade {
public:
    explicit Fade(T value) : from(value), to(value) {}

    T Value() const { return seconds > 0 ? Blended() : to; }
    T Target() const { return to; }

    void Start(T target, float duration) {
        from = Value();
        to = target;
        startTime = Clock::UnscaledTime();
        seconds = duration;
    }

private:
    T Blended() const {
        const float progress = (Clock::UnscaledTime() - startTime) / seconds;
        return progress < 1 ? Lerp(from, to, progress) : to;
    }

    T from;
    T to;
    float startTime = 0;
    float seconds = 0;
};

}  // namespace tsr::engine
