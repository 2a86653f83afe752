/*
 * Computes easing shapes, each a plain function from progress to eased progress, and finds the one
 * for a TweenEaseType. Most are closed formulas; the spring and the wobble sample the keyframe
 * curves instead. Many in-out shapes are put together by Join from their in and out halves, so a
 * change to a half changes them too. Progress is not clamped.
 */
#include "core/math/ease_functions.h"

#include <cmath>
#include <iterator>

#include "core/math/ease_curves.h"
#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(TweenEaseType, easeInQuad, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic, easeInQuart,
         easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint, easeInSine, easeOutSine,
         easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo, easeInCirc, easeOutCirc, easeInOutCirc, linear, spring,
         easeInBounce, easeOutBounce, easeInOutBounce, easeInBack, easeOutBack, easeInOutBack, easeInElastic,
         easeOutElastic, easeInOutElastic, punch);

namespace EaseFunctions {
namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// Runs one shape over the first half of the way and another over the second.
float Join(EaseCurveDelegate first, EaseCurveDelegate second, float v) {
    // For the quad shapes, v = 0.25 gives w = 0.5 and 0.25 / 2 = 0.125, while v = 0.75 gives w =
    // 1.5 and (0.75 + 1) / 2 = 0.875. The halves meet at 0.5 as long as the second shape starts at
    // 0.
    const float w = 2 * v;
    return w < 1 ? first(w) / 2 : (second(w - 1) + 1) / 2;
}

float Arc(float offset, float base) {
    // A parabola with its lowest point at base. The factor is 2.75 squared, so an offset of 1 /
    // 2.75 adds exactly 1.
    return 7.5625f * offset * offset + base;
}

float ElasticWave(float x) {
    // One swing takes 0.3 of the way. The shift of 0.075 is a quarter swing, so the wave is -1 at
    // x = 0.
    return std::sin((x - 0.075f) * kTwoPi / 0.3f);
}

}  // namespace

EaseCurveDelegate AsDelegate(TweenEaseType type) {
    // Indexed by the enum's number, so the order must follow the enum's; a new type needs its
    // entry at the same place. The last one, punch, gets the wobble, which ends at 0 and not at 1.
    static constexpr EaseCurveDelegate kShapes[] = {
        EaseInQuad,    EaseOutQuad,    EaseInOutQuad,  EaseInCubic,      EaseOutCubic,    EaseInOutCubic, EaseInQuart,
        EaseOutQuart,  EaseInOutQuart, EaseInQuint,    EaseOutQuint,     EaseInOutQuint,  EaseInSine,     EaseOutSine,
        EaseInOutSine, EaseInExpo,     EaseOutExpo,    EaseInOutExpo,    EaseInCirc,      EaseOutCirc,    EaseInOutCirc,
        EaseLinear,    EaseSpring,     EaseInBounce,   EaseOutBounce,    EaseInOutBounce, EaseInBack,     EaseOutBack,
        EaseInOutBack, EaseInElastic,  EaseOutElastic, EaseInOutElastic, EaseWobble,
    };
    const auto index = static_cast<size_t>(type);
    // A negative number turns into a huge index in the cast, so it falls back to linear too.
    return index < std::size(kShapes) ? kShapes[index] : EaseLinear;
}

float EaseLinear(float v) {
    return v;
}

float EaseSpring(float v) {
    return EaseCurves::GetAnimationCurveValue(EaseCurves::EaseSpring(), v);
}

float EaseWobble(float v) {
    return EaseCurves::GetAnimationCurveValue(EaseCurves::EaseWobble(), v);
}

float EaseInQuad(float v) {
    return v * v;
}

float EaseOutQuad(float v) {
    return -v * (v - 2);
}

float EaseInOutQuad(float v) {
    return Join(EaseInQuad, EaseOutQuad, v);
}

float EaseInCubic(float v) {
    return v * v * v;
}

float EaseOutCubic(float v) {
    // An odd power keeps the sign of v - 1, hence the added 1: 0.5 gives -0.125 + 1 = 0.875. The
    // even power in EaseOutQuart loses the sign and is subtracted from 1.
    return EaseInCubic(v - 1) + 1;
}

