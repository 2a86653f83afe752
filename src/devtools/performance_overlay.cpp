/*
 * Counts frames over an interval and draws the averaged figures in a label on a canvas of its own.
 * Instance finds or makes the object, OnStart builds the canvas and the label, and Update gathers
 * frames and calls ShowFigures once the interval has passed.
 */
#include "devtools/performance_overlay.h"

#include "engine/device/device.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/format.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/label.h"

namespace tsr {
namespace {

constexpr int kAboveEverything = 32000;

double ToHundredths(float value) {
    return RoundHalfEven(value * 100.0) / 100;
}

}  // namespace

PerformanceOverlay& PerformanceOverlay::Instance() {
    // Inactive overlays must be found too, since a new one starts inactive: otherwise the next
    // call would make a second.
    if (auto* overlay = FindInScene<PerformanceOverlay>(Inactive::Include)) {
        return *overlay;
    }
    SceneObject& object = SceneObject::CreateInactive("Performance Overlay");
    object.KeepAcrossScenes();
    return object.AddComponent<PerformanceOverlay>();
}

Rect PerformanceOverlay::GetLabelRect() const {
    return {Camera::Main().ScreenSize().x - static_cast<float>(rightMargin), static_cast<float>(topMargin), 250, 150};
}

void PerformanceOverlay::OnStart() {
    Object().AddComponent<Canvas>().sortingOrder = kAboveEverything;
    label = &SceneObject::Create("figures", &GetTransform()).AddComponent<Label>();
    label->raycastTarget = false;
    ShowFigures();
}

void PerformanceOverlay::Update() {
    ++frameCounter;
    timeAccumSeconds += Clock::UnscaledDeltaTime();
    if (timeAccumSeconds >= updateIntervalSeconds) {
        // Count and time restart together, so each figure covers its own interval: 30 frames in
        // 1.2 seconds give 25 FPS.
        currentFps = static_cast<float>(std::exchange(frameCounter, 0)) / std::exchange(timeAccumSeconds, 0);
        ShowFigures();
    }
}

void PerformanceOverlay::ShowFigures() {
    // Margins and font size are given in pixels and converted on each refresh, so a changed screen
    // size is followed.
    const float unitsPerPixel = 1 / Camera::Main().PixelsPerUnit();
    const Rect rect = GetLabelRect();
    label->GetTransform().SetSize(rect.Size() * unitsPerPixel);
    label->GetTransform().Place(rect.Min() * unitsPerPixel, rect.Size() * unitsPerPixel);
    label->SetFontSize(static_cast<float>(fontSize) * unitsPerPixel);
    // Until the first interval ends the rate is 0, and the frame time is then shown as 0 instead
    // of dividing by it.
    label->SetText(Format("<color=red>{0} FPS\n{1} ms</color>\n<color=green>Total {2} MB</color>",
                          ToHundredths(currentFps), ToHundredths(currentFps > 0 ? 1000 / currentFps : 0),
                          Device::UsedMemoryBytes() >> 20));
}

}  // namespace tsr
