#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/records/currency_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "store/combined/combined_store_offers.h"
#include "store/combined/combined_store_purchase.h"

namespace tsr {

class VaultPrice;
struct VaultInstance;

// Buys at one price of a vault: a draw of some of its comics without repeats, or, with a draw count of 0, a reset
// that fills the vault anew. Checks the price, tops up or confirms, draws or resets, pays and saves; a reset may wait
// for the cloud copy of its save.
class CombinedStoreVaultPurchase : public CombinedStorePurchase {
public:
    static constexpr const char* ksWaitingForServerSave = "CombinedStoreWaitingForServerSave";

    // The offer is copied, since the store reuses its offer objects; null fails the purchase.
    CombinedStoreVaultPurchase(const CombinedStoreVaultOffer* offer, int packIndex);
    ~CombinedStoreVaultPurchase() override;

    // The price of the vault whose identifier is `priceId`; null when the vault or the price is missing.
    static const VaultPrice* FindVaultPrice(std::string_view vaultId, std::string_view priceId);

    void DoneShowingRewards() override {}
    void Tick() override;
    void OnPurchaseStateChanged(UICombinedStore& store) override;
    void CloudSaveComplete(EventArgs arguments) override;
    void CloudSaveFailed(EventArgs arguments) override;
    void CompleteReset() { purchaseState = CombinedStorePurchaseState::Succeeded; }

    using Cost = SerializableDictionary<CurrencyType, int64_t>;

    // Opens the price confirmation for `drawCount` comics at every cost of `price`, which is then what the draw or the
    // reset charges.
    void ShowConfirmation(const Cost& price, int drawCount);

    int packIndex = 0;
    std::string offerId;
    std::optional<CombinedStoreVaultOffer> offer;
    bool waitForCurrencyPurchase = false;
    bool waitForConfirmation = false;
    bool isVaultReset = false;
    int32_t cloudSaveAttempts = 0;
    // The largest value once the awaited save has come.
    int32_t cloudSaveCompleteMinCounter = 0;
    // The price that the confirmation showed; none when a token or a free reset skipped it.
    std::optional<Cost> shownCost;

private:
    const CombinedStoreVaultPackData& Pack() const;
    // The pack's prices, with its discount when it has one.
    int64_t OrixCost() const;
    int64_t CommandPointsCost() const;
    int64_t HeroPointsCost() const;
    bool PackShowsTokens() const;
    // When the vault stops selling for currency (tokens still open it): none for a vault that has no end.
    std::optional<DateTime> CurrencySaleEnd() const;
    void ShowLockedWarning(std::string_view descriptionToken, const VaultPrice& price);
    void Draw(const VaultPrice& price);
    void Reset(const VaultPrice& price);
    void DropCloudSaveSubscriptions();

    bool subscribedToCloudSave = false;
};

}  // namespace tsr
