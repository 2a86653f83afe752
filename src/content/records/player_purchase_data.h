#pragma once

#include <memory>
#include <string>
#include <utility>

#include "content/records/purchase_result.h"
#include "content/records/purchaseable_items.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/ordered_set.h"
#include "engine/time/date_time.h"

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

    // The bonus of the sale, which a grant adds to the bought currencies.
    const PurchaseableItems& GetBonusItems() const { return saleInfo_DEPRECATED.bonusItems; }
    void SetBonusItems(PurchaseableItems items) { saleInfo_DEPRECATED.bonusItems = std::move(items); }
    // The currencies that a grant gives: each bought amount with its bonus. A bonus of a currency that the items do
    // not hold is not granted.
    CurrencyTable GrantedCurrencies() const;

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
    PlayerPurchaseData() = default;
    // Pending, and a failure until the store says otherwise.
    PlayerPurchaseData(std::shared_ptr<PurchaseContext> context, std::string itemId, DateTime now);

    const std::shared_ptr<PurchaseContext>& GetContext() const { return context; }
    const std::string& GetItemId() const { return itemId; }
    PlayerPurchaseDataState GetState() const { return state; }
    EPurchaseResult GetResult() const { return result; }
    std::string GetStoreBundleId() const;
    std::string GetStoreFrontId() const;
    bool ContainsVIP() const;

    // Any result but ResultPending also completes the record.
    void SetResult(EPurchaseResult newResult);
    void RecordFailedSave();

    std::shared_ptr<PurchaseContext> context;
    std::string itemId;
    DateTime timeStamp;
    PlayerPurchaseDataState state = PlayerPurchaseDataState::Unknown;
    EPurchaseResult result = EPurchaseResult::ResultSuccess;
};

// An order that the account was paid for, as the game server keeps it from a save of any device of the account: its
// transaction id, and the purchase that it granted, at the time of the grant.
struct AccountOrder {
    std::string transactionId;
    std::shared_ptr<PlayerPurchaseData> purchase;
};

}  // namespace tsr
