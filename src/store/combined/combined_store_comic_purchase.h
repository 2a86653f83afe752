#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "store/combined/combined_store_offers.h"
#include "store/combined/combined_store_purchase.h"

namespace tsr {

class ComicPack;
struct BoughtComicPack;

// Buys packs of one comic pack of a combined store offer: with the player's pack tokens when they hold enough, else
// with game currency after a confirmation, topping the currency up first when it is short. Draws each pack, pays,
// awards the comics and saves; when the settings ask, the rewards wait for the cloud copy of that save.
class CombinedStoreComicPurchase : public CombinedStorePurchase {
public:
    // The offer is copied, since the store reuses its offer objects; null fails the purchase. `tokensToUse` is what
    // the widget asks to open with tokens: 0 for a currency purchase.
    CombinedStoreComicPurchase(UICombinedStore* store, const CombinedStoreComicOffer* offer, int packIndex,
                               int tokensToUse);
    ~CombinedStoreComicPurchase() override;

    void DoneShowingRewards() override {}
    void Tick() override;
    void OnPurchaseStateChanged(UICombinedStore& /*store*/) override {}
    void CloudSaveComplete(EventArgs arguments) override;
    void CloudSaveFailed(EventArgs arguments) override;

    // Every drawn comic, in draw order.
    const std::vector<std::string>& GetRewardIds() const { return rewardIds; }
    // Empty without an offer.
    std::string_view GetOfferNameLocToken() const;
    // Each balance covers the pack's price in that currency.
    bool CanAffordPackWithCurrency() const;

    std::optional<CombinedStoreComicOffer> offer;
    int packIndex = 0;
    std::string offerId;
    std::string packId;
    bool waitForCurrencyPurchase = false;
    bool waitForConfirmation = false;
    // The save counter that the awaited cloud save must reach.
    int32_t cloudSaveCompleteMinCounter = 0;
    int32_t cloudSaveAttempts = 0;
    std::vector<std::string> rewardIds;

private:
    const CombinedStoreComicPackData& Pack() const;
    int64_t OrixPrice() const;
    int64_t HeroPointsPrice() const;
    // The pack's currency prices, in the order given: Hero Points, Orix, Command Points.
    SerializableDictionary<CurrencyType, int64_t> CurrencyCost() const;
    void ShowZeroTokenNotice();
    // When the offer stops selling for currency (its tokens still open packs): none for an offer that has no end.
    std::optional<DateTime> CurrencySaleEnd() const;
    void OpenSpendConfirmation();
    void BuyPacks(int count);
    // False, with nothing spent or awarded, when the pack could not be paid.
    bool OpenPack(const ComicPack& pack, BoughtComicPack& bought);
    void Finish();
    void Complete();
    void DropCloudSaveSubscriptions();

    bool subscribedToCloudSave = false;
};

}  // namespace tsr
