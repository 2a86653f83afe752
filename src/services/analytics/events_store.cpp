/*
 * Reports store purchases, both completed and failed, to analytics. Game events go through Send,
 * the transaction events are built as AnalyticsServiceEvent and go through
 * Analytics::TrackStandardEvent, and chosen purchases also raise milestones. OnPurchase draws on
 * GetOrderId and GetPurchaseCurrencyInformation for its values. The transaction functions ask
 * store_analytics for the store's name, so its answers must be set before they run.
 */
#include "content/records/commerce_records.h"
#include "content/records/currency_type.h"
#include "content/records/player_purchase_data.h"
#include "content/records/purchaseable_items.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/reflect/enum.h"
#include "save/game_state_data.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/analytics_service.h"
#include "services/analytics/event_sending.h"
#include "services/analytics/store_analytics.h"

namespace tsr {

using EventSending::Send;

namespace {

// A member's text, or empty when the member is missing or no text.
std::string TextOf(const Json& object, std::string_view key) {
    const Json* member = object.Find(key);
    return member && member->IsText() ? member->Text() : std::string();
}

}  // namespace

// Starts from the receipt's transactionID and replaces it only when the payload yields an order
// id. A payload that is empty, unreadable or without an order id leaves the transactionID as the
// result.
std::string AnalyticsEvents::GetOrderId(const PurchaseReceiptData& receipt) {
    std::string orderId = receipt.transactionID;
    if (receipt.payload.empty()) {
        return orderId;
    }
    try {
        Json object = Json::Parse(receipt.payload);
        // The order data may sit one level down, as text under "json" that has to be parsed again.
        // Both {"orderId":"A1"} and an outer object whose "json" text holds that same object give
        // "A1".
        if (const std::string inner = TextOf(object, "json"); !inner.empty()) {
            object = Json::Parse(inner);
        }
        // Valid JSON need not be an object, so that is checked before the member is looked up.
        if (object.IsObject() && object.Has("orderId")) {
            orderId = object.At("orderId").AsText();
        }
    } catch (const std::exception& failure) {
        // The error stops here, so a bad receipt costs the event its better order id but not the
        // event itself.
        Log::Error("Exception encounterd when getting Google Play purchase receipt: {0}", failure.what());
    }
    return orderId;
}

// Returns what was bought and how much of it. A type given by the caller is used as it is, with
// the amount 1. Otherwise the type is worked out from the items, which succeeds only if they hold
// exactly one currency entry besides CommandPoints; failing that, the type stays empty and the
// amount 1.
std::pair<std::string, float> AnalyticsEvents::GetPurchaseCurrencyInformation(std::string_view analyticsCurrencyType,
                                                                              const PurchaseableItems& items,
                                                                              const PurchaseableItems& bonusItems) {
    std::pair<std::string, float> information{std::string(analyticsCurrencyType), 1.0f};
    if (!analyticsCurrencyType.empty()) {
        return information;
    }
    const Currency* only = nullptr;
    int counted = 0;
    for (const Currency& currency : items.currencies) {
        if (currency.currencyType != CurrencyType::CommandPoints) {
            // Holds the last entry counted, so it means something only when the count ends at 1.
            // HeroPoints with CommandPoints counts 1; HeroPoints with Orix counts 2, and so do two
            // entries of the same currency.
            only = &currency;
            ++counted;
        }
    }
    if (counted != 1) {
        return information;
    }
    switch (only->currencyType) {
        case CurrencyType::Orix: information.first = "orix"; break;
        case CurrencyType::HeroPoints: information.first = "hero_points"; break;
        // Any other single currency is reported as "vip".
        default: information.first = "vip"; break;
    }
    // The amount comes from Adjust, which is given the bonus items, and not straight from the
    // currency's own amount.
    information.second = static_cast<float>(only->Adjust(&bonusItems).second);
    return information;
}

void AnalyticsEvents::OnPurchase(const PurchaseReceiptData& receipt, const PurchaseContext& context,
                                 bool isFirstPurchase) {
    const auto [contentType, contentAmount] = GetPurchaseCurrencyInformation(
        context.analyticsCurrencyType, context.purchaseableItems, context.GetBonusItems());
    Send("purchase", [&](GenericAnalyticsSource& record) {
        record.Set("orderId", GetOrderId(receipt));
        record.Set("storeItemID", context.uniqueID);
        record.Set("storeBundleID", context.storeBundleID);
        record.Set("spentOnDetails", context.storeBundleID);
        record.Set("purchaseFrom", context.storeFrontID);
        // The amount is the context's fUSDPrice; the local price goes under its own key and is to
        // be read together with currencyCode.
        record.Set("amount", context.fUSDPrice);
        record.Set("localPrice", static_cast<float>(context.fPrice));
        record.Set("currencyCode", context.currencyCode);
        record.Set("localPrice", static_cast<float>(context.fPrice));
        record.Set("contentType", contentType);
        record.Set("contentAmount", contentAmount);
        record.Set("uiState", Analytics::currentGameScreensState);
        record.Set("isFirstPurchase", isFirstPurchase);
        // The noted source of the purchase is cleared once a purchase is reported, so that it does
        // not carry over to a later one. purchaseFrom above comes from the context, not from this
        // field.
        if (const Ref<GameStateData> state = GameStateData::Inst()) {
            state->analyticsPurchasedFrom.clear();
        }
        // The milestone depends on this exact bundle id; other bundles raise none here.
        if (context.storeBundleID == "vip_1") {
            EventSending::Milestone("purchase_vip", true);
        }
    });
}

// Describes the purchase as a standard event: first the store and the price, then a group of
// entries for each comic and each currency bought.
void AnalyticsEvents::OnTransaction(const PurchaseContext& context) {
    AnalyticsServiceEvent event{.name = "transaction"};
    event.Add("storeId", store_analytics::StoreName());
    event.Add("storeItemId", context.uniqueID);
    event.Add("storeSourceId", context.storeFrontID);
    event.Add("transactionName", context.storeBundleID);
    event.Add("transactionType", std::string("purchase"));
    event.Add("realCurrencyType", context.currencyCode);
    // The event wants a whole number of the currency's smallest units, 499 cents for 4.99 dollars,
    // and the size of that unit depends on the currency, so the code goes along with the price.
    event.Add("realCurrencyAmount", store_analytics::LowestDenominationRealCurrencyAmount(
                                        static_cast<float>(context.fPrice), context.currencyCode));
    // The same three names are added again for each comic, so two comics make six calls, in the
    // order name, type, amount.
    for (const PurchaseableComic& comic : context.purchaseableItems.comics) {
        event.Add("itemName", comic.comicId.ToString());
        event.Add("itemType", std::string("COMIC"));
        event.Add("itemAmount", comic.amount);
    }
    for (const Currency& currency : context.purchaseableItems.currencies) {
        event.Add("virtualCurrencyName", EnumName(currency.currencyType));
        // HeroPoints alone count as "premium"; every other currency, Orix included, is "grind".
        event.Add("virtualCurrencyType",
                  std::string(currency.currencyType == CurrencyType::HeroPoints ? "premium" : "grind"));
        // The entry's plain amount, without the bonus that GetPurchaseCurrencyInformation takes
        // into account.
        event.Add("virtualCurrencyAmount", currency.amount);
    }
    Analytics::TrackStandardEvent(event);
}

// The standard event for a failure; OnPurchaseFailed sends the game's own event, which also names
// the store item.
void AnalyticsEvents::OnTransactionFailed(std::string_view storeBundleID, std::string_view failureReason) {
    AnalyticsServiceEvent event{.name = "transactionFailed"};
    event.Add("failureReason", std::string(failureReason));
    event.Add("storeId", store_analytics::StoreName());
    event.Add("transactionName", std::string(storeBundleID));
    event.Add("transactionType", std::string("purchase"));
    Analytics::TrackStandardEvent(event);
}

void AnalyticsEvents::OnPurchaseFailed(std::string_view storeItemID, std::string_view storeBundleID,
                                       std::string_view failureReason) {
    Send("purchaseFailed", [&](GenericAnalyticsSource& record) {
        record.Set("storeItemID", storeItemID);
        record.Set("storeBundleID", storeBundleID);
        record.Set("failureReason", failureReason);
    });
}

// Raises the milestone that belongs to a bundle. Ids are compared whole and with regard to case,
// and a bundle that is not in the table raises nothing. The ids in the table are all different, so
// at most one entry matches.
void AnalyticsEvents::TrackValidatedPurchase(std::string_view storeBundleID, double, std::string_view) {
    constexpr struct {
        std::string_view bundle;
        std::string_view milestone;
    } kMilestones[] = {{"Starter_EarlyConversionVanguard_01_Bundle", "purchase_early_conversion_01_bundle"},
                       {"Starter_EarlyConversionVanguard_02_Bundle", "purchase_early_conversion_02_bundle"},
                       {"Starter_EarlyConversionVanguard_03_Bundle", "purchase_early_conversion_03_bundle"},
                       {"Starter_EarlyConversionVanguard_04_Bundle", "purchase_early_conversion_04_bundle"},
                       {"EarlyUserSale_HeroPoints_0", "hero_points_0"},
                       {"EarlyUserSale_HeroPoints_1", "hero_points_1"},
                       {"EarlyUserSale_HeroPoints_2", "hero_points_2"},
                       {"EarlyUserSale_HeroPoints_3", "hero_points_3"}};
    for (const auto& entry : kMilestones) {
        if (entry.bundle == storeBundleID) {
            EventSending::Milestone(entry.milestone, false);
        }
    }
}

void AnalyticsEvents::OnPurchaseHealthPacks() {
    EventSending::Milestone("purchase_healthpack", true);
}

}  // namespace tsr
