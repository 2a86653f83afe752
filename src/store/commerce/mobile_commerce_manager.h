#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/time/date_time.h"
#include "store/commerce/commerce_manager.h"

namespace tsr {

// The store of the phone build, over the device's in-app purchase service. It connects once analytics is up. A paid
// order is confirmed with the service only when the game has saved its grant, so an order that the game never finished
// is delivered again at the next start.
// What the store's own receipt says of a purchase.
struct StoreReceiptData {
    std::string transactionID;
    std::string packageName;
    std::string productId;
    DateTime purchaseTime;
    std::string purchaseToken;
    int purchaseState = 0;
};

class MobileCommerceManager : public CommerceManager {
public:
    static constexpr char kStoreName[] = "GooglePlay";

    bool IsInitialized() const { return m_StoreController != nullptr; }
    // Null until purchasing is initialised.
    IBillingService* Service() const { return m_StoreController; }
    // The service to use; the local one unless a test gives another.
    IBillingService* serviceToUse = nullptr;

    std::string GetStoreName() const override { return kStoreName; }
    bool AwaitsFirstProducts() const override;

    void InitPurchasing();
    void FetchProducts();
    std::vector<ProductInfo> RefreshProducts(const std::vector<BillingProduct>& products) const;
    void ProcessPurchase(const BillingOrder& order);
    CompletedTransactionPtr ConvertTransaction(const BillingOrder& order, const ProductID& product) const;
    void OnPurchaseFailed(const BillingFailedOrder& order);
    void OnPurchaseFailed(const BillingProductDefinition& product, BillingFailureReason reason);
    void RestorePurchases();

    // The text of the item's product id, or none when the table lacks the item.
    std::optional<std::string> GetStoreID(std::string_view itemId) const;
    // "Payload" of the receipt, or none.
    static std::optional<std::string> GetRawData(std::string_view receipt);
    // "purchaseToken" of the JSON in "Payload": none when absent; empty without a receipt or a payload.
    static std::optional<std::string> GetPruchaseToken(std::string_view receipt);
    // From the receipt's "Payload" and its "json"; none without a receipt.
    static std::optional<StoreReceiptData> GetReceiptData(std::string_view receipt);
    const ItemTable& GetProductsForFakeStore();
    static uint32_t ProductIDStringToUInt32(std::string_view text);
    static std::string FormatReceipt(std::string_view orderId);
    static EPurchaseResult ResultFor(BillingFailureReason reason);

protected:
    void OnCreate() override;
    const ItemTable& itemInfo() const override;
    void DoPurchaseItem(const std::string& itemId, const ItemInfo& item) override;
    void DoRefresh() override;
    void DoFinishTransactionObject(const CompletedTransaction& transaction) override;

private:
    void OnServicesInitialized();
    void Listen();

    IBillingService* m_StoreController = nullptr;
    bool connecting = false;
    // The connected store has answered a fetch of the products, with them or with a failure.
    bool productsAnswered = false;
    std::optional<ItemTable> fakeStoreItemInfo;
};

}  // namespace tsr
