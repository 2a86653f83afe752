#pragma once

#include <string_view>

namespace tsr {
class VaultOffer;
}

// The vaults' offers, for the featured recruitment groups of a vault. The comics own this, so that they include none
// of the store above them; the vaults answer it, finding no offer while their manager is not in the scenes, and set
// themselves up as the answer as the program starts. A question with nobody to answer it is a fault, and throws.
namespace tsr::featured_vaults {

// Null for an offer the vaults do not hold.
const VaultOffer* FindOffer(std::string_view vaultId);
void SetAnswer(const VaultOffer* (*findOffer)(std::string_view));

}  // namespace tsr::featured_vaults
