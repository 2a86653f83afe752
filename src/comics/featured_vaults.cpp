/*
 * Passes each question about a vault's offer to the function last given to SetAnswer.
 */
#include "comics/featured_vaults.h"

#include "content/given_answer.h"

namespace tsr::featured_vaults {
namespace {

// Constant initialization comes before all dynamic start-up code, so an answer set there is not
// overwritten.
constinit const VaultOffer* (*answer)(std::string_view) = nullptr;

}  // namespace

const VaultOffer* FindOffer(std::string_view vaultId) {
    return GivenAnswer(answer, "a vault's offer, with nobody to answer it")(vaultId);
}

void SetAnswer(const VaultOffer* (*findOffer)(std::string_view)) {
    answer = findOffer;
}

}  // namespace tsr::featured_vaults
