/*
 * Keeps the one function pointer through which the vaults answer, and forwards the question to it;
 * GivenAnswer throws while none is set.
 */
#include "missions/vault_offers.h"

#include "content/given_answer.h"

namespace tsr::vault_offers {
namespace {

constinit bool (*answer)(std::string_view) = nullptr;

}  // namespace

bool HasOfferPrice(std::string_view priceId) {
    return GivenAnswer(answer, "whether the vaults sell a pack's token, with nobody to answer it")(priceId);
}

void SetAnswer(bool (*hasOfferPrice)(std::string_view)) {
    answer = hasOfferPrice;
}

}  // namespace tsr::vault_offers
