/*
 * Connects the game's item table to a billing service and turns the service's reports into
 * transactions for `CommerceManager`. Once analytics is up, `InitPurchasing` picks a service and
 * connects; then the listener is set, products are fetched, and after their answer the unconfirmed
 * purchases. A paid order runs through `ProcessPurchase` and `ConvertTransaction` to
 * `OnCompletedTransaction`, and is confirmed only in `DoFinishTransactionObject`. Until then the
 * store may deliver it again, so repeated deliveries have to be harmless. `m_StoreController` is
 * null until a connection succeeds, and the methods that talk to the store check it first.
 */
#include "store/commerce/mobile_commerce_manager.h"

#include <fmt/format.h>

#include <charconv>

#include "content/holders/store_holders.h"
#include "content/records/purchase_result.h"
#include "engine/base/bytes.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/json/json.h"
#include "engine/reflect/describe.h"
#include "engine/text/encoding.h"
#include "engine/text/numbers.h"
#include "services/analytics/analytics_services_manager.h"
#include "store/commerce/local_billing_service.h"

namespace tsr {

TSR_TYPE(MobileCommerceManager, Component) {
    TSR_FIELD(itemInfoRefreshIntervalWithProductsSeconds);
    TSR_FIELD(itemInfoRefreshIntervalWithoutProductsSeconds);
    TSR_FIELD(data);
}

namespace {

constexpr char kApplicationIdentifier[] = "net.tessoran.game";

// `itemInfo` returns a reference, so the table it gives when there is no data has to outlive the
// call.
const CommerceManager::ItemTable& EmptyTable() {
    static const CommerceManager::ItemTable empty;
    return empty;
}

// Gives nothing for empty text, for text that does not parse, and for valid JSON that is no
// object, such as "[1]". Callers can look up keys in the result without another check.
std::optional<Json> ParseObject(std::string_view text) {
    std::optional<Json> json = text.empty() ? std::nullopt : Json::TryParse(text);
    return json && json->IsObject() ? json : std::nullopt;
}

}  // namespace

// Analytics may be up already, in which case purchasing starts at once, or it starts on the event.
// Without an analytics manager neither branch runs.
void MobileCommerceManager::OnCreate() {
    CommerceManager::OnCreate();
    AnalyticsServicesManager* analytics = AnalyticsServicesManager::Inst();
    if (analytics && analytics->IsInitialized()) {
        OnServicesInitialized();
    } else if (analytics) {
        analytics->OnInitialized.Add({this, &MobileCommerceManager::OnServicesInitialized});
    }
}

// Purchasing starts once the analytics services are up, and the store then answers in a few frames.
bool MobileCommerceManager::AwaitsFirstProducts() const {
    // A failed product fetch counts as an answer too, so waiting ends either way. After a failed
    // connection both conditions are false, and the result depends on analytics alone.
    if (m_StoreController || connecting) {
        return !productsAnswered;
    }
    const AnalyticsServicesManager* analytics = AnalyticsServicesManager::Inst().Get();
    return analytics && analytics->IsStarting();
}

const CommerceManager::ItemTable& MobileCommerceManager::itemInfo() const {
    return data ? data->Android : EmptyTable();
}

void MobileCommerceManager::OnServicesInitialized() {
    // An exception ends here as a log entry and does not travel on into `OnCreate` or the
    // analytics event that made the call.
    try {
        InitPurchasing();
    } catch (const std::exception& error) {
        Log::Error("[CommerceManager] InitPurchasing failed: {}", error.what());
    }
}

void MobileCommerceManager::InitPurchasing() {
    // Keeps a second call from connecting twice. A failed connection leaves both unset, so a later
    // call may try again.
    if (m_StoreController || connecting) {
        return;
    }
    IBillingService* candidate = serviceToUse;
    if (!candidate) {
        // The local store sells what the store data lists, when it has not been told otherwise.
        LocalBillingService& local = LocalBillingService::Get();
        // The local store is one object for the whole process, so its catalogue may already be
        // filled by an earlier manager or by other code, and is then left as it is.
        if (local.catalog.empty()) {
            for (const auto& [id, item] : itemInfo()) {
                if (item && item->productInfo.productID.isValid) {
                    // Priced in dollars at the item's own list price, or at 0.99 without one, and written as a store
                    // writes a price in the device's language: "$0.99", "0,99 $US".
                    const int cents = item->USDCentsPrice > 0 ? item->USDCentsPrice : 99;
                    // The item's key in the table becomes the catalogue id and its product id the
                    // store id. An item listed at 499 cents is sold at 4.99, with its key as both
                    // title and description.
                    local.catalog.push_back(
                        {{id.ToString(), item->productInfo.productID.ToString(), GetProductType(item->type)},
                         Numbers::Price(cents / 100.0, "USD", Device::Get().locale),
                         id.ToString(),
                         id.ToString(),
                         "USD",
                         cents / 100.0});
                }
            }
        }
        candidate = &local;
    }
    // Set before the call, because a service that answered from inside `Connect` would clear it
    // first, and it would then stay set and block later attempts.
    connecting = true;
    // The answer may come after this component is gone, so the callback holds a `Ref` and checks
    // it. `candidate` is a plain pointer, and the service has to live as long as the manager uses
    // it.
    Ref<MobileCommerceManager> self(this);
    candidate->Connect([self, candidate](bool connected, const std::string& why) {
        MobileCommerceManager* manager = self.Get();
        if (!manager) {
            return;
        }
        manager->connecting = false;
        if (!connected) {
            Log::Error("[CommerceManager] InitPurchasing failed: {}", why);
            return;
        }
        // The order matters: `Listen` and `FetchProducts` both go through `m_StoreController`, and
        // the listener has to be in place before the products are asked for.
        manager->m_StoreController = candidate;
        manager->Listen();
        manager->FetchProducts();
    });
}

void MobileCommerceManager::Listen() {
    Ref<MobileCommerceManager> self(this);
    // Wraps a handler so that it runs only while the manager exists. The service keeps the
    // listener and can outlive the manager, as the local store does.
    const auto with = [self](auto handle) {
        return [self, handle](const auto& argument) {
            if (MobileCommerceManager* manager = self.Get()) {
                handle(*manager, argument);
            }
        };
    };
    BillingListener listener;
    listener.storeDisconnected = with([](MobileCommerceManager&, const std::string& why) {
        Log::Error("[MobileCommerceManager] Store disconnected: {}", why);
    });
    // The order is paid. It is confirmed with the store only once the game has saved its grant, in
    // `DoFinishTransactionObject`, so that a stop in between delivers it again.
    listener.purchasePending =
        with([](MobileCommerceManager& manager, const BillingOrder& order) { manager.ProcessPurchase(order); });
    listener.productsFetched = with([](MobileCommerceManager& manager, const std::vector<BillingProduct>& products) {
        manager.productsAnswered = true;
        manager.OnReceiveProductInfo(manager.RefreshProducts(products));
        // Purchases are asked for only after the products have been handed on. This happens after
        // each refresh, so orders not yet confirmed are offered again each time, and
        // `ProcessPurchase` drops those already queued.
        manager.m_StoreController->FetchPurchases();
    });
    listener.productsFetchFailed = with([](MobileCommerceManager& manager, const std::string& why) {
        Log::Error("[MobileCommerceManager] Products fetch failed: {}", why);
        manager.productsAnswered = true;
        // The failure is passed on as an empty list. Purchases are still fetched afterwards, since
        // an order already paid must arrive even when no prices do.
        manager.OnReceiveProductInfo({});
        manager.m_StoreController->FetchPurchases();
    });
    // Nothing is left to do here with the local store, which has reported each of these orders
    // through `purchasePending` just before.
    listener.purchasesFetched = with([](MobileCommerceManager&, const std::vector<BillingOrder>&) {});
    listener.purchaseConfirmed = with([](MobileCommerceManager&, const BillingOrder&) {});
    listener.purchaseFailed =
        with([](MobileCommerceManager& manager, const BillingFailedOrder& order) { manager.OnPurchaseFailed(order); });
    m_StoreController->SetListener(std::move(listener));
}

void MobileCommerceManager::FetchProducts() {
    if (!m_StoreController) {
        Log::Error("Controller is not initialized exiting refresh product cannot perform setup");
        // No answer will come for this request, so it may not stay marked as pending.
        pendingProductInfo = false;
        return;
    }
    std::vector<BillingProductDefinition> definitions;
    for (const BillingProductDefinition& product : m_StoreController->LoadDefaultCatalog()) {
        // The store id is taken from the game's item table, not from the service's own definition.
        // A product that the table lacks, or whose id there is empty, is not asked for.
        const std::optional<std::string> storeId = GetStoreID(product.id);
        if (!storeId || storeId->empty()) {
            // This one product is skipped without an error in the log; the others are reported.
            if (product.id != "pack_95") {
                Log::Error("[MobileCommerceManager] Store ID for product {} is null or empty. Skipping this product.",
                           product.id);
            }
            continue;
        }
        definitions.push_back({product.id, *storeId, product.kind});
    }
    // Called even when no definition is left, so that the service can still answer and
    // `productsAnswered` gets set.
    m_StoreController->FetchProducts(definitions);
}

std::vector<ProductInfo> MobileCommerceManager::RefreshProducts(const std::vector<BillingProduct>& products) const {
    if (!m_StoreController) {
        Log::Error(
            "[MobileCommerceManager] Controller is not initialized exiting refresh product cannot perform setup");
        return {};
    }
    std::vector<ProductInfo> infos;
    for (const BillingProduct& product : products) {
        ProductInfo info;
        // The store id identifies the product from here on, not the catalogue id.
        info.productID = ProductID(product.definition.storeSpecificId);
        info.name = HString::Create(product.localizedTitle);
        info.description = HString::Create(product.localizedDescription);
        // Narrowed to a float for calculation; the text to show is the store's own, in `sPrice`.
        info.fPrice = static_cast<float>(product.localizedPrice);
        info.sPrice = HString::Create(product.localizedPriceString);
        info.currencyCode = HString::Create(product.isoCurrencyCode);
        info.USDPrice = EstimateUSDPrice(info.productID, info.fPrice, product.isoCurrencyCode);
        infos.push_back(info);
    }
    return infos;
}

// Until a store is connected, a refresh is left to the base class.
void MobileCommerceManager::DoRefresh() {
    if (m_StoreController) {
        FetchProducts();
    } else {
        CommerceManager::DoRefresh();
    }
}

void MobileCommerceManager::DoPurchaseItem(const std::string&, const ItemInfo& item) {
    if (!m_StoreController) {
        // Before the store is connected a purchase would never be answered, and would block every later one.
        OnCompletedTransaction(MakeFailureObject(item.productInfo.productID, EPurchaseResult::ResultCantMakePayments));
        return;
    }
    // Passes the item's own id, not the store id, because `ProcessPurchase` looks the item up by
    // the id that comes back in the order's cart.
    m_StoreController->Purchase(item.ID.ToString());
}

void MobileCommerceManager::ProcessPurchase(const BillingOrder& order) {
    if (order.cart.empty()) {
        Log::Error("[CommerceManager] Purchase confirmed but product is null.");
        // The purchase that waits for it has to end.
        if (const std::shared_ptr<ItemInfo> waiting = GetItemInfo(GetItemBeingProcessed())) {
            OnCompletedTransaction(MakeFailureObject(waiting->productInfo.productID, EPurchaseResult::ResultFailure));
        }
        return;
    }
    // The same order can arrive several times before it is confirmed, since purchases are fetched
    // again after each product answer. Without this check one payment would be queued twice.
    if (IsTransactionQueued(order.transactionId)) {
        return;
    }
    // Only the first product of the cart is looked at; the transaction stands for that one item.
    const BillingProductDefinition& product = order.cart.front();
    const std::shared_ptr<ItemInfo> item = itemInfo().GetValue(HString::Create(product.id));
    if (!item) {
        Log::Error("[CommerceManager] Purchase confirmed for unknown product {}.", product.id);
        // Ends the purchase that is waiting, if there is one, as a failure. The order itself is
        // not passed on or confirmed, so the store keeps it and offers it again.
        if (const std::shared_ptr<ItemInfo> waiting = GetItemInfo(GetItemBeingProcessed())) {
            OnCompletedTransaction(MakeFailureObject(waiting->productInfo.productID, EPurchaseResult::ResultFailure));
        }
        return;
    }
    OnCompletedTransaction(ConvertTransaction(order, ProductID(item->productInfo.productID.productID)));
}

// Builds a successful transaction. `payload2` is the whole receipt in Base64, while `payload` is
// only the text under its "Payload" key. A part that cannot be read becomes an empty string and
// does not stop the purchase, and an order without an id gets no receipt data at all.
CompletedTransactionPtr MobileCommerceManager::ConvertTransaction(const BillingOrder& order,
                                                                  const ProductID& product) const {
    auto transaction = std::make_shared<CompletedTransaction>();
    transaction->transactionID = order.transactionId;
    transaction->result = EPurchaseResult::ResultSuccess;
    transaction->productID = product;
    if (!order.transactionId.empty()) {
        PurchaseReceiptData& receipt = transaction->purchaseReceiptData;
        receipt.payload2 = ToBase64(AsBytes(order.receipt));
        receipt.payload = GetRawData(order.receipt).value_or("");
        receipt.store = GetStoreName();
        receipt.transactionID = order.transactionId;
        receipt.purchaseToken = GetPruchaseToken(order.receipt).value_or("");
    }
    return transaction;
}

void MobileCommerceManager::DoFinishTransactionObject(const CompletedTransaction& transaction) {
    // Only a success that carries an id has an order to confirm. After this call the local store
    // forgets the order, so it must come after the grant is saved.
    if (m_StoreController && !transaction.transactionID.empty() &&
        transaction.result == EPurchaseResult::ResultSuccess) {
        m_StoreController->ConfirmPurchase(transaction.transactionID);
    }
}

// Reasons not listed, including any added later, become the general failure.
// `ExistingPurchasePending` is not final: when the local store approves the held purchase, it
// arrives as an ordinary paid order.
EPurchaseResult MobileCommerceManager::ResultFor(BillingFailureReason reason) {
    switch (reason) {
        case BillingFailureReason::UserCancelled: return EPurchaseResult::ResultCanceled;
        case BillingFailureReason::SignatureInvalid: return EPurchaseResult::ResultNotSignedInOnline;
        case BillingFailureReason::PurchasingUnavailable: return EPurchaseResult::ResultCantMakePayments;
        case BillingFailureReason::ProductUnavailable: return EPurchaseResult::ResultProductUnavailable;
        case BillingFailureReason::PaymentDeclined: return EPurchaseResult::ResultPaymentInvalid;
        case BillingFailureReason::ExistingPurchasePending: return EPurchaseResult::ResultPending;
        case BillingFailureReason::DuplicateTransaction: return EPurchaseResult::ResultDuplicate;
        default: return EPurchaseResult::ResultFailure;
    }
}

void MobileCommerceManager::OnPurchaseFailed(const BillingFailedOrder& order) {
    Log::Error("[CommerceManager] Purchase failed: {}", order.details);
    // Each product of the refused cart is reported as a failed transaction of its own, all with
    // the same reason.
    for (const BillingProductDefinition& product : order.cart) {
        OnPurchaseFailed(product, order.reason);
    }
}

void MobileCommerceManager::OnPurchaseFailed(const BillingProductDefinition& product, BillingFailureReason reason) {
    OnCompletedTransaction(MakeFailureObject(ProductID(product.storeSpecificId), ResultFor(reason)));
}

void MobileCommerceManager::RestorePurchases() {
    if (!m_StoreController) {
        return;
    }
    // The callback only logs and captures nothing, so it may run after this component is gone.
    m_StoreController->RestoreTransactions([](bool success, const std::string& error) {
        if (!success) {
            Log::Error("[MobileCommerceManager] Restore failed: {}", error);
        }
    });
}

// Gives nothing for an unknown item, but may give an empty string for a known one, which is why
// `FetchProducts` tests for both.
std::optional<std::string> MobileCommerceManager::GetStoreID(std::string_view itemId) const {
    const std::shared_ptr<ItemInfo> item = itemInfo().GetValue(HString::Create(itemId));
    if (!item) {
        return std::nullopt;
    }
    return item->productInfo.productID.ToString();
}

// Takes off the outermost level of a receipt. The result is still text, usually JSON again, and
// nothing comes back if the receipt is no object or lacks the key.
std::optional<std::string> MobileCommerceManager::GetRawData(std::string_view receipt) {
    const std::optional<Json> json = ParseObject(receipt);
    const Json* payload = json ? json->Find("Payload") : nullptr;
    return payload ? std::optional(payload->AsText()) : std::nullopt;
}

// Reads the token from the payload level, not from the purchase nested inside it. A missing or
// empty payload gives an empty string, while a payload without a token gives nothing;
// `ConvertTransaction` treats the two alike.
std::optional<std::string> MobileCommerceManager::GetPruchaseToken(std::string_view receipt) {
    const std::optional<std::string> payload = GetRawData(receipt);
    if (!payload || payload->empty()) {
        return std::string();
    }
    const std::optional<Json> json = ParseObject(*payload);
    const Json* token = json ? json->Find("purchaseToken") : nullptr;
    return token ? std::optional(token->AsText()) : std::nullopt;
}

// Opens the three levels that `LocalBillingService::Charge` writes: receipt, payload, then the
// purchase under "json". If a level cannot be opened the result is empty, but single fields
// missing from the purchase fall back to defaults.
std::optional<StoreReceiptData> MobileCommerceManager::GetReceiptData(std::string_view receipt) {
    const std::optional<std::string> payload = GetRawData(receipt);
    const std::optional<Json> outer = payload ? ParseObject(*payload) : std::nullopt;
    if (!outer) {
        return std::nullopt;
    }
    const Json& inner = (*outer)["json"];
    // The purchase may be JSON text or an object already in place. The second case is not yet
    // checked, and a missing key ends up there as null, so the next test is needed for both.
    const std::optional<Json> json = inner.IsText() ? ParseObject(inner.Text()) : std::optional<Json>(inner);
    if (!json || !json->IsObject()) {
        return std::nullopt;
    }
    const Json& fields = *json;
    StoreReceiptData data;
    // The local store writes "orderId" and no "transactionID", so its receipts take the first
    // branch.
    data.transactionID =
        fields["transactionID"].IsNull() ? fields["orderId"].AsText() : fields["transactionID"].AsText();
    data.packageName = fields["packageName"].AsText();
    data.productId = fields["productId"].AsText();
    // A missing or non-numeric time becomes 0, the start of 1970. A missing state becomes 0 as
    // well, and cannot be told from one that was written as 0.
    data.purchaseTime =
        DateTime::FromUnixMilliseconds(fields["purchaseTime"].IsNumber() ? fields["purchaseTime"].AsInt64() : 0);
    data.purchaseToken = fields["purchaseToken"].AsText();
    data.purchaseState = fields["purchaseState"].IsNumber() ? fields["purchaseState"].AsInt() : 0;
    return data;
}

// Built from the PC table on the first call and kept, so a later change of `data` is not seen.
const CommerceManager::ItemTable& MobileCommerceManager::GetProductsForFakeStore() {
    if (!fakeStoreItemInfo) {
        fakeStoreItemInfo.emplace();
        if (data) {
            for (const auto& [id, entry] : data->PC) {
                auto item = std::make_shared<ItemInfo>();
                item->ID = id;
                // The item's own id doubles as its product id here. The entries are new objects
                // with only the id, product id and type filled in, which leaves those in `data`
                // untouched; a null entry counts as consumable.
                item->productInfo.productID = ProductID(id);
                item->type = entry ? entry->type : ItemType::ItemTypeConsumable;
                fakeStoreItemInfo->Add(id, item);
            }
        }
    }
    return *fakeStoreItemInfo;
}

// The whole text must be a signed 32-bit number. "12" gives 12 and "-1" wraps to 4294967295, while
// "12a", an empty text and "4294967295", which is too large for the signed type, give 0. A result
// of 0 can therefore also mean that the text was not a number.
uint32_t MobileCommerceManager::ProductIDStringToUInt32(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? static_cast<uint32_t>(value) : 0;
}

// Joins the application's id and the order's id with a bar, so order "A1" gives
// "net.tessoran.game|A1".
std::string MobileCommerceManager::FormatReceipt(std::string_view orderId) {
    return std::string(kApplicationIdentifier) + "|" + std::string(orderId);
}

}  // namespace tsr
