/*
 * Defines effect creation, loading and particle control on top of the TSR_UNBUILT marker. Lookups
 * and creation state null, so callers have to check before using the result.
 */
#include "app/fx/fx_manager.h"
#include "app/fx/particle_studio.h"
#include "app/fx/ui_fx_particle_renderer.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void UiFxParticleRenderer::SetSprite(SpritePtr) {
    TSR_UNBUILT();
}

SceneObject* FXManager::AddChildFx(Transform*, std::string_view, float, float, FxFlags, Transform*, std::string_view,
                                   std::string_view) {
    TSR_UNBUILT();
    return {};
}

void FXManager::Prefetch(std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void FXManager::UnloadVfx(std::string_view, std::string_view) {
    TSR_UNBUILT();
}

// States false and leaves the output list as the caller passed it, so old entries in it are not
// cleared.
bool FXManager::TryGetWindowVfxDependencies(std::string_view, std::vector<std::string>&) const {
    TSR_UNBUILT();
    return {};
}

void ParticleStudio::Stop(bool) {
    TSR_UNBUILT();
}

void ParticleStudio::SetRallyPoint(float, float) {
    TSR_UNBUILT();
}

// The empty braces give a duration of 0.
float ParticleStudio::TotalDuration() const {
    TSR_UNBUILT();
    return {};
}

const FXMapping* FXManager::GetFXByWindowAndID(std::string_view, std::string_view) const {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr
