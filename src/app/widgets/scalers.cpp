/*
 * Looks up the two canvas components that sit on the same object, and gives an element the local
 * scale that fits the window mode, following mode changes only while the element is enabled.
 */
#include "app/widgets/scalers.h"

#include "app/ui/window_manager.h"
#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"

namespace tsr {

TSR_TYPE(UICanvasScaler, Component) {}

void UICanvasScaler::OnCreate() {
    scaler = GetComponent<CanvasScaler>();
    canvas = GetComponent<Canvas>();
}

TSR_TYPE(UIElementScaler, Component) {
    TSR_FIELD(landscape);
    TSR_FIELD(portrait);
}

void UIElementScaler::OnEnable() {
    WindowManager::Mode().AddListener({this, &UIElementScaler::SwapMode}, true);
}

void UIElementScaler::OnDisable() {
    WindowManager::Mode().RemoveListener({this, &UIElementScaler::SwapMode});
}

void UIElementScaler::SwapMode(WindowMode windowMode) {
    // A mode other than landscape gets the portrait scale. The scale that the object had before is
    // overwritten, not multiplied.
    GetTransform().SetLocalScale(windowMode == WindowMode::Landscape ? landscape : portrait);
}

}  // namespace tsr
