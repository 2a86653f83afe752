/*
 * Fits root canvases to the screen and lets canvas components enter themselves on their object's
 * CanvasNode through Join. The scale comes from an enabled CanvasScaler on the root, or else from
 * the camera. A CanvasGroup also tells the controls below it when its hold on them changes.
 */
#include "engine/ui/canvas/canvas.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas_tree.h"
#include "engine/ui/controls/selectable.h"

namespace tsr::engine {

Canvas& Canvas::RootCanvas() {
    const Transform* parent = GetTransform().Parent();
    Canvas* outer = parent ? parent->GetComponentInParent<Canvas>(Inactive::Include) : nullptr;
    return outer ? outer->RootCanvas() : *this;
}

float Canvas::ScaleFactor() {
    const auto* scaler = RootCanvas().GetComponent<CanvasScaler>();
    return scaler && scaler->IsEnabled() ? scaler->ScaleFactor() : Camera::Main().PixelsPerUnit();
}

void Canvas::FitToScreen() {
    if (&RootCanvas() != this) {
        return;
    }
    const Camera& camera = Camera::Main();
    const float scaleFactor = ScaleFactor();
    // Turns the canvas's units into the world's. With 2 pixels to a canvas unit and 1 to a world
    // unit it is 2, and the size is half the screen's pixels.
    const float scale = scaleFactor / camera.PixelsPerUnit();
    GetTransform().SetSize(camera.ScreenSize() / scaleFactor);
    GetTransform().SetLocalScale({scale, scale, 1});
}

void Canvas::Join(CanvasNode& node) {
    node.canvas = this;
}

float CanvasScaler::ScaleFactor() const {
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) {
        return Camera::Main().PixelsPerUnit();
    }
    const Vec2 ratio = Camera::Main().ScreenSize() / referenceResolution;
    const float match = Clamp01(matchWidthOrHeight);
    // A weighted geometric mean: ratios of 2 and 1 with a match of 0.5 give 1.41.
    return std::pow(ratio.x, 1 - match) * std::pow(ratio.y, match);
}

void CanvasGroup::SetInteractable(bool value) {
    if (Assign(interactable, value) && IsActiveAndEnabled()) {
        RefreshControls();
    }
}

void CanvasGroup::OnEnable() {
    // An interactable group withholds nothing, so its coming and going leaves the controls as they
    // are.
    if (!interactable) {
        RefreshControls();
    }
}

void CanvasGroup::OnDisable() {
    if (!interactable) {
        RefreshControls();
    }
}

void CanvasGroup::Join(CanvasNode& node) {
    node.group = this;
}

void CanvasGroup::RefreshControls() {
    for (Selectable* control : GetComponentsInChildren<Selectable>()) {
        control->RefreshState();
    }
}

void Clip::Join(CanvasNode& node) {
    node.clips = true;
}

void DrawOrder::Join(CanvasNode& node) {
    node.order = this;
}

}  // namespace tsr::engine
