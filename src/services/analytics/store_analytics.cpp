/*
 * Passes the two questions of the purchase analytics to function pointers held in one shared
 * struct, so SetAnswers must run before either is asked.
 */
#include "services/analytics/store_analytics.h"

#include "content/given_answer.h"

namespace tsr::store_analytics {
namespace {

// Initialised at compile time with null pointers, so answers set during another file's static
// start-up are not overwritten later.
constinit Answers storeAnalyticsAnswers;

constexpr char kUnansweredStoreQuestion[] = "the purchase analytics' question of the commerce with nobody to answer it";

}  // namespace

std::string StoreName() {
    return GivenAnswer(storeAnalyticsAnswers.storeName, kUnansweredStoreQuestion)();
}

int LowestDenominationRealCurrencyAmount(float localPrice, std::string_view currencyCode) {
    return GivenAnswer(storeAnalyticsAnswers.lowestDenominationRealCurrencyAmount, kUnansweredStoreQuestion)(
        localPrice, currencyCode);
}

void SetAnswers(const Answers& answers) {
    storeAnalyticsAnswers = answers;
}

}  // namespace tsr::store_analytics
