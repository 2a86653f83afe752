#pragma once

#include "engine/base/math.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {
class Camera;
}  // namespace tsr::engine

// Finds where a point of the world shows in a rectangle that displays a camera's picture. A null camera or node throws.
namespace tsr::RenderTextureUtility {

Vec3 GetViewportPosition(const Camera* camera, const Transform* objTransform);
Vec3 GetViewportPosition(const Camera* camera, Vec3 worldPosition);

// In the rectangle's own units, from its lower left corner.
Vec3 GetRenderTexturePoint(const Camera* camera, const Transform& renderTextureTransform,
                           const Transform* objTransform);
Vec3 GetRenderTexturePoint(const Camera* camera, const Transform& renderTextureTransform, Vec3 worldPosition);

// In the world of the UI.
Vec3 GetScreenSpacePoint(const Camera* renderTextureCamera, const Transform& renderTextureTransform,
                         Vec3 worldPosition);
Vec3 TransformRenderTextureSpaceToLocalSpace(const Camera* camera, const Transform& renderTextureTransform,
                                             const Transform* objTransform, const Transform& toLocalSpaceTransform);

}  // namespace tsr::RenderTextureUtility