float EaseInOutCubic(float v) {
    return Join(EaseInCubic, EaseOutCubic, v);
}

float EaseInQuart(float v) {
    return v * v * v * v;
}

float EaseOutQuart(float v) {
    return 1 - EaseInQuart(v - 1);
}

float EaseInOutQuart(float v) {
    return Join(EaseInQuart, EaseOutQuart, v);
}

float EaseInQuint(float v) {
    return v * v * v * v * v;
}

float EaseOutQuint(float v) {
    return EaseInQuint(v - 1) + 1;
}

float EaseInOutQuint(float v) {
    return Join(EaseInQuint, EaseOutQuint, v);
}

float EaseInSine(float v) {
    return 1 - std::cos(v * kHalfPi);
}

float EaseOutSine(float v) {
    return std::sin(v * kHalfPi);
}

float EaseInOutSine(float v) {
    return (1 - std::cos(v * kPi)) / 2;
}

// The exponential shapes stay 2^-10 away from their flat end.
float EaseInExpo(float v) {
    return std::exp2(10 * (v - 1));
}

float EaseOutExpo(float v) {
    return 1 - std::exp2(-10 * v);
}

float EaseInOutExpo(float v) {
    return Join(EaseInExpo, EaseOutExpo, v);
}

float EaseInCirc(float v) {
    // Needs v between -1 and 1; past that the root is of a negative number and the result is NaN.
    // EaseOutCirc has the same limit for v - 1.
    return 1 - std::sqrt(1 - v * v);
}

float EaseOutCirc(float v) {
    return std::sqrt(1 - (v - 1) * (v - 1));
}

float EaseInOutCirc(float v) {
    return Join(EaseInCirc, EaseOutCirc, v);
}

float EaseInBounce(float v) {
    return 1 - EaseOutBounce(1 - v);
}

float EaseOutBounce(float v) {
    // Four arcs, each centred on its own stretch, with bases that rise as the stretches get
    // shorter. They meet at 1: at v = 2 / 2.75 the second gives 0.25 + 0.75 and the third 0.0625 +
    // 0.9375.
    if (v < 1 / 2.75f) {
        return Arc(v, 0);
    }
    if (v < 2 / 2.75f) {
        return Arc(v - 1.5f / 2.75f, 0.75f);
    }
    if (v < 2.5f / 2.75f) {
        return Arc(v - 2.25f / 2.75f, 0.9375f);
    }
    return Arc(v - 2.625f / 2.75f, 0.984375f);
}

float EaseInOutBounce(float v) {
    return Join(EaseInBounce, EaseOutBounce, v);
}

float EaseInBack(float v) {
    // Below 0 until v is about 0.63, with a dip of roughly 0.1, and exactly 1 at the end because
    // the two factors differ by 1.
    return v * v * (2.70158f * v - 1.70158f);
}

float EaseOutBack(float v) {
    return 1 - EaseInBack(1 - v);
}

// Overshoots further than the two halves alone, to make up for their being halved.
float EaseInOutBack(float v) {
    const auto half = [](float w) { return w * w * (3.5949094f * w - 2.5949094f) / 2; };
    const float w = 2 * v;
    // The second half is the first turned about the middle; both give 0.5 at w = 1.
    return w < 1 ? half(w) : 1 - half(2 - w);
}

float EaseInElastic(float v) {
    // The ends are returned as they are, because the formula only comes near them: at v = 0 it
    // would give about -0.0005.
    return v == 0 || v == 1 ? v : -EaseInExpo(v) * ElasticWave(v - 1);
}

float EaseOutElastic(float v) {
    // Here the formula would miss the far end, with about 1.0005 at v = 1.
    return v == 0 || v == 1 ? v : std::exp2(-10 * v) * ElasticWave(v) + 1;
}

float EaseInOutElastic(float v) {
    return Join(EaseInElastic, EaseOutElastic, v);
}

}  // namespace EaseFunctions
}  // namespace tsr
