/*
 * Maps world positions through a camera into a rectangle that shows its picture. Each step builds
 * on the one before: world to viewport fraction, fraction to units from the rectangle's corner,
 * and from there to the UI's world or another node's local space. The overloads that take a node
 * only look up its position first, and the null checks sit at the bottom of the chain.
 */
#include "core/display/render_texture_utility.h"

#include "engine/scene/transform.h"
#include "engine/ui/canvas/camera.h"

namespace tsr::RenderTextureUtility {
namespace {

Vec3 PositionOf(const Transform* objTransform) {
    if (!objTransform) {
        ThrowMisuse("No objTransform to find set!");
    }
    return objTransform->Position();
}

// The step from the lower left corner to the pivot: a 200 by 100 rectangle with its pivot at (0.5,
// 0.5) gives (100, 50, 0).
Vec3 CornerToPivot(const Transform& rect) {
    return {rect.Size() * rect.Pivot(), 0};
}

}  // namespace

Vec3 GetViewportPosition(const Camera* camera, const Transform* objTransform) {
    return GetViewportPosition(camera, PositionOf(objTransform));
}

Vec3 GetViewportPosition(const Camera* camera, Vec3 worldPosition) {
    if (!camera) {
        ThrowMisuse("No camera set!");
    }
    // The third component is the point's own world z, not its distance from the camera.
    return {camera->WorldToViewportPoint(worldPosition), worldPosition.z};
}

Vec3 GetRenderTexturePoint(const Camera* camera, const Transform& renderTextureTransform,
                           const Transform* objTransform) {
    return GetRenderTexturePoint(camera, renderTextureTransform, PositionOf(objTransform));
}

Vec3 GetRenderTexturePoint(const Camera* camera, const Transform& renderTextureTransform, Vec3 worldPosition) {
    // Viewport (0.25, 0.5) in a 200 by 100 rectangle gives (50, 50). The zero drops the world z,
    // which means nothing in the rectangle.
    return GetViewportPosition(camera, worldPosition) * Vec3(renderTextureTransform.Size(), 0);
}

Vec3 GetScreenSpacePoint(const Camera* renderTextureCamera, const Transform& renderTextureTransform,
                         Vec3 worldPosition) {
    const Vec3 point = GetRenderTexturePoint(renderTextureCamera, renderTextureTransform, worldPosition);
    // TransformPoint counts from the pivot, while the point counts from the corner, so the
    // difference is taken off first.
    return renderTextureTransform.TransformPoint(point - CornerToPivot(renderTextureTransform));
}

Vec3 TransformRenderTextureSpaceToLocalSpace(const Camera* camera, const Transform& renderTextureTransform,
                                             const Transform* objTransform, const Transform& toLocalSpaceTransform) {
    const Vec3 point = GetRenderTexturePoint(camera, renderTextureTransform, objTransform);
    const Vec3 local = toLocalSpaceTransform.InverseTransformPoint(renderTextureTransform.TransformPoint(point));
    return local - CornerToPivot(renderTextureTransform) + Vec3(Vec2(renderTextureTransform.LocalPosition()), 0);
}

}  // namespace tsr::RenderTextureUtility
