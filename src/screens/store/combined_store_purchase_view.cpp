// What the purchases ask of the combined store's view; they know only its logic, below the screens.
#include "screens/store/combined_store.h"
#include "store/combined/combined_store_purchase.h"

namespace tsr {

namespace {

// The logic and the view are one window.
CombinedStore& ViewOf(UICombinedStore& store) {
    return CheckedCast<CombinedStore>(&store);
}

}  // namespace

void ShowBundlePurchaseRewards(UICombinedStore& store, const CombinedStoreBundleOfferData& offer) {
    ViewOf(store).ShowBundlePurchaseRewards(offer);
}

void ShowVaultReset(UICombinedStore& store, std::string_view offerId) {
    ViewOf(store).ShowVaultReset(offerId);
}

void StartVaultPull(UICombinedStore& store, const SpriteReference& cover, bool showComicRewardFlow) {
    ViewOf(store).StartVaultPull(cover, showComicRewardFlow);
}

}  // namespace tsr
