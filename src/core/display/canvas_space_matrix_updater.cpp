/*
 * Publishes a canvas's placement as two inverse matrices in one table shared by all updaters.
 * OnStart settles the canvas and its transform, then publishes at once; later Update calls write
 * only when the matrix differs from the published one. Updaters with the same names overwrite each
 * other, and entries are never erased.
 */
#include "core/display/canvas_space_matrix_updater.h"

#include <glm/matrix.hpp>
#include <map>

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"

namespace tsr {
namespace {

std::map<std::string, Matrix4x4> globalMatrices;

}  // namespace

TSR_TYPE(CanvasSpaceMatrixUpdater, Component) {
    TSR_FIELD(targetCanvas).Optional();
    TSR_FIELD(canvasRectTransform).Optional();
    TSR_FIELD(worldToCanvasMatrixName);
    TSR_FIELD(canvasToWorldMatrixName);
}

std::optional<Matrix4x4> CanvasSpaceMatrixUpdater::GlobalMatrix(const std::string& name) {
    const auto found = globalMatrices.find(name);
    return found == globalMatrices.end() ? std::nullopt : std::optional(found->second);
}

void CanvasSpaceMatrixUpdater::OnStart() {
    if (!targetCanvas) {
        targetCanvas = GetComponentInParent<Canvas>();
    }
    if (!targetCanvas) {
        Log::Error("CanvasSpaceMatrixUpdater: No Canvas found!");
        SetEnabled(false);
        return;
    }
    if (!canvasRectTransform) {
        canvasRectTransform = &targetCanvas->GetTransform();
    }
    Update();
}

void CanvasSpaceMatrixUpdater::Update() {
    if (!targetCanvas || !canvasRectTransform) {
        return;
    }
    const Vec3 origin = canvasRectTransform->TransformPoint({});
    // The unit point's image minus the origin's leaves the axis alone: with the origin at x = 5
    // and a scale of 2, 7 - 5 = 2.
    const auto axis = [&](Vec3 unit) { return Vec4(canvasRectTransform->TransformPoint(unit) - origin, 0); };
    // The z column is fixed, so a canvas with a z scale of zero can still have an inverse.
    const Matrix4x4 canvasToWorld(axis({1, 0, 0}), axis({0, 1, 0}), Vec4(0, 0, 1, 0), Vec4(origin, 1));
    if (GlobalMatrix(canvasToWorldMatrixName) != canvasToWorld) {
        globalMatrices[canvasToWorldMatrixName] = canvasToWorld;
        globalMatrices[worldToCanvasMatrixName] = glm::inverse(canvasToWorld);
    }
}

}  // namespace tsr
