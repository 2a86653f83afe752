#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/fwd.h"

namespace tsr {

// The easing shapes that are drawn as keyframes. Each is built at first use and lives as long as the process.
namespace EaseCurves {

// Null: no curve means no easing.
const Curve* EaseLinear();
const Curve* EaseIn();
const Curve* EaseInStrong();
const Curve* EaseOut();
const Curve* EaseOutStrong();
const Curve* EaseInOut();
const Curve* EaseInOutStrong();
const Curve* EaseInBack();
const Curve* EaseOutBack();
const Curve* EaseInOutBack();
const Curve* EaseSpring();
const Curve* EaseBounce();
const Curve* EaseWobble();

// The progress itself when there is no curve, or it has no keys.
float GetAnimationCurveValue(const Curve* curve, float progress);

}  // namespace EaseCurves

namespace TweenUtilities {

// A progress of 1 is the time of the curve's last key.
float EvaluateCurve(const Curve& curve, float progress);

// None of these clamps the progress. `T` is a float, a vector or a colour.
template <class T>
T LinearInterpolate(const T& from, const T& to, float progress) {
    return LerpUnclamped(from, to, progress);
}
Rect LinearInterpolate(const Rect& from, const Rect& to, float progress);

// In degrees, the short way round.
float LinearInterpolateRotational(float from, float to, float progress);
Vec3 LinearInterpolateRotational(Vec3 from, Vec3 to, float progress);

// The keys as an initialiser, for a developer who wants to turn a curve from content into code.
std::string CurveToSource(const Curve& curve);

}  // namespace TweenUtilities
}  // namespace tsr
