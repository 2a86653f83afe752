/*
 * Checks the functions that turn a progress from 0 to 1 into an eased value. Named shapes are
 * compared with numbers worked out from their equations, curve shapes with values at single
 * points, and enum values without a shape must give the progress back. The last test covers the
 * scaling of progress to a curve's length and the interpolation of angles.
 */
#include <gtest/gtest.h>

#include "core/math/ease_curves.h"
#include "core/math/ease_functions.h"
#include "engine/reflect/enum.h"
#include "engine/scene/curve.h"

namespace tsr {
namespace {

TEST(EaseFunctions, EachNamedShapeFollowsItsEquation) {
    // The two samples lie on either side of the middle, so the InOut shapes show both of their
    // halves. For easeInOutQuad, 0.35 gives 2 * 0.35^2 = 0.245 and 0.8 gives 1 - 2 * 0.2^2 = 0.92.
    const struct {
        const char* name;
        float early, late;
    } cases[] = {
        {"easeInQuad", 0.12250f, 0.64000f},     {"easeOutQuad", 0.57750f, 0.96000f},
        {"easeInOutQuad", 0.24500f, 0.92000f},  {"easeInCubic", 0.04287f, 0.51200f},
        {"easeOutCubic", 0.72537f, 0.99200f},   {"easeInOutCubic", 0.17150f, 0.96800f},
        {"easeInQuart", 0.01501f, 0.40960f},    {"easeOutQuart", 0.82149f, 0.99840f},
        {"easeInOutQuart", 0.12005f, 0.98720f}, {"easeInQuint", 0.00525f, 0.32768f},
        {"easeOutQuint", 0.88397f, 0.99968f},   {"easeInOutQuint", 0.08403f, 0.99488f},
        {"easeInSine", 0.14736f, 0.69098f},     {"easeOutSine", 0.52250f, 0.95106f},
        {"easeInOutSine", 0.27300f, 0.90451f},  {"easeInExpo", 0.01105f, 0.25000f},
        {"easeOutExpo", 0.91161f, 0.99609f},    {"easeInOutExpo", 0.06250f, 0.99219f},
        {"easeInCirc", 0.06325f, 0.40000f},     {"easeOutCirc", 0.75993f, 0.97980f},
        {"easeInOutCirc", 0.14293f, 0.95826f},  {"easeInBounce", 0.16734f, 0.69750f},
        {"easeOutBounce", 0.92641f, 0.94000f},  {"easeInOutBounce", 0.15969f, 0.88625f},
        {"easeInBack", -0.09261f, 0.29420f},    {"easeOutBack", 0.97700f, 1.04645f},
        {"easeInOutBack", -0.01923f, 1.09256f}, {"easeInElastic", 0.00552f, -0.12500f},
        {"easeOutElastic", 0.95581f, 1.00195f}, {"easeInOutElastic", 0.06250f, 0.99219f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EaseCurveDelegate ease = EaseFunctions::AsDelegate(ParseEnum<TweenEaseType>(c.name).value());
        EXPECT_NEAR(ease(0.35f), c.early, 2e-5);
        EXPECT_NEAR(ease(0.8f), c.late, 2e-5);
        // The ends get a wider tolerance because exponential shapes need not reach them exactly:
        // 2^(10(t - 1)), which fits the easeInExpo row, is still about 0.00098 at 0.
        EXPECT_NEAR(ease(0), 0, 1e-3);
        EXPECT_NEAR(ease(1), 1, 1e-3);
    }
}

TEST(EaseFunctions, CurveShapesPassThroughTheirKeysAndUnknownOnesAreLinear) {
    EXPECT_FLOAT_EQ(EaseFunctions::AsDelegate(TweenEaseType::spring)(0.35f), 1);
    EXPECT_FLOAT_EQ(EaseFunctions::AsDelegate(TweenEaseType::punch)(0.75f), -0.25f);
    for (const int type : {-1, 21, 33}) {
        EXPECT_EQ(EaseFunctions::AsDelegate(TweenEaseType{type})(0.3f), 0.3f);
    }
}

TEST(EaseCurves, ProgressIsScaledToTheLastKey) {
    const Curve empty, twoSeconds = Curve::Linear(0, 0, 2, 10);
    // The curve's last key lies at 2 seconds, so a progress of 0.5 is read at second 1, halfway
    // from 0 to 10. A curve without keys has no length to scale to and returns the progress
    // itself.
    EXPECT_FLOAT_EQ(EaseCurves::GetAnimationCurveValue(&twoSeconds, 0.5f), 5);
    EXPECT_EQ(EaseCurves::GetAnimationCurveValue(&empty, 0.3f), 0.3f);
    // Each angle takes the short way round. From 350 to 10 is 20 degrees forward, so halfway is
    // 360, which is not wrapped to 0; from 10 to 350 is 20 back, which gives 0.
    EXPECT_EQ(TweenUtilities::LinearInterpolateRotational(Vec3(350, 10, 0), Vec3(10, 350, 90), 0.5f), Vec3(360, 0, 45));
}

}  // namespace
}  // namespace tsr
