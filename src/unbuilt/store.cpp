#include <optional>
#include <string_view>

#include "store/combined/combined_store_comic_purchase.h"
#include "store/combined/combined_store_purchase.h"
#include "store/combined/combined_store_vault_purchase.h"
#include "store/screens/ui_combined_store.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void ShowBundlePurchaseRewards(UICombinedStore&, std::string_view) {
    TSR_UNBUILT();
}

void ShowVaultReset(UICombinedStore&, std::string_view) {
    TSR_UNBUILT();
}

void StartVaultPull(UICombinedStore&, const SpriteReference&, bool) {
    TSR_UNBUILT();
}

void UICombinedStore::GatherBundleOfferData(std::string_view, std::vector<std::optional<CombinedStoreBundleOffer>>&,
                                            OrderedMap<std::string, std::optional<StoreBundle::Snapshot>>&, int) {
    TSR_UNBUILT();
}

CombinedStoreComicPurchase::CombinedStoreComicPurchase(UICombinedStore&, const CombinedStoreComicOffer*, int, int) {
    TSR_UNBUILT();
    purchaseState = CombinedStorePurchaseState::Failed;
}

CombinedStoreComicPurchase::~CombinedStoreComicPurchase() = default;

void CombinedStoreComicPurchase::Tick() {
    TSR_UNBUILT();
}

void CombinedStoreComicPurchase::CloudSaveComplete(EventArgs) {
    TSR_UNBUILT();
}

void CombinedStoreComicPurchase::CloudSaveFailed(EventArgs) {
    TSR_UNBUILT();
}

std::string_view CombinedStoreComicPurchase::GetOfferNameLocToken() const {
    TSR_UNBUILT();
    return {};
}

CombinedStoreVaultPurchase::CombinedStoreVaultPurchase(const CombinedStoreVaultOffer*, int) {
    TSR_UNBUILT();
    purchaseState = CombinedStorePurchaseState::Failed;
}

CombinedStoreVaultPurchase::~CombinedStoreVaultPurchase() = default;

void CombinedStoreVaultPurchase::Tick() {
    TSR_UNBUILT();
}

void CombinedStoreVaultPurchase::OnPurchaseStateChanged(UICombinedStore&) {
    TSR_UNBUILT();
}

void CombinedStoreVaultPurchase::CloudSaveComplete(EventArgs) {
    TSR_UNBUILT();
}

void CombinedStoreVaultPurchase::CloudSaveFailed(EventArgs) {
    TSR_UNBUILT();
}

}  // namespace tsr
