#include <memory>

#include "content/server_time.h"
#include "save/player_data.h"
#include "store/store_bundle.h"
#include "store/store_bundle_manager.h"
#include "store/store_wall_manager.h"

namespace tsr {

// The player's record keeps when each bundle's presentation was enabled; which bundles the store still shows, and
// what the storefront's pass counts of them, are the store's, and this form of the record's stands beside them.

// Switches off the presentation of bundles that no wall shows any more, and counts the others by bucket.
void PlayerData::UpdateAndPopulatePresentationBucketEnabledBundles(StoreBundleVisibilityContext& context) {
    context.playerDataEnabledBundleCountsPerBucket.clear();
    const Ref<StoreBundleManager> bundles = StoreBundleManager::Inst();
    const StoreWallManager* walls = StoreWallManager::Inst();
    for (auto& [bundleId, data] : storeBundleData) {
        if (!data.GetPresentationEnabled()) {
            continue;
        }
        const std::shared_ptr<StoreBundle> bundle = bundles ? bundles->GetStoreBundle(bundleId) : nullptr;
        if (!bundle || !bundle->MeetsBaseDisplayConditions() || !walls || !walls->MeetsAnyWallConditions(bundleId) ||
            context.IsOverridden(bundleId)) {
            data.SetPresentationEnabled(false, server_time::Now());
        } else if (bundle->GetStoreBundleIdToOverride().empty() && !bundle->GetPresentationBucket().empty()) {
            ++context.playerDataEnabledBundleCountsPerBucket[bundle->GetPresentationBucket()];
        }
    }
}

}  // namespace tsr
