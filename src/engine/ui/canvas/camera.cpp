/*
 * Keeps the screen's size, at least one pixel each way so that divisions by it hold, and derives
 * the scale from it.
 */
#include "engine/ui/canvas/camera.h"

#include <algorithm>

namespace tsr::engine {

Camera& Camera::Main() {
    static Camera camera;
    return camera;
}

void Camera::SetScreenSize(Vec2 pixels) {
    screenSize = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
}

// At 1200 by 1920 pixels the sides give 1.11 and 1, and the smaller wins.
float Camera::PixelsPerUnit() const {
    const auto [shorter, longer] = std::minmax(screenSize.x, screenSize.y);
    return std::min(shorter / kPortraitDesign.x, longer / kPortraitDesign.y);
}

}  // namespace tsr::engine
