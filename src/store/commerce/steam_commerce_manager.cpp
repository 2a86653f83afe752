/*
 * Turns the game server's replies into the two results that the base class waits for: a list of
 * products through OnReceiveProductInfo and an outcome through OnCompletedTransaction. A product
 * reply that fails or can't be read becomes an empty list, so a refresh still ends. For a
 * transaction, the reply to its start binds an order id to a product, and an authorization for
 * that id may come before or after the binding; the two are matched in TryStartBilling. Settle
 * then reports the end of an invoice, except when its request did not get through. The tick starts
 * a refresh once the server's addresses are set and the store's client runs.
 */
#include "store/commerce/steam_commerce_manager.h"

#include <array>
#include <charconv>

#include <fmt/format.h>

#include "content/holders/store_holders.h"
#include "content/records/purchase_result.h"
#include "engine/base/log.h"
#include "engine/json/serializer.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"

namespace tsr {

using Steam = SteamCommerceManager;

TSR_TYPE(SteamCommerceManager, Component) {
    TSR_FIELD(itemInfoRefreshIntervalWithProductsSeconds);
    TSR_FIELD(itemInfoRefreshIntervalWithoutProductsSeconds);
    TSR_FIELD(data);
}

// Key gives the field's name in the server's JSON, so a member can be renamed here while its key
// has to stay as the server sends it.
TSR_TYPE(Steam::OneProductInfoResponse) {
    TSR_FIELD(productID).Key("id");
    TSR_FIELD(localizedName).Key("name");
    TSR_FIELD(localizedDescription).Key("description");
    TSR_FIELD(currency).Key("currency");
    TSR_FIELD(priceInSmallestUnits).Key("price");
    TSR_FIELD(type).Key("type");
}

TSR_TYPE(Steam::AllProductInfoResponse) {
    TSR_FIELD(productInfo).Key("products");
}

TSR_TYPE(Steam::InitTransactionResponse) {
    TSR_FIELD(orderID);
    TSR_FIELD(errorMessage);
}

TSR_TYPE(Steam::FinalizeTransactionResponse) {
    TSR_FIELD(orderID).Key("orderid");
    TSR_FIELD(errorMessage).Key("msg");
}

TSR_TYPE(Steam::FinalizeTransactionFailureResponse) {
    TSR_FIELD(errorCode).Key("error_code");
    TSR_FIELD(errorMessage).Key("msg");
}

namespace {

// Static, since itemInfo returns a reference that has to outlive the call.
const CommerceManager::ItemTable& NoItems() {
    static const CommerceManager::ItemTable empty;
    return empty;
}

}  // namespace

// Before the item data is set, callers get an empty table instead of a null to check for.
const CommerceManager::ItemTable& SteamCommerceManager::itemInfo() const {
    return data ? data->PC : NoItems();
}

void SteamCommerceManager::SetTransactionServerURLs(std::string productInfo, std::string initTransaction,
                                                    std::string finalizeTransaction) {
    productInfoURL = std::move(productInfo);
    initTransactionURL = std::move(initTransaction);
    finalizeTransactionURL = std::move(finalizeTransaction);
    // Only marks the refresh as due. RefreshAfter starts it on a later tick, once the client runs,
    // and each call here makes one more refresh due.
    refreshWaiting = true;
}

void SteamCommerceManager::RefreshAfter() {
    if (refreshWaiting && storeClientRunning) {
        // Cleared before the refresh starts, so the ticks that follow don't start it again each
        // frame.
        refreshWaiting = false;
        DoRefresh();
    }
}

void SteamCommerceManager::DoTick() {
    RefreshAfter();
}

// Answers with no products straight away, which also ends the refresh.
void SteamCommerceManager::DoRefresh() {
    OnReceiveProductInfo({});
}

// Finds the currency without regard to letter case, then splits the price by the digits that the
// currency keeps after its point. 499 in USD has the divisor 100, which gives a whole part of 4, a
// fraction of 99 and 4.99 in `value`. 500 in JPY has the divisor 1 and stays 500, shown without a
// point.
std::string SteamCommerceManager::FormatPrice(int64_t price, std::string_view currencyCode, float& value) {
    struct Format {
        std::string_view currencyCode, currencySymbol;
        bool symbolBeforeAmount;
        int digitsAfterDecimalPoint;
    };
    static constexpr std::array<Format, 10> kFormats = {{
        {"AUD", "$", true, 2},
        {"BRL", "R$", true, 2},
        {"CAD", "$", true, 2},
        {"EUR", "€", true, 2},
        {"GBP", "£", true, 2},
        {"JPY", "¥", true, 0},
        {"MXN", "$", true, 2},
        {"NZD", "$", true, 2},
        {"RUB", " RUB", false, 2},
        {"USD", "$", true, 2},
    }};
    const std::string code = ToLowerAscii(currencyCode);
    for (const Format& format : kFormats) {
        if (ToLowerAscii(format.currencyCode) != code) {
            continue;
        }
        int64_t divisor = 1;
        for (int i = 0; i < format.digitsAfterDecimalPoint; ++i) {
            divisor *= 10;
        }
        value = static_cast<float>(price) / static_cast<float>(divisor);
        // The text is made from integers and not from `value`, so float rounding can't reach it. A
        // fraction below ten is padded: 1205 gives 12 and 5, written as 12.05.
        const int64_t whole = price / divisor;
        const int64_t fraction = price - whole * divisor;
        if (format.symbolBeforeAmount) {
            return format.digitsAfterDecimalPoint == 0
                       ? fmt::format("{}{}", format.currencySymbol, whole)
                       : fmt::format("{} {}.{:02}", format.currencySymbol, whole, fraction);
        }
        return format.digitsAfterDecimalPoint == 0 ? fmt::format("{}{}", whole, format.currencySymbol)
                                                   : fmt::format("{}.{:02} {}", whole, fraction, format.currencySymbol);
    }
    // A currency that the table lacks is taken to have two digits and is shown by its code as
    // given: 1250 in CHF becomes "12.50 CHF".
    value = static_cast<float>(price) / 100.0f;
    return fmt::format("{}.{:02} {}", price / 100, price % 100, currencyCode);
}

void SteamCommerceManager::InternalOnReceivedProductInfo(bool requestSucceeded, int status, std::string_view body) {
    // A failed reply has to end the refresh too, or no refresh would ever start again.
    if (!requestSucceeded || status != 200) {
        OnReceiveProductInfo({});
        return;
    }
    std::vector<ProductInfo> products;
    try {
        const auto reply = FromJsonText<AllProductInfoResponse>(body);
        for (const OneProductInfoResponse& product : reply.productInfo) {
            ProductInfo info;
            info.productID = ProductID(ProductIDUInt32ToString(static_cast<uint32_t>(product.productID)));
            info.name = HString::Create(product.localizedName);
            info.description = HString::Create(product.localizedDescription);
            // FormatPrice also fills info.fPrice, which the USD estimate below reads, so this line
            // has to come first.
            info.sPrice = HString::Create(FormatPrice(product.priceInSmallestUnits, product.currency, info.fPrice));
            info.currencyCode = HString::Create(product.currency);
            info.USDPrice = EstimateUSDPrice(info.productID, info.fPrice, product.currency);
            products.push_back(info);
        }
    } catch (const std::exception&) {
        Log::CurrentException("reading the store's products");
        // Products read before the exception are dropped as well, so the list is delivered whole
        // or empty.
        products.clear();
    }
    OnReceiveProductInfo(products);
}

void SteamCommerceManager::InternalOnReceivedProductInfoFailed(std::string_view) {
    OnReceiveProductInfo({});
}

void SteamCommerceManager::DoPurchaseItem(const std::string&, const ItemInfo& item) {
    // With the client running, the purchase would go on through the client's own window, which this game does not
    // have; ending it here keeps later purchases possible.
    OnCompletedTransaction(
        MakeFailureObject(item.productInfo.productID, storeClientRunning ? EPurchaseResult::ResultSteamOverlayDisabled
                                                                         : EPurchaseResult::ResultSteamNotRunning));
}

// The server's answer to the start of a purchase. A request that never got through counts as a
// network error, while an answer with another status counts as a platform error. A body that can't
// be read is a network error too.
void SteamCommerceManager::InternalOnTransactionInitiated(const ProductID& product, bool requestSucceeded, int status,
                                                          std::string_view body) {
    if (!requestSucceeded || status != 200) {
        Log::Error("Failed to initate transaction: result={} status={}", requestSucceeded ? "Success" : "Failure",
                   status);
        OnCompletedTransaction(MakeFailureObject(
            product, requestSucceeded ? EPurchaseResult::PlatformSpecificError1 : EPurchaseResult::ResultNetworkError));
        return;
    }
    try {
        const auto reply = FromJsonText<InitTransactionResponse>(body);
        // Bound before the waiting authorizations are tried, since an authorization without a
        // binding would only go back to waiting.
        BindProduct(reply.orderID, product);
        TryStartBilling();
    } catch (const std::exception&) {
        Log::CurrentException("reading the start of a transaction");
        OnCompletedTransaction(MakeFailureObject(product, EPurchaseResult::ResultNetworkError));
    }
}

void SteamCommerceManager::TryStartBilling() {
    // The list is moved out first because the overload for one order puts ids that are still
    // unbound back into `authorizations`. Looping over the member itself would grow it during the
    // loop and invalidate the iterators.
    const std::vector<int64_t> waiting = std::exchange(authorizations, {});
    for (const int64_t orderId : waiting) {
        TryStartBilling(orderId);
    }
}

// An authorization can arrive before the server's reply has bound its order. It then waits in
// `authorizations` until the next binding triggers another try.
void SteamCommerceManager::TryStartBilling(int64_t orderId) {
    if (bindings.contains(orderId)) {
        StartBilling(orderId);
    } else {
        authorizations.push_back(orderId);
    }
}

void SteamCommerceManager::StartBilling(int64_t orderId) {
    const auto bound = bindings.find(orderId);
    if (bound == bindings.end()) {
        return;
    }
    while (!orders.empty()) {
        // Copied, because pop_front destroys the element before its product is compared.
        const Order order = orders.front();
        orders.pop_front();
        if (order.productID == bound->second) {
            bindings.erase(bound);
            return;
        }
    }
}

// The server's order id, as decimal text, serves as the transaction id both in the transaction and
// in its receipt.
CompletedTransactionPtr SteamCommerceManager::ConvertTransaction(int64_t orderId, const ProductID& product) {
    auto transaction = std::make_shared<CompletedTransaction>();
    transaction->productID = product;
    transaction->result = EPurchaseResult::ResultSuccess;
    transaction->transactionID = std::to_string(orderId);
    transaction->purchaseReceiptData.store = "SteamStore";
    transaction->purchaseReceiptData.transactionID = transaction->transactionID;
    return transaction;
}

// Ends an invoice by the server's answer. Status 200 with a readable body is a success, and 200
// with an unreadable one is a network error. With another status, the body may say why it failed.
void SteamCommerceManager::Settle(const Invoice& invoice, bool requestSucceeded, int status, std::string_view body) {
    if (requestSucceeded && status == 200) {
        try {
            // The parsed reply isn't kept; reading it only checks that the body has the expected
            // form, and an exception here leads to the failure below.
            FromJsonText<FinalizeTransactionResponse>(body);
            OnCompletedTransaction(ConvertTransaction(invoice.orderID, invoice.productID));
        } catch (const std::exception&) {
            Log::CurrentException("reading the settlement of a transaction");
            OnCompletedTransaction(MakeFailureObject(invoice.productID, EPurchaseResult::ResultNetworkError));
        }
        return;
    }
    Log::Error("Failed to finalize transaction, result={} status={}", requestSucceeded ? "Success" : "Failure", status);
    // No outcome is reported here, since the server may not have seen the request and the purchase
    // is still undecided.
    if (!requestSucceeded) {
        return;  // The request is sent again.
    }
    // Set before the body is read, so a failure without a readable reason still ends the
    // transaction. Only error code 10 is told to the game as a cancellation.
    EPurchaseResult result = EPurchaseResult::PlatformSpecificError3;
    try {
        const auto reply = FromJsonText<FinalizeTransactionFailureResponse>(body);
        if (reply.errorCode == 10) {
            result = EPurchaseResult::ResultCanceled;
        }
    } catch (const std::exception&) {
        Log::Error("Failed to deserialize transaction failure.");
    }
    OnCompletedTransaction(MakeFailureObject(invoice.productID, result));
}

// The whole text has to be a number that fits in 32 bits. "120" gives 120, while "12a", an empty
// text and "4294967296" all give 0, so a caller can't tell a bad text from the id 0.
uint32_t SteamCommerceManager::ProductIDStringToUInt32(std::string_view text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace tsr
