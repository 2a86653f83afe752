#pragma once

#include <string>
#include <string_view>

namespace tsr {

// What the purchase analytics ask of the commerce that the store holds: the store's name and a price in its
// currency's lowest denomination. The services own this, so that they include nothing of the store above them; the
// commerce manager answers it and sets itself up as the answer as the program starts. A question with nobody to answer
// it is a fault, and throws.
namespace store_analytics {

// Empty while there is no commerce manager.
std::string StoreName();
// 0 while there is no commerce manager.
int LowestDenominationRealCurrencyAmount(float localPrice, std::string_view currencyCode);

struct Answers {
    std::string (*storeName)() = nullptr;
    int (*lowestDenominationRealCurrencyAmount)(float localPrice, std::string_view currencyCode) = nullptr;
};
void SetAnswers(const Answers& answers);

}  // namespace store_analytics
}  // namespace tsr
