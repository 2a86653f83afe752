/*
 * Describes the fields of a particle for reflection and lists the picture that it needs. It also
 * supplies the shared scene holder and the scale from FX units to world units, which is worked out
 * from the camera and the window mode at each call.
 */
#include "app/fx/particle.h"

#include <algorithm>

#include "app/fx/fx_manager.h"
#include "core/values/current_window_mode.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/camera.h"

namespace tsr {

TSR_TYPE(Particle) {
    TSR_FIELD(spriteRef);
    TSR_FIELD(blendMode);
    TSR_FIELD(color);
    TSR_FIELD(uvOffset);
    TSR_FIELD(uvScale);
    TSR_FIELD(localOrigin);
    TSR_FIELD(acceleration);
    TSR_FIELD(linearAcceleration);
    TSR_FIELD(uniformScale);
    TSR_FIELD(nonUniformScale);
    TSR_FIELD(gravityScalar);
    TSR_FIELD(angularAcceleration);
    TSR_FIELD(angularFriction);
    TSR_FIELD(linearFriction);
    TSR_FIELD(alignParticlesToVelocity);
}

void Particle::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    AddPicture(outList, overrideLabel.value(), FilePath::Create(spriteRef.Key(), TextureType::FX));
}

Transform& ParticleContainer::GetTransform() {
    // Kept across calls, and made again when the reference tests empty.
    static Ref<Transform> container;
    if (!container) {
        container = &SceneObject::Create("FX Particles").GetTransform();
    }
    return *container;
}

float FxHelpers::CameraAspectRatio() {
    return FXManager::GetWorldCamera().Aspect();
}

float FxHelpers::MinAspectRatio() {
    return CurrentWindowMode().Value() == WindowMode::Landscape ? 16.0f / 9 : 9.0f / 16;
}

float FxHelpers::FxAspectScaling() {
    // In landscape a 4:3 camera gives 1.33 / 1.78 = 0.75, and one wider than 16:9 stays at 1.
    return std::min(MinAspectRatio(), CameraAspectRatio()) / MinAspectRatio();
}

float FxHelpers::FxUnitToWorldScale() {
    constexpr float kStageHalfHeight = 150;
    // An orthographic size of 5 with full aspect scaling gives 5 / 150 = 0.033 world units.
    return FXManager::GetWorldCamera().OrthographicSize() / kStageHalfHeight * FxAspectScaling();
}

}  // namespace tsr
