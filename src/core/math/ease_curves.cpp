/*
 * Holds easing shapes as keyframe curves, and the arithmetic that tweens use to blend values. A
 * shape is handed out as a pointer to a function-local static, so callers share it and must not
 * delete it. GetAnimationCurveValue accepts such a pointer, null included, and leaves the sampling
 * to EvaluateCurve, which stretches progress over the curve's length.
 */
#include "core/math/ease_curves.h"

#include <fmt/format.h>

#include "engine/scene/curve.h"

namespace tsr {
namespace EaseCurves {

const Curve* EaseLinear() {
    return nullptr;
}

const Curve* EaseIn() {
    // A key is time, value, incoming slope and outgoing slope. This one leaves 0 flat and reaches
    // 1 with slope 1; EaseOut does the reverse.
    static const Curve kCurve({{0, 0, 0, 0}, {1, 1, 1, 0}});
    return &kCurve;
}

const Curve* EaseInStrong() {
    static const Curve kCurve({
        {0, 0, 0.03f, 0.03f},
        {0.45f, 0.03f, 0.2333333f, 0.2333333f},
        {0.7f, 0.13f, 0.7666667f, 0.7666667f},
        {0.85f, 0.3f, 2.233334f, 2.233334f},
        {0.925f, 0.55f, 4.666665f, 4.666665f},
        {1, 1, 5.999996f, 5.999996f},
    });
    return &kCurve;
}

const Curve* EaseOut() {
    static const Curve kCurve({{0, 0, 0, 1}, {1, 1, 0, 0}});
    return &kCurve;
}

const Curve* EaseOutStrong() {
    static const Curve kCurve({
        {0, 0, 13.80198f, 13.80198f},
        {0.04670785f, 0.3973127f, 5.873408f, 5.873408f},
        {0.1421811f, 0.7066917f, 2.313627f, 2.313627f},
        {0.2483539f, 0.8539293f, 0.9141542f, 0.9141542f},
        {0.4751028f, 0.954047f, 0.264541f, 0.264541f},
        {1, 1, 0.03f, 0.03f},
    });
    return &kCurve;
}

const Curve* EaseInOut() {
    static const Curve kCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
    return &kCurve;
}

const Curve* EaseInOutStrong() {
    static const Curve kCurve({{0, 0, 0.03f, 0.03f}, {0.5f, 0.5f, 3.257158f, 3.257158f}, {1, 1, 0.03f, 0.03f}});
    return &kCurve;
}

const Curve* EaseInBack() {
    // The negative slope at the start takes the curve below 0 before it rises. EaseOutBack mirrors
    // this and passes 1 before settling.
    static const Curve kCurve({{0, 0, -1.1095f, -1.1095f}, {1, 1, 2, 2}});
    return &kCurve;
}

const Curve* EaseOutBack() {
    static const Curve kCurve({{0, 0, 2, 2}, {1, 1, -1.1095f, -1.1095f}});
    return &kCurve;
}

const Curve* EaseInOutBack() {
    static const Curve kCurve({{0, 0, -1.754543f, -1.754543f}, {1, 1, -1.754543f, -1.754543f}});
    return &kCurve;
}

const Curve* EaseSpring() {
    // The first value lies just under 0, so the spring does not start at exactly 0. The later keys
    // all sit at 1 with slopes of changing sign, which makes the curve swing around 1.
    static const Curve kCurve({
        {0, -0.0003805831f, 8.990726f, 8.990726f},
        {0.35f, 1, -4.303913f, -4.303913f},
        {0.55f, 1, 1.554695f, 1.554695f},
        {0.7730452f, 1, -2.007816f, -2.007816f},
        {1, 1, -1.23451f, -1.23451f},
    });
    return &kCurve;
}

const Curve* EaseBounce() {
    // The keys at 1 have a rising slope in and a falling slope out, which makes a sharp corner:
    // the bounce. The lows between them, 0.6, 0.75 and 0.9, get shallower.
    static const Curve kCurve({
        {0, 0, 0, 0},
        {0.25f, 1, 11.73749f, -5.336508f},
        {0.4f, 0.6f, -0.1904764f, -0.1904764f},
        {0.575f, 1, 5.074602f, -3.89f},
        {0.7f, 0.75f, 0.001192093f, 0.001192093f},
        {0.825f, 1, 4.18469f, -2.657566f},
        {0.895f, 0.9f, 0, 0},
        {0.95f, 1, 3.196362f, -2.028364f},
        {1, 1, 2.258884f, 0.5f},
    });
    return &kCurve;
}

const Curve* EaseWobble() {
    // Starts and ends at 0, so what it drives returns to where it began, after swings of 1, -0.75,
    // 0.5, -0.25 and about 0.14.
    static const Curve kCurve({
        {0, 0, 11.01978f, 30.76278f},
        {0.08054394f, 1, 0, 0},
        {0.3153235f, -0.75f, 0, 0},
        {0.5614113f, 0.5f, 0, 0},
        {0.75f, -0.25f, 0, 0},
        {0.9086903f, 0.1361611f, 0, 0},
        {1, 0, -4.159244f, -1.351373f},
    });
    return &kCurve;
}

float GetAnimationCurveValue(const Curve* curve, float progress) {
    // The test for an empty curve matters here, because EvaluateCurve would give 0 for it and not
    // the progress.
    return curve && !curve->Empty() ? TweenUtilities::EvaluateCurve(*curve, progress) : progress;
}

}  // namespace EaseCurves

namespace TweenUtilities {

float EvaluateCurve(const Curve& curve, float progress) {
    // The empty case must be caught before back(), which needs a key. For a curve that ends at
    // time 2, a progress of 0.5 samples time 1.
    return curve.Empty() ? 0 : curve.Evaluate(progress * curve.Keys().back().time);
}

Rect LinearInterpolate(const Rect& from, const Rect& to, float progress) {
    // Corner and size are blended apart and can run past the ends: a width going from 10 to 20 is
    // 25 at a progress of 1.5.
    const Vec2 corner = LerpUnclamped(from.Min(), to.Min(), progress);
    const Vec2 size = LerpUnclamped(from.Size(), to.Size(), progress);
    return {corner.x, corner.y, size.x, size.y};
}

float LinearInterpolateRotational(float from, float to, float progress) {
    const float turn = to - from;
    // From 350 to 10 the turn is -340, which becomes 20, so halfway gives 360: the result is not
    // wrapped. Only one full turn is corrected, so the way is the short one just for angles at
    // most 540 apart. A turn of exactly 180 either way is kept.
    const float shortWay = turn < -180 ? turn + 360 : turn > 180 ? turn - 360 : turn;
    return from + shortWay * progress;
}

Vec3 LinearInterpolateRotational(Vec3 from, Vec3 to, float progress) {
    // Each axis picks its own short way, independently of the others.
    return {LinearInterpolateRotational(from.x, to.x, progress), LinearInterpolateRotational(from.y, to.y, progress),
            LinearInterpolateRotational(from.z, to.z, progress)};
}

std::string CurveToSource(const Curve& curve) {
    std::string source = "Curve({\n";
    for (const Keyframe& key : curve.Keys()) {
        // Doubled braces print as single ones: a key at 0.5 with value 1 and flat slopes becomes
        // {0.5, 1, 0, 0}.
        source += fmt::format("    {{{}, {}, {}, {}}},\n", key.time, key.value, key.inTangent, key.outTangent);
    }
    return source + "})";
}

}  // namespace TweenUtilities
}  // namespace tsr
