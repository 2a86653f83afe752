/*
 * Collects the bundle offers that a storefront can show, in one list for the combined store's
 * screen. The combined storefront begins with the daily bundles, and bundles from the walls follow
 * for any storefront. Both sources append to the same list and share one limit, so daily bundles
 * can leave no room for the walls. Wall bundles also leave their snapshot in the map by id; daily
 * bundles don't.
 */
#include "store/screens/ui_combined_store.h"

#include <memory>

#include "store/daily_bundle_definition.h"
#include "store/store_wall.h"
#include "store/store_wall_manager.h"

namespace tsr {

void UICombinedStore::GatherBundleOfferData(std::string_view storefront,
                                            std::vector<std::optional<CombinedStoreBundleOffer>>& offers,
                                            OrderedMap<std::string, std::optional<StoreBundle::Snapshot>>& snapshots,
                                            int maxCount) {
    // The limit counts whatever the list held at the call too, since nothing is cleared here. With
    // a limit of 5 and 3 entries already in, at most 2 more follow.
    const auto full = [&] { return static_cast<int64_t>(offers.size()) >= maxCount; };
    if (storefront == ksStoreFrontCombinedStore) {
        std::vector<DailyBundleSnapshot> dailySnapshots;
        DailyBundleManager::GenerateSnapshots(dailySnapshots);
        const DailyBundleConfig* config = DailyBundleConfig::Inst();
        for (const DailyBundleSnapshot& snapshot : dailySnapshots) {
            std::shared_ptr<DailyBundleDefinition> definition;
            if (!snapshot.IsValid() || !config ||
                !config->GetDailyBundleDefinitionConfigData(snapshot.bundleId, definition) || !definition) {
                continue;
            }
            offers.emplace_back(CombinedStoreBundleOffer(snapshot, *definition));
            if (full()) {
                return;
            }
        }
    }
    StoreWallManager* walls = StoreWallManager::Inst();
    if (!walls) {
        return;
    }
    std::vector<StoreBundle::Snapshot> bundleSnapshots;
    walls->GatherSnapshotsForStorefront(storefront, bundleSnapshots);
    for (const StoreBundle::Snapshot& snapshot : bundleSnapshots) {
        std::string displayConfigId;
        if (!snapshot.GetWallId().IsEmpty()) {
            if (const StoreWallItem* item = walls->GetWallItem(snapshot.GetWallId().ToString(), snapshot.GetID())) {
                displayConfigId = item->GetDisplayConfigId();
            }
        }
        // Stays null when the wall item names no configuration or names one of another kind, which
        // the cast turns into null. The offer is added all the same.
        const StoreWallItemDisplayConfigCombinedStoreWidget* displayConfig = nullptr;
        if (!displayConfigId.empty()) {
            displayConfig = dynamic_cast<const StoreWallItemDisplayConfigCombinedStoreWidget*>(
                snapshot.GetDisplayConfig(displayConfigId));
        }
        offers.emplace_back(CombinedStoreBundleOffer(snapshot, displayConfig));
        // An id already present keeps its first snapshot.
        snapshots.Add(snapshot.GetID(), snapshot);
        if (full()) {
            return;
        }
    }
}

}  // namespace tsr
