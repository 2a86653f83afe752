#pragma once

#include "engine/base/math.h"
#include "engine/render/affine.h"

namespace tsr::engine {

// The one view of the world, and the screen that it fills. The world's origin is the screen's centre, and its unit is
// that of the design: the screen always shows at least 1080 by 1920 units, or 1920 by 1080 when it is the wider.
// Screen points are pixels from the lower-left corner; viewport points run from 0 to 1.
class Camera {
public:
    static constexpr Vec2 kPortraitDesign{1080, 1920};

    static Camera& Main();

    Vec2 ScreenSize() const { return screenSize; }
    // The host reports the window's size here.
    void SetScreenSize(Vec2 pixels);

    float Aspect() const { return screenSize.x / screenSize.y; }
    bool IsLandscape() const { return screenSize.x > screenSize.y; }
    float PixelsPerUnit() const;
    // Half the height of the world that is in view.
    float OrthographicSize() const { return screenSize.y / PixelsPerUnit() / 2; }
    Affine WorldToScreen() const { return OrthoView{.halfHeight = OrthographicSize()}.WorldToPixels(screenSize); }

    Vec2 WorldToScreenPoint(Vec2 world) const { return world * PixelsPerUnit() + screenSize / 2.0f; }
    Vec2 ScreenToWorldPoint(Vec2 screen) const { return (screen - screenSize / 2.0f) / PixelsPerUnit(); }
    Vec2 WorldToViewportPoint(Vec2 world) const { return WorldToScreenPoint(world) / screenSize; }

private:
    Vec2 screenSize{540, 960};
};

}  // namespace tsr::engine
