#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/commerce_records.h"
#include "core/components/singleton_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "store/commerce/billing_service.h"

namespace tsr {

struct MicrotransactionsData;
namespace sdk {
enum class PlatformIdentifier;
}

// Stands between the game and a store's back end. It keeps the items with their prices, refreshes the prices on a
// timer, runs one purchase at a time and hands the store's transactions to the game once a frame, through the hooks of
// `EngineVirtuals`. A successful transaction is finished only when the game says that it has been saved.
class CommerceManager : public SingletonBehaviour<CommerceManager> {
public:
    using ItemTable = SerializableDictionary<HString, std::shared_ptr<ItemInfo>>;

    static constexpr int64_t kTicksPerSecond = 10'000'000;

    bool HasAllItemInfo() const { return receivedProductsInfo; }
    bool IsRefreshPending() const { return pendingProductInfo; }
    // True while the store's first answer with its products is on its way: a list that shows real-money prices waits
    // for it rather than draw without them and take them in under the player's finger a moment later.
    virtual bool AwaitsFirstProducts() const { return false; }
    std::shared_ptr<ItemInfo> GetItemInfo(std::string_view itemId) const;
    const ItemTable& GetItemInfoTable() const { return itemInfo(); }
    bool IsItemOfType(std::string_view itemId, ItemType type) const;
    std::shared_ptr<ItemInfo> GetItemInfoForProduct(const ProductID& product) const;
    std::string GetItemIDForProduct(const ProductID& product) const;

    // Keys the player record's purchases: "PC", "Android", "IOS", "Amazon" or the runtime platform's name.
    static std::string GetCommercePlatformId();
    static std::string CommercePlatformIdFor(sdk::PlatformIdentifier platform);

    // Answers at once through the hook when another purchase runs or the item is unknown.
    void PurchaseItem(const std::string& itemId);
    // A back end's transaction; the game sees it in the next frame at the earliest.
    virtual void OnCompletedTransaction(CompletedTransactionPtr transaction);
    static CompletedTransactionPtr MakeFailureObject(const ProductID& product, EPurchaseResult result);
    // The first success that waits for the game's save.
    bool GetFirstFinalizingTransaction(std::string& itemId, EPurchaseResult& result,
                                       PurchaseReceiptData& receipt) const;
    // The game has saved the grant: the store may forget the transaction.
    void OnItemPurchaseFinalized(std::string_view itemId, std::string_view transactionId);
    const std::string& GetItemBeingProcessed() const { return itemBeingPurchased; }
    bool GetSubscription(std::string_view itemId, EPurchaseResult result, PurchaseReceiptData& receipt) const;

    // Starts a refresh of the products unless one is under way.
    void Refresh();
    const std::vector<ProductID>& GetOwnedDLCPlatformItemIDs() const { return ownedDLC; }
    void OnReceiveOwnedDLCProducts(std::vector<ProductID> products) { ownedDLC = std::move(products); }
    // One definition for each item with a valid product id.
    std::vector<BillingProductDefinition> GetProducts() const;
    static BillingProductKind GetProductType(ItemType type);

    // In US dollars.
    float EstimateUSDPrice(const ProductID& product, float localPrice, std::string_view currencyCode) const;
    // In the currency's smallest unit, for revenue reports.
    int GetLowestDenominationRealCurrencyAmount(float localPrice, std::string_view currencyCode) const;

    virtual std::string GetStoreName() const { return nullCommerceManagerStoreName; }

    // Editor data.
    float itemInfoRefreshIntervalWithProductsSeconds = 0;
    float itemInfoRefreshIntervalWithoutProductsSeconds = 60;
    // Content: the loader owns it.
    MicrotransactionsData* data = nullptr;

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    virtual const ItemTable& itemInfo() const = 0;
    virtual void DoPopulateOwnedDLCProducts() {}
    // Reports a failure: this layer has no store.
    virtual void DoPurchaseItem(const std::string& itemId, const ItemInfo& item);
    virtual void DoTick() {}
    // Reports no products.
    virtual void DoRefresh();
    virtual void DoDestroyTransactionObject(const CompletedTransaction&) {}
    virtual void DoFinishTransactionObject(const CompletedTransaction&) {}

    // Whether a transaction of that id waits in one of the queues: a store may report an order again.
    bool IsTransactionQueued(std::string_view transactionId) const;
    // A back end's answer to `DoRefresh`.
    void OnReceiveProductInfo(const std::vector<ProductInfo>& products);
    static float SecondsSinceStartup();

    bool receivedProductsInfo = false;
    bool pendingProductInfo = false;

private:
    void HandleCompletedTransactions();
    static void RemoveById(std::vector<CompletedTransactionPtr>& list, std::string_view transactionId);

    std::vector<CompletedTransactionPtr> inventory;
    std::vector<CompletedTransactionPtr> finalizingTransactions;
    std::string itemBeingPurchased;
    std::vector<CompletedTransactionPtr> pendingTransactions;
    int64_t nextRefreshTimeInTicks = 0;
    static constexpr int64_t refreshTimeDoNotRefresh = -1;
    std::vector<ProductID> ownedDLC;
    std::vector<CompletedTransactionPtr> completedTransactions;
    std::string nullCommerceManagerStoreName = "Null";
};

}  // namespace tsr
