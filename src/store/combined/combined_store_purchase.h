#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_dispatcher.h"
#include "core/ids/file_path.h"
#include "engine/base/ref.h"
#include "store/combined/combined_store_offers.h"
#include "store/store_bundle.h"

namespace tsr {

enum class EPurchaseResult;
class UICombinedStore;

enum class CombinedStorePurchaseState { Waiting, ShowingRewards, Succeeded, Cancelled, Failed };

// One purchase of the combined store, from the tap on an offer to its end. The store ticks it every frame while its
// window takes purchases, and drops it once it has completed. Its subscriptions end with it.
class CombinedStorePurchase : public Trackable {
public:
    virtual ~CombinedStorePurchase() = default;

    virtual void DoneShowingRewards() = 0;
    virtual void Tick() = 0;
    virtual void OnPurchaseStateChanged(UICombinedStore& store) = 0;
    virtual void CloudSaveComplete(EventArgs arguments) = 0;
    virtual void CloudSaveFailed(EventArgs arguments) = 0;

    CombinedStorePurchaseState GetPurchaseState() const { return purchaseState; }
    bool HasCompleted() const;
    void SubscribeToCloudSave();
    void UnSubscribeToCloudSave();

protected:
    CombinedStorePurchaseState purchaseState = CombinedStorePurchaseState::Waiting;
};

// Buys a bundle offer: a store bundle for real money or game currency, or a daily bundle.
class CombinedStoreBundlePurchase : public CombinedStorePurchase,
                                    public std::enable_shared_from_this<CombinedStoreBundlePurchase> {
public:
    // Failed already when it cannot start. `source` names the screen in analytics.
    static std::shared_ptr<CombinedStoreBundlePurchase> Construct(const std::optional<CombinedStoreBundleOffer>& offer,
                                                                  const std::optional<StoreBundle::Snapshot>& snapshot,
                                                                  std::string_view source);

    // Ends the purchase once its rewards have shown; a prize popup that closes over the store for another reason
    // leaves a purchase that is still waiting for its answers alone.
    void DoneShowingRewards() override;
    void Tick() override;
    void OnPurchaseStateChanged(UICombinedStore& store) override;
    void CloudSaveComplete(EventArgs arguments) override;
    void CloudSaveFailed(EventArgs arguments) override;
    // The store transaction of the purchase has ended.
    void OnAsyncPurchaseCompleted(EPurchaseResult result);

    const std::string& GetOfferId() const { return offerId; }

    // Whether an offer with that price can be bought here at all: one that cannot is not offered.
    static bool CanPayFor(const CombinedStoreBundleOfferData& data);
    // Whether the player can pay for it now: for real money, or with game currency that they already hold, without
    // a top-up.
    static bool PlayerCanPayFor(const CombinedStoreBundleOfferData& data);

    CombinedStoreBundleOffer offer;
    std::optional<StoreBundle::Snapshot> snapshot;
    std::string offerId;
    bool waitForMoreCurrencyPurchase = false;
    bool waitForCurrencySpendConfirmation = false;
    bool waitToShowRewards = false;
    // A store transaction is under way: only its result moves the purchase on.
    bool waitForTransaction = false;

private:
    void Start(std::string_view source);
    void OpenSpendConfirmation();
    void PurchaseConfirmed();
    void PurchaseDailyBundle();
    void BuyStoreBundle();
};

// The end of what a purchase's confirmation confirms (an offer's window, a vault's or a pack's sale for currency), by
// the server's time on the device's calendar: none for an end that is not set. The confirmation closes there, and a
// Confirm that came before buys nothing once it `HasEnded`.
std::optional<DateTime> PurchaseEnd(DateTime end);
bool HasEnded(const std::optional<DateTime>& end);

// What a purchase summary adds when the rewards hold a hero: a bundle recruits none, so the first one named waits in
// the rewards cache, and the note says for how long and how to keep it. Empty when there is no hero.
std::string BundleHeroRewardsCacheNote(const std::vector<std::string>& rewardIds);

// What the purchases ask of the store's view; nothing happens while it has none.
// The prize popup with the summary of the bundle's rewards.
void ShowBundlePurchaseRewards(UICombinedStore& store, const CombinedStoreBundleOfferData& offer);
// The reset effect on the widget of the vault.
void ShowVaultReset(UICombinedStore& store, std::string_view offerId);
// The vault pull, ending with that cover when there is one, and then the comic rewards when the flag says so.
void StartVaultPull(UICombinedStore& store, const SpriteReference& cover, bool showComicRewardFlow);

}  // namespace tsr
