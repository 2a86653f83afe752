#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_preloader.h"
#include "core/components/singleton_behaviour.h"
#include "engine/content/asset_reference.h"
#include "engine/content/handle.h"
#include "store/store_bundle.h"

namespace tsr {

class StoreWall;
class StoreWallItem;
class StoreWallsData;
struct StoreWallCallbacks;

// Owns the store walls: which make up a storefront, which carry a bundle, and how a storefront is built on screen.
class StoreWallManager : public SingletonBehaviour<StoreWallManager>, public IContentPreloader {
public:
    float LoadingProgress() const override;
    float LoadingProgressWeight() const override { return 0.2f; }
    bool RequiresContentAsset() const override { return true; }
    bool IsLoaded() const override { return data != nullptr; }
    void StartLoading() override;
    // Uses that content, as a finished load would. The content outlives the manager.
    void SetData(StoreWallsData* loaded);

    bool GetWallIdsForStorefront(std::string_view storefrontId, std::vector<HString>& wallIds) const;
    // Null when the bundle is on no wall.
    const std::vector<HString>* GetWallsForBundle(std::string_view bundleId) const;
    StoreWall* GetWall(std::string_view wallId) const;
    StoreWallItem* GetWallItem(std::string_view wallId, std::string_view bundleId) const;

    void InitStorefrontUI(std::string_view storefrontId, const StoreWallCallbacks& callbacks);
    // True when a wall was rebuilt.
    bool UpdateStorefrontUI(std::string_view storefrontId, const StoreWallCallbacks& callbacks, bool refresh);
    bool DoesStorefrontHaveOverridesActive(std::string_view storefrontId) const;
    bool MeetsAnyWallConditions(std::string_view bundleId) const;
    // Appends the storefront's offers in the bundle table's order, each under the first of its walls there.
    // The real-money bundles that would be offered but for their price, which the store has not given yet, go to
    // awaitingPrice when it is given.
    void GatherSnapshotsForStorefront(std::string_view storefrontId, std::vector<StoreBundle::Snapshot>& snapshots,
                                      std::vector<StoreBundle::Snapshot>* awaitingPrice = nullptr);

    AssetReference dataAsset;

private:
    // The key tables of the storefronts, the bundles' walls and the walls, built before loading ends.
    void PreloadAllSerializableDictionaries() const;

    ContentHandle downloadAddressableOp;
    StoreWallsData* data = nullptr;
};

}  // namespace tsr
