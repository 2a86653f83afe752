#pragma once

#include "assets/sprites/sprite_loader.h"
#include "engine/render/sprite.h"

namespace tsr {

class UiFxParticleRenderer;

// Hands the sprite to a particle renderer, at once.
class ParticleEmitterSpriteLoader : public SpriteLoader {
public:
    void SetParticleRenderer(UiFxParticleRenderer* renderer);

private:
    void AssignSprite(SpritePtr sprite) override;
    void OnDestroy() override;

    Ref<UiFxParticleRenderer> particleRenderer;
    SpritePtr currentSprite;
};

}  // namespace tsr
