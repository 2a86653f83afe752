#pragma once

#include <string>
#include <vector>

#include "content/records/vault_offer.h"

namespace tsr {

class VaultDataHolder;

// The vault data as the content editor works on it: the asset, its price list and the offer being edited. Nothing in
// the game reads it.
class VaultDataHolderProxy {
public:
    VaultDataHolder* Data = nullptr;
    std::vector<std::string> vaultOfferPrices;
    VaultOffer SelectedVaultOffer;
};

}  // namespace tsr
