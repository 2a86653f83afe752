#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tsr {

// Offers each calm frame to a preloading step. That step makes no instances: the pool fills on demand.
class TemplatePoolInstancePreloader : public Component {
public:
    struct AssetInfo {
        Ref<SceneObject> prototype;
        int count = 0;
    };

    std::vector<AssetInfo> assets;

protected:
    // False once nothing is left.
    virtual bool TryPreloadNextAsset() { return true; }

    void OnCreate() override { StartRoutine(Preload()); }

private:
    Routine Preload();
};

}  // namespace tsr
