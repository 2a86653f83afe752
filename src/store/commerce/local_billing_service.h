#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "store/commerce/billing_service.h"

namespace tsr {

// A store that charges nothing. Its unconfirmed orders are kept in the data folder, so that a purchase that the game
// had not finished when it stopped is offered again at the next start. The public fields make it fail.
class LocalBillingService final : public IBillingService {
public:
    static constexpr char kStateFile[] = "billing.json";

    static LocalBillingService& Get();
    // Forgets the faults and reads the stored orders again, as after a restart of the device.
    void Reset();

    // What the store sells. Empty: one product for each id asked for, at 0.99 USD, written as the device's language
    // writes a price.
    std::vector<BillingProduct> catalog;
    bool failConnect = false;
    bool failProductFetch = false;
    // The next purchase fails so; with ExistingPurchasePending it is held, and `ApproveDeferred` charges it.
    std::optional<BillingFailureReason> failNextPurchase;
    // The next purchase is charged but the store reports nothing, as when the game stops meanwhile.
    bool loseNextPurchaseReport = false;

    int purchasesCharged = 0;
    int confirmations = 0;

    // The orders that are charged and not yet confirmed, oldest first.
    std::vector<BillingOrder> UnconfirmedOrders() const;
    // Charges the held purchase of that product and reports it.
    void ApproveDeferred(const std::string& storeSpecificId);

    void SetListener(BillingListener newListener) override { listener = std::move(newListener); }
    void Connect(std::function<void(bool connected, const std::string& why)> done) override;
    std::vector<BillingProductDefinition> LoadDefaultCatalog() override;
    void FetchProducts(const std::vector<BillingProductDefinition>& products) override;
    void FetchPurchases() override;
    void Purchase(const std::string& productId) override;
    void ConfirmPurchase(const std::string& transactionId) override;
    void RestoreTransactions(std::function<void(bool success, const std::string& error)> done) override;

private:
    LocalBillingService();
    // The catalogue's product of that catalogue or store id.
    std::optional<BillingProductDefinition> Find(const std::string& productId) const;
    BillingOrder Charge(const BillingProductDefinition& product);
    void Store();

    BillingListener listener;
    Json state;
};

}  // namespace tsr
