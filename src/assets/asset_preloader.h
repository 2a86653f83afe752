#pragma once

#include <vector>

#include "core/components/singleton_behaviour.h"
#include "engine/content/asset_reference.h"
#include "engine/reflect/fwd.h"

namespace tsr {

// Loads, in one batch during start-up, the assets that the first screens need.
class AssetPreloader : public SingletonBehaviour<AssetPreloader> {
public:
    Routine StartLoading();
    bool IsLoaded() const;

private:
    TSR_REFLECTED(AssetPreloader);

    void OnDestroy() override;

    std::vector<AssetReference> preloadedAssets;
    ContentHandle batchHandle;
};

// Fetches labels and assets ahead of their use, one after another, once the loading stage is over. It keeps them.
class AssetBundlePreloader : public Component {
    TSR_REFLECTED(AssetBundlePreloader);

    void OnStart() override { StartRoutine(Preload()); }
    Routine Preload();

    std::vector<std::string> labelReferences;
    std::vector<AssetReference> assetReferences;
};

}  // namespace tsr
