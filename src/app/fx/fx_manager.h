#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/fx/fx_flags.h"
#include "core/components/singleton_behaviour.h"
#include "engine/content/asset_reference.h"

namespace tsr {

class FXMapping;

// Spawns the particle effects that the effect data lists for each window, and keeps their templates warm.
class FXManager : public SingletonBehaviour<FXManager> {
public:
    // The effect belongs to the window above `parent`, unless another is named. Null, with an error logged, on failure.
    SceneObject* AddChildFx(Transform* parent, std::string_view fxId, float x, float y, FxFlags fxFlags,
                            Transform* parentIfWorldTransform = nullptr, std::string_view variationName = {},
                            std::string_view overrideWindowName = {});
    void Prefetch(std::string_view windowName, std::string_view fxId);
    void Prewarm(const AssetReference& effect);
    void UnloadFX(const AssetReference& effect);
    void UnloadVfx(std::string_view windowName, std::string_view fxId);
    // Null when there is none.
    const FXMapping* GetFXByWindowAndID(std::string_view windowName, std::string_view fxId) const;
    // False when the window has no effects.
    bool TryGetWindowVfxDependencies(std::string_view windowName, std::vector<std::string>& fxIds) const;
};

}  // namespace tsr
