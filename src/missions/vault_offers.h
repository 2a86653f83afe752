#pragma once

#include <string_view>

// Whether the vaults sell a comic pack's token, for the rewards waiting to be claimed, which keep a token only of a
// pack that can be had. The missions own this, so that they include none of the store above them; the vaults answer
// it, counting no offer while their manager is not in the scenes, and set themselves up as the answer as the program
// starts. A question with nobody to answer it is a fault, and throws.
namespace tsr::vault_offers {

bool HasOfferPrice(std::string_view priceId);
void SetAnswer(bool (*hasOfferPrice)(std::string_view));

}  // namespace tsr::vault_offers
