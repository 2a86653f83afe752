#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tsr {

// Draws the particles of one emitter on the canvas.
class UiFxParticleRenderer : public Component {
public:
    void SetSprite(SpritePtr sprite);
};

}  // namespace tsr
