#include <algorithm>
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
    // A bucket's purchase stamped by a clock ahead of this one rests the bucket its cooldown from now, and no longer:
    // the stamp is brought back to the clock here, where the cooldown is judged, and not at a load, which keeps it
    // whole. A purchase stamped before a clock set back and judged there runs from that clock too.
    const DateTime now = server_time::Now();
    for (auto& [bucket, bought] : storeBundleBucketPurchaseTimestamps) {
        bought = std::min(bought, now);
    }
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
