/*
 * Names and judges the shape of the screen; whatever depends on the screen asks the main camera at
 * each call, and nothing is cached.
 */
#include "core/display/aspect_ratio_util.h"

#include "core/math/math_utils.h"
#include "engine/base/checked.h"
#include "engine/ui/canvas/camera.h"

namespace tsr::AspectRatioUtil {

bool IsPortrait() {
    return !IsLandscape();
}

bool IsLandscape() {
    return Camera::Main().IsLandscape();
}

int GetAspectRatioIndex(float ratio) {
    const double wanted = ratio == 0 ? Camera::Main().Aspect() : ratio;
    for (int i = 0; i < Count(kaAspectRatios); ++i) {
        const auto [width, height] = kaAspectRatios[i];
        // 1.78 is within 0.01 of 16/9 and gives 1; 2.0 matches neither ratio and gives 0, the same
        // answer as 9:16.
        if (MathfExtension::EqualsTolerance(static_cast<double>(width) / height, wanted, 0.01)) {
            return i;
        }
    }
    return 0;
}

std::string_view GetAspectRatioAsString(int index) {
    return At(kasAspectRatios, index);
}

std::string_view GetCurrentAspectRatioAsString() {
    return GetAspectRatioAsString(GetAspectRatioIndex());
}

bool CurrentAspectRatioIsWidescreen() {
    return GetCurrentAspectRatioAsString() == kLandscapeDefaultAspectRatioLabel;
}

bool IsAspectRatioShowingTopOfScreen(float portraitLimit, float landscapeLimit) {
    const Vec2 screen = Camera::Main().ScreenSize();
    // At 1920 by 1080 the ratio is about 1.78, so a landscape limit of 1.8 holds and 1.7 does not.
    return IsLandscape() ? screen.x / screen.y <= landscapeLimit : screen.y / screen.x <= portraitLimit;
}

}  // namespace tsr::AspectRatioUtil
