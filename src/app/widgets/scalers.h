#pragma once

#include "core/components/singleton_behaviour.h"
#include "core/values/window_mode.h"
#include "engine/base/math.h"

namespace tsr::engine {
class Canvas;
class CanvasScaler;
}  // namespace tsr::engine

namespace tsr {

// The way to the UI's canvas, for what is shown outside the window manager. The window manager does the scaling.
class UICanvasScaler : public SingletonBehaviour<UICanvasScaler> {
public:
    Ref<CanvasScaler> scaler;
    Ref<Canvas> canvas;

protected:
    void OnCreate() override;
    // The first windows may ask for the canvas as the UI manager is created.
    int ExecutionOrder() const override { return -1; }
};

// Gives its object one scale in landscape and another in portrait.
class UIElementScaler : public Component {
public:
    void SwapMode(WindowMode windowMode);

    Vec3 landscape{1, 1, 1};
    Vec3 portrait{1, 1, 1};

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tsr
