/*
 * Collects quads in world space and turns them into one mesh on request. Each step calls
 * ResetAndAssertCapacity and then PushInstance for each quad, while BuildMesh leaves the world
 * corners as they are and can run again without a new step.
 */
#include "app/fx/ui_fx_particle_renderer.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace tsr {

void UiFxParticleRenderer::SetSprite(SpritePtr value) {
    if (value == sprite) {
        return;
    }
    sprite = std::move(value);
    spriteSize = Affine::Scaling(sprite ? sprite->Size() / sprite->pixelsPerUnit : Vec2(0));
    InvalidateMesh();
}

void UiFxParticleRenderer::ResetAndAssertCapacity(int capacity) {
    // An emitter that stays empty does not cause a rebuild.
    if (!worldCorners.empty()) {
        worldCorners.clear();
        InvalidateMesh();
    }
    // Room for at least sixteen, so that a few births do not grow it step by step.
    constexpr int kLeast = 16;
    if (capacity > 0) {
        worldCorners.reserve(4 * static_cast<size_t>(std::max(capacity, kLeast)));
    }
}

void UiFxParticleRenderer::PushInstance(const Affine& matrix, Vec2 uvOffset, Vec2 uvScale, Color color) {
    const Affine toWorld = matrix * spriteSize;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        // Flips v to count from the bottom. With scale 0.5 and offset 0, v runs from 0.5 to 1, the
        // picture's upper half.
        const Vec2 uv(corner.x * uvScale.x + uvOffset.x, 1 - ((1 - corner.y) * uvScale.y + uvOffset.y));
        worldCorners.push_back({toWorld.Point(corner - 0.5f), uv, color});
    }
    InvalidateMesh();
}

void UiFxParticleRenderer::BuildMesh(Mesh& mesh, const Rect&) {
    if (!sprite || worldCorners.empty()) {
        return;
    }
    const auto local = [this](float x, float y) { return Vec2(GetTransform().InverseTransformPoint({x, y, 0})); };
    const Vec2 origin = local(0, 0);
    // Three transformed points give the whole mapping, which spares an inverse transform for each
    // corner.
    const Affine toLocal{local(1, 0) - origin, local(0, 1) - origin, origin};
    localCorners = worldCorners;
    for (MeshVertex& corner : localCorners) {
        corner.position = toLocal.Point(corner.position);
    }
    mesh.AddQuads(sprite, localCorners);
}

}  // namespace tsr
