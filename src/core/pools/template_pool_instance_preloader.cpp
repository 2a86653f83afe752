/*
 * Describes the preloader's fields and runs its routine, which calls the preloading step frame by
 * frame until that step returns false.
 */
#include "core/pools/template_pool_instance_preloader.h"

#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"

namespace tsr {

TSR_TYPE(TemplatePoolInstancePreloader::AssetInfo) {
    TSR_FIELD(prototype).Key("template");
    TSR_FIELD(count);
}

TSR_TYPE(TemplatePoolInstancePreloader, Component) {
    TSR_FIELD(assets).Optional();
}

Routine TemplatePoolInstancePreloader::Preload() {
    constexpr float kSlowFrame = 0.05f;
    do {
        co_await NextFrame();
    } while (Clock::DeltaTime() > kSlowFrame || TryPreloadNextAsset());
}

}  // namespace tsr
