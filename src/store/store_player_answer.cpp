/*
 * Registers, during static initialization, one object that passes the player record's questions on
 * to the store's managers. Each manager is looked up anew on every call, because it may not be in
 * the scenes yet or any more. Without it, questions are answered with false or an empty string,
 * and orders do nothing.
 */
#include <memory>

#include "save/player_store.h"
#include "store/kelm_commerce.h"
#include "store/store_bundle.h"
#include "store/store_bundle_manager.h"
#include "store/store_pool.h"
#include "store/vault_manager.h"

namespace tsr {
namespace {

// The store answers the player's record from its vaults, pools, bundles and commerce, each when it is in the
// scenes.
class StoreAsPlayerStore final : public PlayerStore {
public:
    bool RefreshAvailableVaultOffers() override {
        VaultManager* vaults = VaultManager::GetInstance();
        return vaults && vaults->RefreshAvailableOffers();
    }
    bool VaultHasOfferPrice(std::string_view priceId) override {
        const VaultManager* vaults = VaultManager::GetInstance();
        return vaults && vaults->HasOfferPrice(priceId);
    }
    void SeedStorePools() override {
        if (const Ref<StorePoolManager> pools = StorePoolManager::Inst()) {
            pools->SeedPools();
        }
    }
    std::string GetPresentationBucket(std::string_view bundleId) override {
        const Ref<StoreBundleManager> bundles = StoreBundleManager::Inst();
        // A missing manager and a missing bundle both end in the empty string returned below.
        const std::shared_ptr<StoreBundle> bundle = bundles ? bundles->GetStoreBundle(bundleId) : nullptr;
        return bundle ? bundle->GetPresentationBucket() : std::string();
    }
    void GrantDLCStoreBundleForItem(const std::string& itemId) override {
        if (const Ref<KelmCommerce> commerce = KelmCommerce::Inst()) {
            commerce->GrantDLCStoreBundleForItem(itemId);
        }
    }
};

// The constant exists for its initializer, which does the registering. The object is static so
// that the pointer handed over stays valid after the lambda returns.
const bool kAnswersThePlayerStore = [] {
    static StoreAsPlayerStore answer;
    PlayerStore::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
