#include "store/store_wall_manager.h"

#include <algorithm>

#include "assets/asset_reference_loader.h"
#include "engine/reflect/describe.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "store/commerce/commerce_manager.h"
#include "store/store_bundle_manager.h"
#include "store/store_holders.h"
#include "store/store_wall.h"

namespace tsr {

TSR_TYPE(StoreWallManager, Component) {
    TSR_FIELD(dataAsset);
}

namespace {

// Right after a start, until the device's store has answered with its products.
bool PriceAwaited() {
    const CommerceManager* commerce = CommerceManager::Inst().Get();
    return commerce && commerce->AwaitsFirstProducts();
}

void SavePlayer() {
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->SaveToSaveGame();
    }
}

StoreBundleVisibilityContext FilledContext() {
    StoreBundleVisibilityContext context;
    context.InitAndUpdatePlayerData();
    return context;
}

}  // namespace

void StoreWallManager::StartLoading() {
    if (!data) {
        downloadAddressableOp =
            AssetReferenceLoader::Load<StoreWallsData>(dataAsset, {this, &StoreWallManager::SetData});
    }
}

// Which walls carry each bundle is derived here from the walls' items; the indexes are built before the manager reports
// itself loaded.
void StoreWallManager::SetData(StoreWallsData* loaded) {
    data = loaded;
    if (!data) {
        return;
    }
    data->bundleIdToWallIds.Clear();
    for (const auto& [wallId, wall] : data->walls) {
        if (!wall) {
            continue;
        }
        for (const auto& [bundleId, item] : wall->GetAllItems()) {
            std::vector<HString>& walls = data->bundleIdToWallIds.GetOrAdd(bundleId);
            if (std::ranges::find(walls, wallId) == walls.end()) {
                walls.push_back(wallId);
            }
        }
    }
    PreloadAllSerializableDictionaries();
}

void StoreWallManager::PreloadAllSerializableDictionaries() const {
    data->wallIdsByStorefrontId.BuildKeyIndexTable();
    data->bundleIdToWallIds.BuildKeyIndexTable();
    data->walls.BuildKeyIndexTable();
}

float StoreWallManager::LoadingProgress() const {
    return data ? 1 : downloadAddressableOp.IsValid() ? downloadAddressableOp.PercentComplete() : 0;
}

bool StoreWallManager::GetWallIdsForStorefront(std::string_view storefrontId, std::vector<HString>& wallIds) const {
    const std::vector<HString>* found =
        data ? data->wallIdsByStorefrontId.Lookup(HString::Create(storefrontId)) : nullptr;
    wallIds = found ? *found : std::vector<HString>{};
    return found != nullptr;
}

const std::vector<HString>* StoreWallManager::GetWallsForBundle(std::string_view bundleId) const {
    return data ? data->bundleIdToWallIds.Lookup(HString::Create(bundleId)) : nullptr;
}

StoreWall* StoreWallManager::GetWall(std::string_view wallId) const {
    return data ? data->walls.GetValue(HString::Create(wallId)).get() : nullptr;
}

StoreWallItem* StoreWallManager::GetWallItem(std::string_view wallId, std::string_view bundleId) const {
    const StoreWall* wall = GetWall(wallId);
    return wall ? wall->GetStoreWallItemForBundle(bundleId) : nullptr;
}

void StoreWallManager::InitStorefrontUI(std::string_view storefrontId, const StoreWallCallbacks& callbacks) {
    const StoreBundleVisibilityContext context = FilledContext();
    if (callbacks.clearAllWalls) {
        callbacks.clearAllWalls();
    }
    std::vector<HString> wallIds;
    if (!GetWallIdsForStorefront(storefrontId, wallIds)) {
        return;
    }
    for (const HString wallId : wallIds) {
        if (StoreWall* wall = GetWall(wallId.ToString())) {
            wall->InitVisibleItemsInDisplay(callbacks, context, wallId.ToString(), storefrontId);
        }
    }
    if (callbacks.onAllStoreWallsPopulated) {
        callbacks.onAllStoreWallsPopulated();
    }
    SavePlayer();
}

