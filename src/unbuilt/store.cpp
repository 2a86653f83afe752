#include <memory>
#include <optional>
#include <string_view>

#include "store/combined/combined_store_purchase.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

bool CombinedStorePurchase::HasCompleted() const {
    TSR_UNBUILT();
    return false;
}

void CombinedStorePurchase::SubscribeToCloudSave() {
    TSR_UNBUILT();
}

void CombinedStorePurchase::UnSubscribeToCloudSave() {
    TSR_UNBUILT();
}

std::shared_ptr<CombinedStoreBundlePurchase> CombinedStoreBundlePurchase::Construct(
    const std::optional<CombinedStoreBundleOffer>&, const std::optional<StoreBundle::Snapshot>&, std::string_view) {
    TSR_UNBUILT();
    return nullptr;
}

void CombinedStoreBundlePurchase::Tick() {
    TSR_UNBUILT();
}

void CombinedStoreBundlePurchase::OnPurchaseStateChanged(UICombinedStore&) {
    TSR_UNBUILT();
}

void CombinedStoreBundlePurchase::CloudSaveComplete(EventArgs) {
    TSR_UNBUILT();
}

void CombinedStoreBundlePurchase::CloudSaveFailed(EventArgs) {
    TSR_UNBUILT();
}

void CombinedStoreBundlePurchase::OnAsyncPurchaseCompleted(EPurchaseResult) {
    TSR_UNBUILT();
}

void CombinedStore::ShowBundlePurchaseRewards(std::string_view) {
    TSR_UNBUILT();
}

}  // namespace tsr
