/*
 * Runs the store's purchase queue and product refresh for whichever back end derives from this
 * manager. A purchase claims a single slot, the back end answers with a transaction, and a later
 * pass over the queue reports that transaction to the game through the engine hooks. The
 * transaction id and result then decide whether it is held as pending, held until the game
 * finalizes it, or finished at once. Product answers take a similar path: they are matched to the
 * item table, set the time of the next refresh and end in a hook call. The base versions of the
 * back-end steps answer with failure, so the flow also completes without a real store.
 */
#include "store/commerce/commerce_manager.h"

#include <algorithm>
#include <cmath>

#include "content/holders/store_holders.h"
#include "content/records/purchase_result.h"
#include "core/text/build_target.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "platform/engine_virtuals.h"
#include "platform/sdk/identifiers.h"
#include "platform/sdk/platform.h"
#include "platform/sdk/platform_sdk.h"
#include "services/analytics/store_analytics.h"

namespace tsr {

TSR_ENUM(ERefreshResult, RefreshSuccess, RefreshFailure, RefreshNoProducts);

namespace {

// A missing hook counts as "not ready", so completed transactions stay queued until the game
// installs one that says yes.
bool HookCanHandlePurchasedItems() {
    const EngineVirtuals* hooks = EngineVirtuals::engineVirtuals;
    return hooks && hooks->canHandlePurchasedItems && hooks->canHandlePurchasedItems();
}

void HookOnItemPurchased(const std::string& itemId, EPurchaseResult result, const PurchaseReceiptData& receipt) {
    if (const EngineVirtuals* hooks = EngineVirtuals::engineVirtuals; hooks && hooks->onItemPurchased) {
        hooks->onItemPurchased(itemId, result, receipt);
    }
}

void HookOnItemInfoRefreshed(ERefreshResult result) {
    if (const EngineVirtuals* hooks = EngineVirtuals::engineVirtuals; hooks && hooks->onItemInfoRefreshed) {
        hooks->onItemInfoRefreshed(result);
    }
}

std::string StoreNameForAnalytics() {
    const Ref<CommerceManager> commerce = CommerceManager::Inst();
    return commerce ? commerce->GetStoreName() : std::string();
}

int LowestDenominationForAnalytics(float localPrice, std::string_view currencyCode) {
    const Ref<CommerceManager> commerce = CommerceManager::Inst();
    return commerce ? commerce->GetLowestDenominationRealCurrencyAmount(localPrice, currencyCode) : 0;
}

// The commerce answers what the purchase analytics ask of it, as they asked the manager before they owned the question.
const bool kCommerceAnswersTheStoreAnalytics = [] {
    // The constant exists only to run this during static initialization. No manager is needed yet,
    // because both functions look up the instance each time they are called and fall back to an
    // empty name or 0.
    store_analytics::SetAnswers(
        {.storeName = &StoreNameForAnalytics, .lowestDenominationRealCurrencyAmount = &LowestDenominationForAnalytics});
    return true;
}();

}  // namespace

void CommerceManager::OnCreate() {
    _inst = this;
}

void CommerceManager::OnStart() {
    DoPopulateOwnedDLCProducts();
}

float CommerceManager::SecondsSinceStartup() {
    return engine::Clock::RealTime();
}

std::shared_ptr<ItemInfo> CommerceManager::GetItemInfo(std::string_view itemId) const {
    return itemInfo().GetValue(HString::Create(itemId));
}

bool CommerceManager::IsItemOfType(std::string_view itemId, ItemType type) const {
    const std::shared_ptr<ItemInfo> item = GetItemInfo(itemId);
    return item && item->type == type;
}

// A linear search, since the table is keyed by item id and not by product id. If two items share a
// product, the first in table order wins.
std::shared_ptr<ItemInfo> CommerceManager::GetItemInfoForProduct(const ProductID& product) const {
    for (const auto& [id, item] : itemInfo()) {
        if (item && item->productInfo.productID == product) {
            return item;
        }
    }
    return nullptr;
}

std::string CommerceManager::GetItemIDForProduct(const ProductID& product) const {
    const std::shared_ptr<ItemInfo> item = GetItemInfoForProduct(product);
    return item ? item->ID.ToString() : std::string();
}

std::string CommerceManager::CommercePlatformIdFor(sdk::PlatformIdentifier platform) {
    switch (platform) {
        case sdk::PlatformIdentifier::Steam: return "PC";
        case sdk::PlatformIdentifier::GooglePlayGames: return "Android";
        case sdk::PlatformIdentifier::IOS: return "IOS";
        case sdk::PlatformIdentifier::Amazon: return "Amazon";
        // Also covers `None`, which the caller passes when there is no platform SDK; the kind of
        // device then decides the key.
        default: return EnumName(Device::Get().IsPhone() ? RuntimePlatform::Android : RuntimePlatform::LinuxPlayer);
    }
}

std::string CommerceManager::GetCommercePlatformId() {
    const sdk::IPlatformSDK* backEnd = sdk::Platform::SDK();
    return CommercePlatformIdFor(backEnd ? backEnd->PlatformId() : sdk::PlatformIdentifier::None);
}

void CommerceManager::Update() {
    const auto nowTicks = static_cast<int64_t>(SecondsSinceStartup() * static_cast<float>(kTicksPerSecond));
    // The next refresh time starts at 0, so the first frame with a clock above 0 asks for products
    // without waiting for an interval.
    if (nextRefreshTimeInTicks != refreshTimeDoNotRefresh && nowTicks > nextRefreshTimeInTicks && !pendingProductInfo) {
        // Set before the call, because a back end may answer inside `DoRefresh`, as the base
        // version does, and the answer clears the flag. Setting it afterwards would leave it true
        // and block further refreshes.
        pendingProductInfo = true;
        DoRefresh();
    }
    // Runs before the queue is handled, so a transaction that a back end queues in its tick can
    // reach the game in the same frame.
    DoTick();
    if (HookCanHandlePurchasedItems()) {
        HandleCompletedTransactions();
    }
}

void CommerceManager::HandleCompletedTransactions() {
    // The game's handling may start new purchases and queue more; those wait for the next frame.
    std::vector<CompletedTransactionPtr> batch;
    // Swapping empties the member queue, so a hook that queues a transaction cannot invalidate the
    // loop over `batch`.
    batch.swap(completedTransactions);
    for (const CompletedTransactionPtr& transaction : batch) {
        const std::string itemId = GetItemIDForProduct(transaction->productID);
        // No item sells this product, so the game is not told and the transaction is destroyed
        // rather than finished.
        if (itemId.empty()) {
            DoDestroyTransactionObject(*transaction);
            continue;
        }
        // The transaction joins `finalizingTransactions` only after this hook returns, so
        // `OnItemPurchaseFinalized` can find it only from then on.
        HookOnItemPurchased(itemId, transaction->result, transaction->purchaseReceiptData);
        const bool hasId = !transaction->transactionID.empty();
        if (hasId && transaction->result == EPurchaseResult::ResultPending) {
            // While an entry is here, `PurchaseItem` refuses new purchases. It leaves when a
            // transaction with the same id arrives with another result.
            pendingTransactions.push_back(transaction);
        } else if (hasId && transaction->result == EPurchaseResult::ResultSuccess) {
            RemoveById(pendingTransactions, transaction->transactionID);
            finalizingTransactions.push_back(transaction);
        } else {
            // Failures end here, and so does any result without an id, since nothing could look it
            // up later to finalize it.
            if (hasId) {
                RemoveById(pendingTransactions, transaction->transactionID);
            }
            DoFinishTransactionObject(*transaction);
        }
        if (itemBeingPurchased == itemId) {
            itemBeingPurchased.clear();
        }
    }
}

void CommerceManager::RemoveById(std::vector<CompletedTransactionPtr>& list, std::string_view transactionId) {
    const auto found =
        std::ranges::find(list, transactionId, [](const CompletedTransactionPtr& each) { return each->transactionID; });
    if (found != list.end()) {
        list.erase(found);
    }
}

// An empty id never counts as queued, so transactions without an id are not taken for repeats of
// each other. Pending ones are not searched either, which lets the final result of a pending order
// through.
bool CommerceManager::IsTransactionQueued(std::string_view transactionId) const {
    const auto has = [transactionId](const std::vector<CompletedTransactionPtr>& list) {
        return std::ranges::any_of(list, [transactionId](const CompletedTransactionPtr& each) {
            return each->transactionID == transactionId;
        });
    };
    return !transactionId.empty() && (has(completedTransactions) || has(finalizingTransactions));
}

void CommerceManager::PurchaseItem(const std::string& itemId) {
    EPurchaseResult result = EPurchaseResult::KaldoUnknownItem;
    if (!itemBeingPurchased.empty() || !pendingTransactions.empty()) {
        result = EPurchaseResult::KaldoPurchaseInProgress;
    } else if (const std::shared_ptr<ItemInfo> item = GetItemInfo(itemId)) {
        // Claimed before the back end is called, so the slot is already taken if the answer comes
        // inside that call. `HandleCompletedTransactions` releases it.
        itemBeingPurchased = itemId;
        if (!itemId.empty()) {
            DoPurchaseItem(itemId, *item);
            return;
        }
        result = EPurchaseResult::KaldoFailedToSetItem;
    }
    // Only refusals reach this line. The hook runs inside the caller's own call, not through the
    // queue.
    HookOnItemPurchased(itemId, result, {});
}

void CommerceManager::DoPurchaseItem(const std::string&, const ItemInfo& item) {
    OnCompletedTransaction(MakeFailureObject(item.productInfo.productID, EPurchaseResult::ResultFailure));
}

void CommerceManager::OnCompletedTransaction(CompletedTransactionPtr transaction) {
    const std::string itemId = GetItemIDForProduct(transaction->productID);
    // A transaction that the player did not just start, such as an order the store reports again,
    // takes the free slot and holds off new purchases until it is handled. A slot already in use
    // keeps its item.
    if (itemBeingPurchased.empty() && !itemId.empty()) {
        itemBeingPurchased = itemId;
    }
    completedTransactions.push_back(std::move(transaction));
}

CompletedTransactionPtr CommerceManager::MakeFailureObject(const ProductID& product, EPurchaseResult result) {
    auto transaction = std::make_shared<CompletedTransaction>();
    transaction->productID = product;
    transaction->result = result;
    return transaction;
}

// Only looks: the same transaction is returned until it is finalized. On false the output
// arguments are left untouched.
bool CommerceManager::GetFirstFinalizingTransaction(std::string& itemId, EPurchaseResult& result,
                                                    PurchaseReceiptData& receipt) const {
    if (finalizingTransactions.empty()) {
        return false;
    }
    const CompletedTransaction& first = *finalizingTransactions.front();
    itemId = GetItemIDForProduct(first.productID);
    result = first.result;
    receipt = first.purchaseReceiptData;
    return true;
}

// Matches by transaction id alone. An unknown id, or a second call for the same one, does nothing.
void CommerceManager::OnItemPurchaseFinalized(std::string_view, std::string_view transactionId) {
    const auto found = std::ranges::find(finalizingTransactions, transactionId,
                                         [](const CompletedTransactionPtr& each) { return each->transactionID; });
    if (found == finalizingTransactions.end()) {
        return;
    }
    // Copies the shared pointer first, because the erase invalidates `found` and could otherwise
    // destroy the transaction still needed below.
    const CompletedTransactionPtr transaction = *found;
    finalizingTransactions.erase(found);
    DoFinishTransactionObject(*transaction);
    // `GetSubscription` searches only `inventory`, so a subscription becomes visible there once it
    // has been finalized.
    if (IsItemOfType(GetItemIDForProduct(transaction->productID), ItemType::ItemTypeSubscription)) {
        inventory.push_back(transaction);
    }
}

bool CommerceManager::GetSubscription(std::string_view itemId, EPurchaseResult, PurchaseReceiptData& receipt) const {
    if (!IsItemOfType(itemId, ItemType::ItemTypeSubscription)) {
        return false;
    }
    for (const CompletedTransactionPtr& owned : inventory) {
        if (GetItemIDForProduct(owned->productID) == itemId) {
            receipt = owned->purchaseReceiptData;
            return true;
        }
    }
    return false;
}

void CommerceManager::Refresh() {
    if (!pendingProductInfo) {
        pendingProductInfo = true;
        DoRefresh();
    }
}

// An empty answer counts as a failed refresh, so the next try comes after the interval without
// products, 60 seconds by default.
void CommerceManager::DoRefresh() {
    OnReceiveProductInfo({});
}

void CommerceManager::OnReceiveProductInfo(const std::vector<ProductInfo>& products) {
    bool matched = false;
    for (const ProductInfo& product : products) {
        const std::string itemId = GetItemIDForProduct(product.productID);
        if (itemId.empty()) {
            Log::Error("Product does not exist {}", product.ToString());
            continue;
        }
        if (const std::shared_ptr<ItemInfo> item = GetItemInfo(itemId)) {
            item->productInfo = product;
            matched = true;
        } else {
            Log::Error("Item id does not exist {}", itemId);
        }
    }
    // Cleared before the hooks below, so the game may call `Refresh` from inside them.
    pendingProductInfo = false;
    // One matched product is enough. A later answer without a match turns this back to false.
    receivedProductsInfo = matched;
    // An interval of 0 or less ends the timed refreshes after a success; `Refresh` still works on
    // demand.
    if (matched && itemInfoRefreshIntervalWithProductsSeconds <= 0) {
        nextRefreshTimeInTicks = refreshTimeDoNotRefresh;
        HookOnItemInfoRefreshed(ERefreshResult::RefreshSuccess);
        return;
    }
    const float interval =
        matched ? itemInfoRefreshIntervalWithProductsSeconds : itemInfoRefreshIntervalWithoutProductsSeconds;
    const auto ticks = static_cast<float>(kTicksPerSecond);
    // For example, at 10 seconds with an interval of 60, the next refresh is due after 700,000,000
    // ticks, which is 70 seconds.
    nextRefreshTimeInTicks = static_cast<int64_t>(SecondsSinceStartup() * ticks + interval * ticks);
    HookOnItemInfoRefreshed(matched ? ERefreshResult::RefreshSuccess : ERefreshResult::RefreshFailure);
}

std::vector<BillingProductDefinition> CommerceManager::GetProducts() const {
    std::vector<BillingProductDefinition> products;
    for (const auto& [id, item] : itemInfo()) {
        if (item && item->productInfo.productID.isValid) {
            products.push_back({item->productInfo.productID.ToString(), item->productInfo.productID.ToString(),
                                GetProductType(item->type)});
        }
    }
    return products;
}

BillingProductKind CommerceManager::GetProductType(ItemType type) {
    switch (type) {
        case ItemType::ItemTypeSubscription: return BillingProductKind::Subscription;
        case ItemType::ItemTypeDLC: return BillingProductKind::NonConsumable;
        default: return BillingProductKind::Consumable;
    }
}

float CommerceManager::EstimateUSDPrice(const ProductID& product, float localPrice,
                                        std::string_view currencyCode) const {
    if (data) {
        if (const float* rate = data->exchangeRates.Lookup(HString::Create(currencyCode))) {
            // The rate is dollars per unit of local currency: at 0.5, a price of 10 gives 5
            // dollars.
            return *rate * localPrice;
        }
    }
    // The table's price is in cents, and the estimate is added to the player's spend in dollars.
    if (const std::shared_ptr<ItemInfo> item = GetItemInfoForProduct(product)) {
        // A table price of 499 gives 4.99 dollars. The local price is not used here, as no rate is
        // known for its currency.
        return static_cast<float>(item->USDCentsPrice) / 100.0f;
    }
    return 0;
}

int CommerceManager::GetLowestDenominationRealCurrencyAmount(float localPrice, std::string_view currencyCode) const {
    // Half to even, as the revenue reports expect.
    const auto roundEven = [](float value) { return static_cast<int>(std::nearbyint(value)); };
    if (data) {
        if (const float* multiplier = data->analyticsPriceMultipliers.Lookup(HString::Create(currencyCode))) {
            return *multiplier == 1.0f ? roundEven(localPrice) : roundEven(*multiplier * localPrice);
        }
    }
    const std::string code = ToLowerAscii(currencyCode);
    // These currencies are counted in whole units, so 500 yen stays 500, while 4.99 in a currency
    // not listed becomes 499. The code was lowercased above, so "JPY" matches too.
    if (code == "clp" || code == "vnd" || code == "krw" || code == "jpy") {
        return roundEven(localPrice);
    }
    return roundEven(localPrice * 100.0f);
}

}  // namespace tsr
