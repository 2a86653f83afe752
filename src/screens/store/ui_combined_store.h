#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "engine/base/build.h"
#include "engine/base/ordered_map.h"
#include "engine/time/date_time.h"
#include "store/combined/combined_store_offers.h"
#include "store/combined/combined_store_purchase.h"
#include "store/store_bundle.h"

namespace tsr {

class CombinedStore;

// The combined store's tabs; `COUNT` also stands for none.
enum class CombinedStoreTab { Comics = 0, Bundles = 1, Vaults = 2, COUNT = 3 };

// The store that sells comic packs, bundles and vaults on three tabs: the logic that keeps each tab's offers, rebuilds
// them from the store when a tab is due, hands every change to the view and drives the purchase in progress.
class UICombinedStore : public GenericWindow<CombinedStore, UICombinedStore> {
public:
    using Tab = CombinedStoreTab;

    static constexpr const char* ksStoreFrontCombinedStore = "CombinedStore";

    void OnLoad() override;
    void OnReleasedToPool() override;
    // Once a frame; the view runs it first.
    void Update() override;

    // The offer widgets ask for their purchase.
    void StartPurchaseComicOffer(std::string_view offerId, int packIndex, int tokensToUse);
    void StartPurchaseBundleOffer(std::string_view offerId);
    void StartPurchaseVaultOffer(std::string_view offerId, int packIndex);
    // The rewards of the purchase in progress have been shown.
    void DoneShowingRewards();

    // The bundles that the storefront offers now, up to the count, with their snapshots by offer id. Appends. Those
    // left out only because the store has not given their real-money price yet go to awaitingPrice, when given.
    static void GatherBundleOfferData(std::string_view storefront,
                                      std::vector<std::optional<CombinedStoreBundleOffer>>& offers,
                                      OrderedMap<std::string, std::optional<StoreBundle::Snapshot>>& snapshots,
                                      int maxCount, std::vector<CombinedStoreBundleOffer>* awaitingPrice = nullptr);
    // The tab that lists the offer, if any.
    static bool GetTabForOfferId(std::string_view offerId, Tab& tab);

    void LoadComicOffersFirst() { tabToRefreshFirst = Tab::Comics; }
    void LoadBundleOffersFirst() { tabToRefreshFirst = Tab::Bundles; }
    void LoadVaultOffersFirst() { tabToRefreshFirst = Tab::Vaults; }
    void SetMaxSecondsWithoutRefresh(float seconds) { maxSecondsWithoutRefresh = seconds; }

#if TSR_DEVELOPER
    // A developer aid: ends a random vault offer a day before it started and gives tokens for its first price.
    static void AddExpiredOffer();
#endif

    const CombinedStorePurchase* ActivePurchase() const { return activePurchase.get(); }
    Tab ActivePurchaseTab() const { return activePurchaseTab; }
    bool TabIsDue(Tab tab) const { return tabsToRefresh[static_cast<size_t>(tab)]; }
    DateTime TabRefreshTime(Tab tab) const { return tabRefreshTimes[static_cast<size_t>(tab)]; }

protected:
    float maxSecondsWithoutRefresh = 5;
    Tab tabToRefreshFirst = Tab::Comics;
    std::shared_ptr<CombinedStorePurchase> activePurchase;
    OrderedMap<std::string, std::shared_ptr<CombinedStoreComicOffer>> _comicOffers;
    OrderedMap<std::string, CombinedStoreBundleOffer> _bundleOffers;
    OrderedMap<std::string, std::optional<StoreBundle::Snapshot>> _bundleSnapshots;
    OrderedMap<std::string, std::shared_ptr<CombinedStoreVaultOffer>> _vaultOffers;
    Tab activePurchaseTab = Tab::COUNT;
    CombinedStorePurchaseState activePurchaseState = CombinedStorePurchaseState::Failed;
    // The purchase whose grant has had the bundles gathered again.
    std::shared_ptr<CombinedStorePurchase> refreshedOnGrant;
    std::array<bool, 3> tabsToRefresh{false, false, false};
    std::array<DateTime, 3> tabRefreshTimes{};
    // When this opening began, in seconds of real time: the bundles wait for the store's prices only so long.
    float openedAt = 0;
    static constexpr float kSecondsToWaitForPrices = 3;

private:
    TSR_REFLECTED(UICombinedStore);

    void RefreshComicOffers();
    void RefreshBundleOffers();
    void RefreshVaultOffers();
    void UpdatePurchase();

    // Offer objects are reused from one rebuild to the next.
    static std::shared_ptr<CombinedStoreComicOffer> TakeComicOffer();
    static void ReturnComicOffer(std::shared_ptr<CombinedStoreComicOffer> offer);
    static std::shared_ptr<CombinedStoreVaultOffer> TakeVaultOffer();
    static void ReturnVaultOffer(std::shared_ptr<CombinedStoreVaultOffer> offer);
};

}  // namespace tsr
