/*
 * Turns progress through a clip into a value: KeyAt finds the key in force, and NumbersAt blends
 * from it towards the next by a share that Ease shapes.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace tsr::engine {
namespace {

float Bounce(float t) {
    constexpr float kSteepness = 7.5625f;
    constexpr float kSpan = 2.75f;
    // Neighbouring arcs meet at 1: at t = 1/2.75 the first gives 1 and the second 0.25 + 0.75.
    const auto arc = [t](float centre, float floor) {
        const float x = t - centre / kSpan;
        return kSteepness * x * x + floor;
    };
    if (t < 1.0f / kSpan) {
        return arc(0.0f, 0.0f);
    }
    if (t < 2.0f / kSpan) {
        return arc(1.5f, 0.75f);
    }
    return t < 2.5f / kSpan ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

}  // namespace

float Ease(Easing easing, float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    const float rest = 1.0f - t;
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::In: return t * t * t;
        case Easing::Out: return 1.0f - rest * rest * rest;
        case Easing::InOut: return t * t * (3.0f - 2.0f * t);
        // Starts at 0 and ends at 1, but runs above 1 in between, from about t = 0.37.
        case Easing::Back: {
            constexpr float kOvershoot = 1.70158f;
            return 1.0f - (kOvershoot + 1.0f) * rest * rest * rest + kOvershoot * rest * rest;
        }
        case Easing::Bounce: return Bounce(t);
        case Easing::Step: return t < 1.0f ? 0.0f : 1.0f;
    }
    return t;
}

const PoseKey& PoseTrack::KeyAt(float progress) const {
    // Needs at least one key, in order of time. Of several keys at the same time the last wins;
    // before the first key, the first holds.
    const auto after = std::ranges::upper_bound(keys, progress, {}, &PoseKey::at);
    return after == keys.begin() ? keys.front() : *(after - 1);
}

Vec4 PoseTrack::NumbersAt(float progress) const {
    const PoseKey& from = KeyAt(progress);
    if (&from == &keys.back() || progress <= from.at) {
        return from.value.numbers;
    }
    const PoseKey& to = *(&from + 1);
    // The divisor is above 0, because KeyAt took the last key not after progress and the next one
    // therefore lies strictly later.
    const float share = Ease(easing, (progress - from.at) / (to.at - from.at));
    return from.value.numbers + (to.value.numbers - from.value.numbers) * share;
}

}  // namespace tsr::engine
