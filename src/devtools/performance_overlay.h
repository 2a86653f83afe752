#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class Label;
}

namespace tsr {

// Shows the frame rate, the frame time and the memory in use, while its object is active.
class PerformanceOverlay : public Component {
public:
    // Made, inactive, on first use.
    static PerformanceOverlay& Instance();

    // In pixels, from the screen's upper left corner.
    Rect GetLabelRect() const;

    float updateIntervalSeconds = 1;
    int rightMargin = 250;
    int topMargin = 30;
    int fontSize = 21;

private:
    void OnStart() override;
    void Update() override;
    void ShowFigures();

    float timeAccumSeconds = 0;
    int frameCounter = 0;
    float currentFps = 0;
    Ref<Label> label;
};

}  // namespace tsr
