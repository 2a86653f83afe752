#include "missions/vault_offers.h"

#include <stdexcept>

namespace tsr::vault_offers {
namespace {

constinit bool (*answer)(std::string_view) = nullptr;

}  // namespace

bool HasOfferPrice(std::string_view priceId) {
    if (!answer) {
        throw std::logic_error("whether the vaults sell a pack's token, with nobody to answer it");
    }
    return answer(priceId);
}

void SetAnswer(bool (*hasOfferPrice)(std::string_view)) {
    answer = hasOfferPrice;
}

}  // namespace tsr::vault_offers
