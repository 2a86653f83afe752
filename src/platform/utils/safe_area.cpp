/*
 * Places a rectangle over the usable part of the screen by turning a pixel area into anchors.
 * Update reads the reported area about once a second, or steps through test areas on a key press,
 * and hands the result to Apply, which does nothing unless the area or screen size changed. Apply
 * also drops the tinted border, and Update, which checks the border last, draws it again in the
 * same frame.
 */
#include "platform/utils/safe_area.h"

#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/input/input.h"
#include "platform/sdk/platform.h"

namespace tsr::sdk {

TSR_TYPE(SafeArea, Component) {
    TSR_FIELD(testing);
    TSR_FIELD(testKey);
    TSR_FIELD(drawSafeArea);
}

namespace {

Rect ReportedArea() {
    return Platform::SDK() ? Platform::SDK()->SafeArea() : Rect::FromCorners({}, Camera::Main().ScreenSize());
}

Rect DebugArea(int index) {
    // Position and size in percent. Index 0 is the reported area and 1 to 4 pick from this table,
    // so kDebugAreasCount must stay one above its length. On a 2000 by 1000 screen index 4 gives x
    // 500, y 0, width 1500, height 500.
    static constexpr Rect kInPercents[] = {{0, 0, 100, 100}, {5, 5, 90, 90}, {25, 25, 50, 50}, {25, 0, 75, 50}};
    if (index == 0) {
        return ReportedArea();
    }
    const Rect& area = At(kInPercents, index - 1);
    const Vec2 screen = Camera::Main().ScreenSize();
    const auto share = [](float pixels, float percent) { return std::floor(pixels * percent / 100); };
    return {share(screen.x, area.x), share(screen.y, area.y), share(screen.x, area.width),
            share(screen.y, area.height)};
}

}  // namespace

void SafeArea::OnCreate() {
    GetTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
}

void SafeArea::Update() {
    if (!useDebugSafeArea && Clock::RealTime() - lastRefreshTime > kRefreshFrequency) {
        lastRefreshTime = Clock::RealTime();
        Apply(ReportedArea());
    }
    if (testing && Input::KeyWentDown(testKey)) {
        // Stays set from the first key press on, which stops the periodic read; otherwise it would
        // replace the test area within a second.
        useDebugSafeArea = true;
        debugAreaIndex = (debugAreaIndex + 1) % kDebugAreasCount;
        Apply(DebugArea(debugAreaIndex));
    }
    if (drawSafeArea && !border) {
        DrawBorder();
    } else if (!drawSafeArea) {
        Destroy(std::exchange(border, nullptr));
    }
}

void SafeArea::Apply(Rect area) {
    const Vec2 screen = Camera::Main().ScreenSize();
    // The screen size counts too, because the same pixel area gives other anchors on another
    // screen: x from 100 to 1900 is 0.05 to 0.95 at width 2000.
    if (area == previousSafeArea && screen == previousScreenSize) {
        return;
    }
    previousSafeArea = area;
    previousScreenSize = screen;

    Transform& rect = GetTransform();
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchors(area.Min() / screen, area.Max() / screen);
    rect.SetOffsets({}, {});
    Destroy(std::exchange(border, nullptr));
    onChange();
}

void SafeArea::DrawBorder() {
    // The strips lie outside this rectangle, so the frame is made under the parent, and OnDestroy
    // has to destroy it separately.
    SceneObject& frame = SceneObject::Create("unsafe border", GetTransform().Parent());
    frame.GetTransform().Stretch();
    border = &frame;

    const Vec2 low = GetTransform().AnchorMin();
    const Vec2 high = GetTransform().AnchorMax();
    // The four strips run round the area like a pinwheel and don't overlap, which keeps the
    // translucent tint even. A side with no margin has zero width or height and is skipped below.
    for (const Rect& side : {Rect::FromCorners({0, 0}, {low.x, high.y}), Rect::FromCorners({0, high.y}, {high.x, 1}),
                             Rect::FromCorners({high.x, low.y}, {1, 1}), Rect::FromCorners({low.x, 0}, {1, low.y})}) {
        if (side.width >= 0.001f && side.height >= 0.001f) {
            Shape& quad = SceneObject::Create("side", &frame.GetTransform()).AddComponent<Shape>();
            quad.GetTransform().SetAnchors(side.Min(), side.Max());
            quad.SetColor({1, 0, 1, 0.3f});
            quad.raycastTarget = false;
        }
    }
}

}  // namespace tsr::sdk
