#pragma once

#include "engine/ui/canvas/camera.h"

namespace tsr {

// The shape of the screen.
class AspectRatioUtil {
public:
    static bool CurrentAspectRatioIsWidescreen() { return Camera::Main().IsLandscape(); }
};

}  // namespace tsr
