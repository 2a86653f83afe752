#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tsr {

// The kinds of product that the device's store sells.
enum class BillingProductKind { Consumable, NonConsumable, Subscription };

// Why the device's store failed an order. The numbers are the store's own.
enum class BillingFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    ValidationFailure = 7,
    StoreNotConnected = 8,
    PurchaseMissing = 9,
    Unknown = 10,
    UserNotAuthenticated = 11,
    NotSupported = 12,
    OrderCancelled = 13,
    OrderStateChanged = 14,
    PurchaseLimitReached = 15,
};

// A product of the store's catalogue: its catalogue id (the game's item id) and the id that the store sells it under.
struct BillingProductDefinition {
    std::string id;
    std::string storeSpecificId;
    BillingProductKind kind = BillingProductKind::Consumable;
};

// A product as the store describes it to this player.
struct BillingProduct {
    BillingProductDefinition definition;
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
};

// A paid order that the store holds until the game confirms it.
struct BillingOrder {
    std::vector<BillingProductDefinition> cart;
    std::string transactionId;
    std::string receipt;  // JSON text, with the store's own receipt in "Payload".
};

struct BillingFailedOrder {
    std::vector<BillingProductDefinition> cart;
    BillingFailureReason reason = BillingFailureReason::Unknown;
    std::string details;
};

// What the game hears from the store. Every call arrives on the main thread, never inside the call that caused it.
struct BillingListener {
    std::function<void(const std::string& why)> storeDisconnected;
    // The store has taken the money and holds the order until it is confirmed.
    std::function<void(const BillingOrder&)> purchasePending;
    std::function<void(const std::vector<BillingProduct>&)> productsFetched;
    std::function<void(const std::string& why)> productsFetchFailed;
    std::function<void(const std::vector<BillingOrder>&)> purchasesFetched;
    std::function<void(const BillingOrder&)> purchaseConfirmed;
    std::function<void(const BillingFailedOrder&)> purchaseFailed;
};

// The device's in-app purchase service, as the phone's store back end uses it.
class IBillingService {
public:
    virtual ~IBillingService() = default;

    virtual void SetListener(BillingListener listener) = 0;
    // `done` says whether the store can be used.
    virtual void Connect(std::function<void(bool connected, const std::string& why)> done) = 0;
    virtual std::vector<BillingProductDefinition> LoadDefaultCatalog() = 0;
    virtual void FetchProducts(const std::vector<BillingProductDefinition>& products) = 0;
    // Hands every order that is still unconfirmed to `purchasePending` again, then calls `purchasesFetched`.
    virtual void FetchPurchases() = 0;
    // By the catalogue id of the product.
    virtual void Purchase(const std::string& productId) = 0;
    // Ends an order for good; the store never reports it again.
    virtual void ConfirmPurchase(const std::string& transactionId) = 0;
    virtual void RestoreTransactions(std::function<void(bool success, const std::string& error)> done) = 0;
};

}  // namespace tsr