bool StoreWallManager::UpdateStorefrontUI(std::string_view storefrontId, const StoreWallCallbacks& callbacks,
                                          bool refresh) {
    const StoreBundleVisibilityContext context = FilledContext();
    std::vector<HString> wallIds;
    if (!GetWallIdsForStorefront(storefrontId, wallIds)) {
        return false;
    }
    bool rebuilt = false;
    for (const HString wallId : wallIds) {
        if (StoreWall* wall = GetWall(wallId.ToString())) {
            rebuilt |= wall->UpdateVisibleItemsInDisplay(callbacks, context, wallId.ToString(), storefrontId, refresh);
        }
    }
    if (!rebuilt) {
        return false;
    }
    if (callbacks.onAllStoreWallsPopulated) {
        callbacks.onAllStoreWallsPopulated();
    }
    SavePlayer();
    return true;
}

bool StoreWallManager::DoesStorefrontHaveOverridesActive(std::string_view storefrontId) const {
    std::vector<HString> wallIds;
    if (!GetWallIdsForStorefront(storefrontId, wallIds)) {
        return false;
    }
    const StoreBundleVisibilityContext context = FilledContext();
    return std::ranges::any_of(wallIds, [&](HString wallId) {
        const StoreWall* wall = GetWall(wallId.ToString());
        return wall && wall->HasOverrideItems(context);
    });
}

bool StoreWallManager::MeetsAnyWallConditions(std::string_view bundleId) const {
    const std::vector<HString>* walls = GetWallsForBundle(bundleId);
    if (!walls) {
        return false;
    }
    return std::ranges::any_of(*walls, [&](HString wallId) {
        const StoreWallItem* item = GetWallItem(wallId.ToString(), bundleId);
        return item && item->MeetsWallSpecificDisplayConditions();
    });
}

void StoreWallManager::GatherSnapshotsForStorefront(std::string_view storefrontId,
                                                    std::vector<StoreBundle::Snapshot>& snapshots,
                                                    std::vector<StoreBundle::Snapshot>* awaitingPrice) {
    std::vector<HString> wallIds;
    if (!GetWallIdsForStorefront(storefrontId, wallIds) || wallIds.empty()) {
        return;
    }
    const StoreBundleVisibilityContext context = FilledContext();
    SavePlayer();
    const StoreBundleManager* bundles = StoreBundleManager::Inst();
    if (!bundles) {
        return;
    }
    for (const auto& [bundleId, bundle] : bundles->GetStoreBundleTable()) {
        if (!bundle) {
            continue;
        }
        const std::vector<HString>* walls = GetWallsForBundle(bundleId.ToString());
        if (!walls) {
            continue;
        }
        const auto chosen = std::ranges::find_if(
            wallIds, [&](HString wallId) { return std::ranges::find(*walls, wallId) != walls->end(); });
        if (chosen == wallIds.end()) {
            continue;
        }
        const StoreWallItem* item = GetWallItem(chosen->ToString(), bundleId.ToString());
        if (!item || !item->MeetsWallSpecificDisplayConditions()) {
            continue;
        }
        if (bundle->IsIAP() && (!bundle->IsVisible(context) || bundle->GetPriceString().empty())) {
            if (awaitingPrice && PriceAwaited() && bundle->IsVisibleOnceItsPriceIsKnown(context)) {
                awaitingPrice->emplace_back(bundle, storefrontId, chosen->ToString());
            }
            continue;
        }
        if (!bundle->IsVisible(context)) {
            continue;
        }
        StoreBundle::Snapshot snapshot(bundle, storefrontId, chosen->ToString());
        if (snapshot.GetCachedCanPurchase() != StoreBundleCanPurchaseResult::CannotPurchase_Hidden) {
            snapshots.push_back(std::move(snapshot));
        }
    }
}

}  // namespace tsr
