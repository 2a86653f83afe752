#pragma once

#include <vector>

#include "engine/render/affine.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics/graphic.h"

namespace tsr {

// Draws the particles of one emitter on the canvas, as one mesh.
class UiFxParticleRenderer : public MeshGraphic {
public:
    const SpritePtr& GetSprite() const { return sprite; }
    void SetSprite(SpritePtr value);
    // The sprite's size in world units; nothing without a sprite.
    const Affine& SpriteSize() const { return spriteSize; }
    // Empties it for the next step.
    void ResetAndAssertCapacity(int capacity);
    // The transform takes the sprite's size, around the origin, into the world. Texture coordinates count from the
    // top.
    void PushInstance(const Affine& matrix, Vec2 uvOffset, Vec2 uvScale, Color color);
    int InstanceCount() const { return static_cast<int>(worldCorners.size() / 4); }
    // Four for each particle.
    const std::vector<MeshVertex>& WorldCorners() const { return worldCorners; }

protected:
    void BuildMesh(Mesh& mesh, const Rect& rect) override;

private:
    SpritePtr sprite;
    Affine spriteSize = Affine::Scaling({0, 0});
    std::vector<MeshVertex> worldCorners;
    std::vector<MeshVertex> localCorners;
};

}  // namespace tsr
