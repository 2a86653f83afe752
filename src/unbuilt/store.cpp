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
#include "store/store_bundle.h"
#include "store/store_pool.h"
#include "store/store_wall.h"
#include "store/vault_manager.h"
#include "store/vault_offer.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

bool KelmCommerce::HasReceivedItemInfo() const {
    TSR_UNBUILT();
    return {};
}

bool KelmCommerce::CanHandlePurchasedItems() const {
    TSR_UNBUILT();
    return {};
}

void KelmCommerce::OnItemPurchased(const std::string&, EPurchaseResult, const PurchaseReceiptData&) {
    TSR_UNBUILT();
}

void KelmCommerce::OnItemInfoRefreshed(ERefreshResult) {
    TSR_UNBUILT();
}

void KelmCommerce::OnCreate() {
    TSR_UNBUILT();
}

void KelmCommerce::Update() {
    TSR_UNBUILT();
}

VaultManager* VaultManager::GetInstance() {
    TSR_UNBUILT();
    return {};
}

bool VaultManager::IsOfferVisible(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

void VaultManager::OnCreate() {
    TSR_UNBUILT();
}

void VaultManager::OnDestroy() {
    TSR_UNBUILT();
}

float VaultManager::LoadingProgress() const {
    TSR_UNBUILT();
    return {};
}

void VaultManager::StartLoading() {
    TSR_UNBUILT();
}

TSR_TYPE(DailyBundleDefinition) {
    TSR_UNBUILT();
}

void DailyBundleDefinition::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

TSR_TYPE(EarlyUserSale) {
    TSR_UNBUILT();
}

TSR_TYPE(EarlyUserMOTD) {
    TSR_UNBUILT();
}

TSR_TYPE(ItemInfo) {
    TSR_UNBUILT();
}

TSR_TYPE(SkuDetails) {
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

TSR_TYPE(VaultOffer) {
    TSR_UNBUILT();
}

void VaultOffer::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

TSR_TYPE(CombinedStoreSettings) {
    TSR_UNBUILT();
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

bool VaultManager::HasOfferPrice(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

bool VaultManager::RefreshAvailableOffers() {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr
