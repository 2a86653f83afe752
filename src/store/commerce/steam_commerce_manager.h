#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "store/commerce/commerce_manager.h"

namespace tsr {

// The desktop store. Prices and settlement go through the game server; the store's client is only asked whether it
// runs. How a desktop purchase reaches the store's client is not part of this game, so a purchase fails at once.
class SteamCommerceManager : public CommerceManager {
public:
    struct Order {
        ProductID productID;
    };
    struct OneProductInfoResponse {
        int productID = 0;
        std::string localizedName;
        std::string localizedDescription;
        std::string currency;
        int64_t priceInSmallestUnits = 0;
        std::string type;
    };
    struct AllProductInfoResponse {
        std::vector<OneProductInfoResponse> productInfo;
    };
    struct InitTransactionResponse {
        int64_t orderID = 0;
        std::string errorMessage;
    };
    struct FinalizeTransactionResponse {
        int64_t orderID = 0;
        std::string errorMessage;
    };
    struct FinalizeTransactionFailureResponse {
        int errorCode = 0;
        std::string errorMessage;
    };
    struct Invoice {
        int appID = 0;
        int64_t orderID = 0;
        ProductID productID;
    };

    std::string GetStoreName() const override { return steamStore; }

    void SetTransactionServerURLs(std::string productInfo, std::string initTransaction,
                                  std::string finalizeTransaction);
    // Each frame until the store's client runs.
    void RefreshAfter();

    // Replies of the game server: `ok` says that the request got through with status 200.
    void InternalOnReceivedProductInfo(bool requestSucceeded, int status, std::string_view body);
    void InternalOnReceivedProductInfoFailed(std::string_view error);
    void InternalOnTransactionInitiated(const ProductID& product, bool requestSucceeded, int status,
                                        std::string_view body);
    void Settle(const Invoice& invoice, bool requestSucceeded, int status, std::string_view body);

    // The text, and in `value` the price in whole units.
    static std::string FormatPrice(int64_t priceInSmallestUnits, std::string_view currencyCode, float& value);

    void BindProduct(int64_t orderId, const ProductID& product) { bindings[orderId] = product; }
    void TryStartBilling();
    void TryStartBilling(int64_t orderId);
    void StartBilling(int64_t orderId);
    static CompletedTransactionPtr ConvertTransaction(int64_t orderId, const ProductID& product);

    static uint32_t ProductIDStringToUInt32(std::string_view text);
    static std::string ProductIDUInt32ToString(uint32_t id) { return std::to_string(id); }
    static std::string FormatReceipt(int64_t) { return {}; }

    // Whether the desktop store's client runs; never in the phone build.
    bool storeClientRunning = false;

protected:
    const ItemTable& itemInfo() const override;
    void DoPurchaseItem(const std::string& itemId, const ItemInfo& item) override;
    void DoRefresh() override;
    void DoTick() override;

private:
    std::string steamStore = "SteamStore";
    std::string productInfoURL;
    std::string initTransactionURL;
    std::string finalizeTransactionURL;
    std::deque<Order> orders;
    std::map<int64_t, ProductID> bindings;
    std::vector<int64_t> authorizations;
    bool refreshWaiting = false;
};

}  // namespace tsr
