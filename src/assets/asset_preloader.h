#pragma once

#include <vector>

#include "core/components/singleton_behaviour.h"
#include "engine/content/asset_reference.h"
#include "engine/reflect/fwd.h"
#include "engine/reflect/value_type.h"

namespace tsr {

// Loads, in one batch during start-up, the assets that the first screens need.
class AssetPreloader : public SingletonBehaviour<AssetPreloader> {
public:
    Routine StartLoading();
    bool IsLoaded() const;
    // Adds a type whose tables are built once the preload is over, and not when the first save or reply is read. The
    // modules above that own the largest records add them as the program starts.
    static void PrewarmAfterLoading(TypeGetter type);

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
