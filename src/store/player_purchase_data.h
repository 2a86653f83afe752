#pragma once

#include <memory>
#include <string>

#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/ordered_set.h"
#include "engine/time/date_time.h"
#include "store/purchase_result.h"
#include "store/purchaseable_items.h"

namespace tsr {

// The sale of a purchase in an older save. Only its bonus items still count.
struct SaleInfo_DEPRECATED {
    std::string name_DEPRECATED;
    std::string formattedEndTime_DEPRECATED;
    DateTime endTime_DEPRECATED;
    int deprecated_SaleBonus = 0;
    PurchaseableItems bonusItems;
};

// What is being bought, and at what price.
class PurchaseContext {
public:
    // Takes a new `uniqueID`.
    PurchaseContext();

    std::string storeBundleID;
    std::string storeFrontID;
    PurchaseableItems purchaseableItems;
    std::string price;  // As the player saw it.
    double fPrice = 0;
    float fUSDPrice = 0;  // An estimate.
    std::string currencyCode;
    std::string uniqueID;
    std::string analyticsCurrencyType;
    SerializableDictionary<int, OrderedSet<std::string>> analyticsFeaturedCharactersByRarity;
    SaleInfo_DEPRECATED saleInfo_DEPRECATED;
};

// Where a real-money purchase stands. Completed is any final answer of the store, good or bad.
enum class PlayerPurchaseDataState { Unknown, Pending, Completed, SaveFailed };

// A real-money purchase, saved before the store is asked. Shared by identity.
class PlayerPurchaseData {
public:
    std::shared_ptr<PurchaseContext> context;
    std::string itemId;
    DateTime timeStamp;
    PlayerPurchaseDataState state = PlayerPurchaseDataState::Unknown;
    EPurchaseResult result = EPurchaseResult::ResultSuccess;
};

}  // namespace tsr
