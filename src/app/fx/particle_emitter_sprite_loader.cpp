/*
 * Keeps the last sprite it was given, so sprite and renderer may come in either order and the
 * second to arrive completes the pair.
 */
#include "app/fx/particle_emitter_sprite_loader.h"

#include <utility>

#include "app/fx/ui_fx_particle_renderer.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(ParticleEmitterSpriteLoader, SpriteLoader) {}

void ParticleEmitterSpriteLoader::SetParticleRenderer(UiFxParticleRenderer* renderer) {
    particleRenderer = renderer;
    AssignSprite(currentSprite);
}

void ParticleEmitterSpriteLoader::AssignSprite(SpritePtr sprite) {
    currentSprite = std::move(sprite);
    if (particleRenderer) {
        particleRenderer->SetSprite(currentSprite);
    }
}

void ParticleEmitterSpriteLoader::OnDestroy() {
    SpriteLoader::OnDestroy();
    // Needs the renderer still set, to take the sprite from it.
    AssignSprite(nullptr);
    particleRenderer = nullptr;
}

}  // namespace tsr
