#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "store/combined_store_settings.h"
#include "store/daily_bundle_definition.h"
#include "store/early_user_records.h"
#include "store/item_info.h"
#include "store/kelm_commerce.h"
#include "store/player_purchase_data.h"
#include "store/store_bundle.h"
#include "store/store_bundle_manager.h"
#include "store/store_pool.h"
#include "store/store_wall.h"
#include "store/vault_manager.h"
#include "store/vault_offer.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

TSR_TYPE(DailyBundleDefinition) {
    TSR_UNBUILT();
}

void DailyBundleDefinition::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

TSR_TYPE(StoreBundle) {
    TSR_UNBUILT();
}

void StoreBundle::CopyFrom(const StoreBundle&) {
    TSR_UNBUILT();
}

void StoreBundle::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

TSR_TYPE(PresentationBucketProperties) {
    TSR_UNBUILT();
}

TSR_TYPE(StorePool) {
    TSR_UNBUILT();
}

void StorePool::CopyFrom(const StorePool&) {
    TSR_UNBUILT();
}

TSR_TYPE(StoreWall) {
    TSR_UNBUILT();
}

void StoreWall::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

TSR_TYPE(CombinedStoreSettings) {
    TSR_UNBUILT();
}

StoreBundle::Snapshot::Snapshot(std::shared_ptr<StoreBundle>, std::string_view, std::string_view) {
    TSR_UNBUILT();
}

std::shared_ptr<PurchaseContext> StoreBundle::Snapshot::CapturePurchaseContext() const {
    TSR_UNBUILT();
    return std::make_shared<PurchaseContext>();
}

bool StoreBundle::IsVisible(const StoreBundleVisibilityContext&) const {
    TSR_UNBUILT();
    return {};
}

bool StoreBundle::SetForcedVisibility(std::string_view, Ternary) {
    TSR_UNBUILT();
    return {};
}

float StorePoolManager::LoadingProgress() const {
    TSR_UNBUILT();
    return {};
}

void StorePoolManager::StartLoading() {
    TSR_UNBUILT();
}

void StorePoolManager::SeedPools() {
    TSR_UNBUILT();
}

void StoreBundleManager::SetOfferServerVisibility(const std::vector<ComicPackOfferVisibilityInfo>&) {
    TSR_UNBUILT();
}

}  // namespace tsr
