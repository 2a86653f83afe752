#pragma once

#include <string>
#include <string_view>

namespace tsr {

// What the player's record asks of the store: to refresh the vaults' offers and seed the store's pools, whether a
// vault sells for a token, a bundle's presentation bucket, and to grant the bundle of downloadable content that an item
// comes with. The record owns this, so that it includes nothing of the store above it; the store implements it, and
// sets itself up as the answer as the program starts. A question with nobody to answer it is a fault, and throws.
// Each answer stands for a store manager that is not in the scenes: nothing is done, and the answer is false or empty.
class PlayerStore {
public:
    static PlayerStore& Get();
    static void SetAnswer(PlayerStore* answer);

    // The vaults' offers; true when they changed.
    virtual bool RefreshAvailableVaultOffers() = 0;
    // Whether a vault's offer is priced in that token.
    virtual bool VaultHasOfferPrice(std::string_view priceId) = 0;
    virtual void SeedStorePools() = 0;
    // The presentation bucket of a bundle that the store knows.
    virtual std::string GetPresentationBucket(std::string_view bundleId) = 0;
    virtual void GrantDLCStoreBundleForItem(const std::string& itemId) = 0;

protected:
    ~PlayerStore() = default;
};

}  // namespace tsr
