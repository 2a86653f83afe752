/*
 * Describes a real-money purchase for storage and moves its record from Pending to its outcome. A
 * PurchaseContext holds what is bought and at what price; a PlayerPurchaseData shares that context
 * and adds the state and the store's result. SetResult and RecordFailedSave change state and
 * result together, and the getters tolerate a record without a context.
 */
#include "content/records/player_purchase_data.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"
#include "engine/text/guid.h"

namespace tsr {

TSR_TYPE(SaleInfo_DEPRECATED) {
    TSR_FIELD(name_DEPRECATED).Key("name");
    TSR_FIELD(formattedEndTime_DEPRECATED).Key("end");
    TSR_FIELD(endTime_DEPRECATED).Key("endTime").With(UnixMillisecondsConverter());
    TSR_FIELD(deprecated_SaleBonus).Key("bonus");
    TSR_FIELD(bonusItems).Key("bonus_items");
}

TSR_TYPE(PurchaseContext) {
    TSR_FIELD(storeBundleID).Key("item_id");
    TSR_FIELD(storeFrontID).Key("store_front_id");
    TSR_FIELD(purchaseableItems);
    TSR_FIELD(price).Key("s_price");
    TSR_FIELD(fPrice).Key("f_price");
    TSR_FIELD(fUSDPrice).Key("usd_price");
    TSR_FIELD(currencyCode).Key("currency_code");
    TSR_FIELD(uniqueID).Key("unique_id");
    TSR_FIELD(analyticsCurrencyType).Key("AnalyticsCurrencyType");
    // Still needed in spite of its name: GetBonusItems reads the bonus from here, and
    // GrantedCurrencies builds on that.
    TSR_FIELD(saleInfo_DEPRECATED).Key("sale_info");
}

PurchaseContext::PurchaseContext() : uniqueID(Guid::New().ToString()) {}

// The loop runs over the bought currencies alone, and Adjust adds each matching bonus: 100 bought
// with bonuses of 20 and 5 of that type gives 125.
CurrencyTable PurchaseContext::GrantedCurrencies() const {
    CurrencyTable amounts;
    for (const Currency& currency : purchaseableItems.currencies) {
        const auto [type, amount] = currency.Adjust(&GetBonusItems());
        amounts.Overwrite(type, amount);
    }
    return amounts;
}

TSR_ENUM(PlayerPurchaseDataState, Unknown, Pending, Completed, SaveFailed);

TSR_TYPE(PlayerPurchaseData) {
    TSR_FIELD(context).Key("Context");
    TSR_FIELD(itemId);
    TSR_FIELD(timeStamp).Key("TimeStamp").With(UnixMillisecondsConverter());
    TSR_FIELD(state).Key("State").With(EnumConverter());
    TSR_FIELD(result).Key("Result").With(EnumConverter());
}

TSR_TYPE(AccountOrder) {
    TSR_FIELD(transactionId).Key("transaction_id");
    TSR_FIELD(purchase).Key("purchase");
}

PlayerPurchaseData::PlayerPurchaseData(std::shared_ptr<PurchaseContext> context, std::string itemId, DateTime now)
    : context(std::move(context)),
      itemId(std::move(itemId)),
      timeStamp(now),
      state(PlayerPurchaseDataState::Pending),
      result(EPurchaseResult::ResultFailure) {}

// A default-constructed record has no context, so this and the next two getters answer empty or
// false instead of dereferencing null.
std::string PlayerPurchaseData::GetStoreBundleId() const {
    return context ? context->storeBundleID : std::string();
}

std::string PlayerPurchaseData::GetStoreFrontId() const {
    return context ? context->storeFrontID : std::string();
}

bool PlayerPurchaseData::ContainsVIP() const {
    return context && context->purchaseableItems.ContainsVIP();
}

// ResultPending changes the result but leaves the state as it was; a failure or a cancellation
// completes the record just as a success does.
void PlayerPurchaseData::SetResult(EPurchaseResult newResult) {
    result = newResult;
    if (newResult != EPurchaseResult::ResultPending) {
        state = PlayerPurchaseDataState::Completed;
    }
}

// Sets both members directly, because SetResult(ResultFailure) would mark the record Completed, as
// if the store had answered.
void PlayerPurchaseData::RecordFailedSave() {
    state = PlayerPurchaseDataState::SaveFailed;
    result = EPurchaseResult::ResultFailure;
}

}  // namespace tsr
