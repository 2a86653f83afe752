#pragma once

#include <optional>
#include <string>

#include "core/math/matrices.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class Canvas;
}  // namespace tsr::engine

namespace tsr {

// Publishes, by name, the matrices between the world and a canvas: the nearest one, unless another is set.
class CanvasSpaceMatrixUpdater : public Component {
public:
    // None until something has been published under that name.
    static std::optional<Matrix4x4> GlobalMatrix(const std::string& name);

    Ref<Canvas> targetCanvas;
    Ref<Transform> canvasRectTransform;
    std::string worldToCanvasMatrixName = "_WorldToCanvasMatrix";
    std::string canvasToWorldMatrixName = "_CanvasToWorldMatrix";

protected:
    void OnStart() override;
    void Update() override;
};

}  // namespace tsr
