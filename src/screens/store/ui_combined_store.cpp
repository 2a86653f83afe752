/*
 * Runs a three-tab store window from its frame update. Loading marks the tabs as due, and Update
 * then either steps the purchase in progress or rebuilds one due tab. A rebuild compares what the
 * managers offer now with the offers held in this window's maps, sends the view the differences,
 * and stores the new state. Starting a purchase needs an offer that is still held, and the
 * purchase then blocks the routine tab rebuilds until it is finished and dropped. Comic and vault
 * offers are pooled objects held by pointer, while bundle offers are held by value with a snapshot
 * beside them.
 */
#include "screens/store/ui_combined_store.h"

#include <memory>
#include <random>

#include "app/ui/ui_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/records/comic_pack_records.h"
#include "content/records/daily_bundle_definition.h"
#include "content/records/help_popup_types.h"
#include "content/records/store_records.h"
#include "content/records/vault_offer.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "net/game_client.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/store/combined_store.h"
#include "store/combined/combined_store_comic_purchase.h"
#include "store/combined/combined_store_vault_purchase.h"
#include "store/commerce/commerce_manager.h"
#include "store/kelm_commerce.h"
#include "store/store_bundle_manager.h"
#include "store/store_wall.h"
#include "store/store_wall_manager.h"
#include "store/vault_manager.h"

#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_TYPE(UICombinedStore, Window) {}

namespace {

// Offer objects wait here between rebuilds.
std::vector<std::shared_ptr<CombinedStoreComicOffer>>& ComicOfferPool() {
    // Built on first use and shared by every instance of the window, since the Take and Return
    // methods are static.
    static std::vector<std::shared_ptr<CombinedStoreComicOffer>> pool;
    return pool;
}

std::vector<std::shared_ptr<CombinedStoreVaultOffer>>& VaultOfferPool() {
    static std::vector<std::shared_ptr<CombinedStoreVaultOffer>> pool;
    return pool;
}

template <class T>
std::shared_ptr<T> TakeFrom(std::vector<std::shared_ptr<T>>& pool) {
    // The offer returned last is handed out first, and it still carries its former data. A caller
    // must therefore run Setup on it before reading it or showing it, as both rebuilds here do.
    if (pool.empty()) {
        return std::make_shared<T>();
    }
    std::shared_ptr<T> offer = std::move(pool.back());
    pool.pop_back();
    return offer;
}

// Empties the id that StartPurchaseBundleOffer records on the player. It runs when a purchase
// ends, when the window is released, and before a comic or vault purchase starts, so that an
// earlier bundle's id is not taken for the current one. Without a player there is nothing to
// clear.
void ClearCurrentActivePurchase() {
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->SetCurrentActivePurchase("");
    }
}

// Index into tabsToRefresh and tabRefreshTimes, which have three entries. COUNT gives 3, one past
// the end, so callers must rule it out first.
size_t TabIndex(CombinedStoreTab tab) {
    return static_cast<size_t>(tab);
}

}  // namespace

std::shared_ptr<CombinedStoreComicOffer> UICombinedStore::TakeComicOffer() {
    return TakeFrom(ComicOfferPool());
}

// The caller gives the offer up: a later Take may hand out the same object and overwrite it. A
// null pointer is dropped here, because TakeFrom would otherwise pass it on to code that calls
// Setup on it at once.
void UICombinedStore::ReturnComicOffer(std::shared_ptr<CombinedStoreComicOffer> offer) {
    if (offer) {
        ComicOfferPool().push_back(std::move(offer));
    }
}

std::shared_ptr<CombinedStoreVaultOffer> UICombinedStore::TakeVaultOffer() {
    return TakeFrom(VaultOfferPool());
}

void UICombinedStore::ReturnVaultOffer(std::shared_ptr<CombinedStoreVaultOffer> offer) {
    if (offer) {
        VaultOfferPool().push_back(std::move(offer));
    }
}

void UICombinedStore::OnLoad() {
    Window::OnLoad();
    // ReturnComicOffer gets a copy of the pointer, so the objects outlive the clearing of the map
    // just below.
    for (const auto& [id, offer] : _comicOffers) {
        ReturnComicOffer(offer);
    }
    // With the maps empty, the first rebuild finds nothing held and sends each offer to the view
    // as an addition rather than a refresh.
    _comicOffers.Clear();
    _bundleOffers.Clear();
    _bundleSnapshots.Clear();
    _vaultOffers.Clear();
    tabsToRefresh.fill(true);
    // Starts the time limit that Update puts on waiting for bundle prices.
    openedAt = engine::Clock::RealTime();
}

// Returns the purchase fields to their idle values: no purchase, tab COUNT, state Failed. No tab
// is left due; the next OnLoad marks them again.
void UICombinedStore::OnReleasedToPool() {
    Window::OnReleasedToPool();
    activePurchase.reset();
    refreshedOnGrant.reset();
    activePurchaseTab = Tab::COUNT;
    activePurchaseState = CombinedStorePurchaseState::Failed;
    ClearCurrentActivePurchase();
    tabsToRefresh.fill(false);
}

// Does one thing per call: a purchase step, or one tab rebuild, or the check for tabs that have
// grown old. After a load the three tabs thus take at least three calls, which spreads the work
// over frames.
void UICombinedStore::Update() {
    if (activePurchase) {
        UpdatePurchase();
        return;
    }
    // The bundles' real-money prices are on their way when the store opens right after a start: the tab waits for them
    // the few frames they take, so that it shows its bundles whole from the first, and no card moves in afterwards.
    const CommerceManager* commerce = CommerceManager::Inst().Get();
    // The wait ends when the first products arrive or after three seconds, whichever comes first.
    // Opened at 100.0, the tab still waits at 102.9 and is due at 103.0 even without prices.
    // Without a commerce manager there is no wait.
    const bool bundlesWait =
        commerce && commerce->AwaitsFirstProducts() && engine::Clock::RealTime() - openedAt < kSecondsToWaitForPrices;
    // A waiting Bundles tab keeps its flag, so it is rebuilt on a later call while the other tabs
    // go ahead.
    const auto due = [&](size_t index) {
        return tabsToRefresh[index] && !(bundlesWait && static_cast<Tab>(index) == Tab::Bundles);
    };
    Tab tab = tabToRefreshFirst;
    // The test for COUNT must stay first, since due would index past the array with it. If the
    // preferred tab is not due, the lowest due index is taken: with Vaults preferred and three
    // tabs due, the order is Vaults, Comics, Bundles.
    if (tab == Tab::COUNT || !due(TabIndex(tab))) {
        tab = Tab::COUNT;
        for (size_t i = 0; i < tabsToRefresh.size(); ++i) {
            if (due(i)) {
                tab = static_cast<Tab>(i);
                break;
            }
        }
    }
    if (tab != Tab::COUNT) {
        switch (tab) {
            case Tab::Comics: RefreshComicOffers(); break;
            case Tab::Bundles: RefreshBundleOffers(); break;
            default: RefreshVaultOffers(); break;
        }
        // The flag and the time are set whether or not the rebuild changed anything. A rebuild
        // that returned early for want of its manager counts as done too, and is tried again once
        // the tab has aged past the limit.
        tabsToRefresh[TabIndex(tab)] = false;
        tabRefreshTimes[TabIndex(tab)] = GameClient::GetCurrentServerTime();
        return;
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    for (size_t i = 0; i < tabsToRefresh.size(); ++i) {
        // The limit itself does not count as old: with 5, a tab rebuilt 5.0 seconds ago is left
        // alone and one of 5.1 seconds is marked. The rebuild follows on a later call.
        if ((now - tabRefreshTimes[i]).TotalSeconds() > maxSecondsWithoutRefresh) {
            tabsToRefresh[i] = true;
        }
    }
}

// Advances the purchase, reports a change of its state once, and clears up after it has completed.
// While another window has the focus for purchases the whole step is skipped, so the purchase
// stands still and resumes later.
void UICombinedStore::UpdatePurchase() {
    if (!UIManager::IsWindowActiveForPurchases(this)) {
        return;
    }
    // The purchase may be dropped by what it calls, so hold it through its step.
    const std::shared_ptr<CombinedStorePurchase> purchase = activePurchase;
    if (!purchase->HasCompleted()) {
        purchase->Tick();
    }
    // A bundle whose payment has been granted, its save still awaited, is bought already: the bundles are gathered
    // again at once, so that a once-only one leaves the store rather than stay on sale for a tap that cannot take it.
    if (const auto* bundle = dynamic_cast<const CombinedStoreBundlePurchase*>(purchase.get());
        bundle && bundle->waitForTransaction && refreshedOnGrant != purchase &&
        _bundleOffers.Find(bundle->GetOfferId())) {
        const KelmCommerce* commerce = KelmCommerce::Inst();
        // refreshedOnGrant limits this to one gathering per purchase; without it the bundles would
        // be gathered on each frame that the state stays PreFinalize.
        if (commerce && commerce->GetPurchaseState() == EPurchaseState::PreFinalize) {
            refreshedOnGrant = purchase;
            RefreshBundleOffers();
        }
    }
    const CombinedStorePurchaseState state = purchase->GetPurchaseState();
    // activePurchaseState holds the last state reported, so a state that lasts many frames reaches
    // the purchase's handler once.
    if (state != activePurchaseState) {
        purchase->OnPurchaseStateChanged(*this);
        activePurchaseState = state;
        if (state == CombinedStorePurchaseState::Succeeded && activePurchaseTab != Tab::COUNT) {
            // Update serves a purchase before the tabs, so this rebuild waits until the purchase
            // has been dropped.
            tabsToRefresh[TabIndex(activePurchaseTab)] = true;
        }
    }
    // A completed purchase is kept until the running transitions are over. The last test covers
    // calls above that dropped or replaced the purchase: the clearing below must not then hit
    // whatever stands in its place.
    if (!purchase->HasCompleted() || UIManager::HasPendingTransitions() || activePurchase != purchase) {
        return;
    }
    if (const auto* comic = dynamic_cast<const CombinedStoreComicPurchase*>(purchase.get())) {
        if (GameStateData* gameState = GameStateData::GetInstance()) {
            // The summary is built from the comic purchase while it is still held, and is in the
            // game state before the transition below is triggered.
            gameState->activePendingRewardSummary =
                std::make_shared<PlayerReward>(std::string(comic->GetOfferNameLocToken()), comic->GetRewardIds(),
                                               std::vector<int>{}, std::vector<int>{});
        }
    }
    ClearCurrentActivePurchase();
    activePurchase.reset();
    refreshedOnGrant.reset();
    activePurchaseTab = Tab::COUNT;
    activePurchaseState = CombinedStorePurchaseState::Failed;
    bool shownSupport = false;
    ComicPackManager* packs = ComicPackManager::GetInstance();
    // The transition needs both answers: the manager reports a comic to show, and shownSupport is
    // still false after the call.
    if (packs && packs->TryShowNextAwardedComic("", "", true, shownSupport) && !shownSupport) {
        UIManager::TriggerTransition("ShowAwardedComics");
    }
}

// The stale list begins with the ids held now and loses those still on offer; what remains is
// removed at the end. Holding A, B and C while the manager lists B and D, this adds D, compares B
// and removes A and C.
void UICombinedStore::RefreshComicOffers() {
    ComicPackManager* manager = ComicPackManager::GetInstance();
    if (!manager) {
        return;
    }
    std::vector<std::string> stale;
    for (const auto& [id, offer] : _comicOffers) {
        stale.push_back(id);
    }
    manager->RefreshTimedOffers();
    manager->RefreshAllAvailableOffers();
    bool changed = false;
    // Setting up an offer reads the manager, so walk a copy of its list.
    for (const ComicOfferInfo& info : std::vector(manager->GetAvailableOffers())) {
        const ComicPackOffer* definition = ComicPackManager::GetComicPackOffer(info.comicOfferID);
        if (!definition) {
            // An id without a definition stays in the stale list, so an offer held under it leaves
            // the tab.
            continue;
        }
        std::shared_ptr<CombinedStoreComicOffer> offer = TakeComicOffer();
        offer->Setup(info, *definition);
        std::shared_ptr<CombinedStoreComicOffer>* held = _comicOffers.Find(info.comicOfferID);
        if (!held) {
            // The view is given its own copy of the pointer first, because the next line moves the
            // offer into the map.
            View().AddComicOffer(CombinedStoreComicOfferView{offer});
            _comicOffers.Add(info.comicOfferID, std::move(offer));
            changed = true;
            continue;
        }
        std::erase(stale, info.comicOfferID);
        if ((*held)->NeedsRefresh(*offer)) {
            View().RefreshComicOffer(CombinedStoreComicOfferView{offer});
            // The view already has the new offer at this point, so the one it replaces can go back
            // to the pool.
            ReturnComicOffer(std::exchange(*held, std::move(offer)));
            changed = true;
        } else {
            // Nothing differs, so the held object stays and the fresh one, built just for the
            // comparison, is returned.
            ReturnComicOffer(std::move(offer));
        }
    }
    for (const std::string& id : stale) {
        View().RemoveComicOffer(id);
        if (std::shared_ptr<CombinedStoreComicOffer>* held = _comicOffers.Find(id)) {
            // The pointer is copied out before Remove destroys the map's entry.
            ReturnComicOffer(*held);
        }
        _comicOffers.Remove(id);
        changed = true;
    }
    // An unchanged rebuild causes neither a view update nor a tutorial event, though it recurs
    // every few seconds.
    if (changed) {
        View().ComicOffersRefreshed();
        if (OldFTUEManager* tutorial = OldFTUEManager::GetInstance()) {
            tutorial->OnScreenEvent(FTUEEventType::CombinedStoreOpened);
        }
    }
}

void UICombinedStore::RefreshBundleOffers() {
    std::vector<std::optional<CombinedStoreBundleOffer>> offers;
    OrderedMap<std::string, std::optional<StoreBundle::Snapshot>> snapshots;
    // The count is the largest int, so in practice the tab has no limit.
    GatherBundleOfferData(ksStoreFrontCombinedStore, offers, snapshots, 2147483647);
    std::vector<std::string> stale;
    for (const auto& [id, offer] : _bundleOffers) {
        stale.push_back(id);
    }
    bool changed = false;
    for (const std::optional<CombinedStoreBundleOffer>& offer : offers) {
        if (!offer || !offer->offerData) {
            continue;
        }
        const std::string id = offer->offerData->offerId;
        std::erase(stale, id);
        std::optional<StoreBundle::Snapshot> snapshot;
        // The gathering fills this map from the store walls alone. A daily bundle has no entry of
        // its own there, so its snapshot stays empty.
        if (const std::optional<StoreBundle::Snapshot>* found = snapshots.Find(id)) {
            snapshot = *found;
        }
        if (const CombinedStoreBundleOffer* held = _bundleOffers.Find(id)) {
            const std::optional<StoreBundle::Snapshot>* heldSnapshot = _bundleSnapshots.Find(id);
            // The bundle is renewed if its data differ or if the snapshot it was built from asks
            // for it. The map entry may be missing or may hold an empty optional, hence the two
            // tests before the call.
            if (held->NeedsRefresh(*offer) || (heldSnapshot && *heldSnapshot && (*heldSnapshot)->NeedsRefresh())) {
                View().RefreshBundleOffer(CombinedStoreBundleOfferView{*offer});
                _bundleOffers.Set(id, *offer);
                _bundleSnapshots.Set(id, snapshot);
                changed = true;
            }
            continue;
        }
        _bundleSnapshots.Remove(id);
        View().AddBundleOffer(CombinedStoreBundleOfferView{*offer});
        _bundleOffers.Set(id, *offer);
        _bundleSnapshots.Set(id, snapshot);
        // Reported when the bundle joins the tab, not when it is refreshed in place, and only for
        // a bundle that came with a snapshot.
        if (snapshot) {
            if (PlayerData* player = CurrentPlayerOrNull()) {
                player->ReportStoreBundleShown(id);
            }
        }
        changed = true;
    }
    for (const std::string& id : stale) {
        View().RemoveBundleOffer(id);
        _bundleOffers.Remove(id);
        _bundleSnapshots.Remove(id);
        changed = true;
    }
    if (changed) {
        View().BundleOffersRefreshed();
    }
}

// Follows the same scheme as the comic rebuild, with one step more: a vault also needs its
// contents, which are saved with the player. Without a player nothing is read or changed.
void UICombinedStore::RefreshVaultOffers() {
    VaultManager* manager = VaultManager::GetInstance();
    PlayerData* player = CurrentPlayerOrNull();
    if (!manager || !player) {
        return;
    }
    std::vector<std::string> stale;
    for (const auto& [id, offer] : _vaultOffers) {
        stale.push_back(id);
    }
    manager->RefreshAvailableOffers();
    bool changed = false;
    for (const VaultOfferInfo& info : std::vector(manager->GetAvailableOffers())) {
        const VaultOffer* definition = manager->FindOffer(info.offerID);
        if (!definition) {
            continue;
        }
        VaultInstance instance;
        const bool saved = player->GetVaultInstance(info.offerID, instance);
        // Saved contents are reused while the offer runs, so that a rebuild does not fill a vault
        // anew. They are filled again if none are saved, if the saved list has no comics, or if
        // the offer has expired.
        if (!saved || instance.comics.empty() || info.expired) {
            instance = {};
            if (!manager->FillVaultInstance(info.offerID, definition, instance)) {
                // The id is still in the stale list here, so a vault that can't be filled also
                // leaves the tab if it was held.
                continue;
            }
            if (!info.expired) {
                player->SetVaultInstance(instance);
                // Newly filled contents are written at once, for the next rebuild to find. An
                // expired offer's contents are not stored; its old record is erased, and the game
                // is saved only if there was one, so later rebuilds do not save again for it.
                player->SaveToSaveGame();
            } else if (player->EraseVaultInstance(info.offerID)) {
                player->SaveToSaveGame();
            }
        }
        std::shared_ptr<CombinedStoreVaultOffer> offer = TakeVaultOffer();
        offer->Setup(info, *definition, instance);
        std::shared_ptr<CombinedStoreVaultOffer>* held = _vaultOffers.Find(info.offerID);
        if (!held) {
            View().AddVaultOffer(CombinedStoreVaultOfferView{offer});
            _vaultOffers.Add(info.offerID, std::move(offer));
            changed = true;
            continue;
        }
        std::erase(stale, info.offerID);
        if ((*held)->NeedsRefresh(*offer)) {
            View().RefreshVaultOffer(CombinedStoreVaultOfferView{offer});
            ReturnVaultOffer(std::exchange(*held, std::move(offer)));
            changed = true;
        } else {
            ReturnVaultOffer(std::move(offer));
        }
    }
    for (const std::string& id : stale) {
        View().RemoveVaultOffer(id);
        _vaultOffers.Remove(id);
        changed = true;
    }
    if (changed) {
        View().VaultOffersRefreshed();
    }
}

// The request is dropped without a message if the window can't take purchases, if one is already
// running, or if the offer has left the tab since the tap.
void UICombinedStore::StartPurchaseComicOffer(std::string_view offerId, int packIndex, int tokensToUse) {
    const std::shared_ptr<CombinedStoreComicOffer>* held = _comicOffers.Find(offerId);
    if (!UIManager::IsWindowActiveForPurchases(this) || activePurchase || !held) {
        return;
    }
    ClearCurrentActivePurchase();
    // The purchase gets a bare pointer to the held offer. While it is active Update does not
    // rebuild the comic tab, so a rebuild does not hand that object back to the pool under it.
    activePurchase = std::make_shared<CombinedStoreComicPurchase>(this, held->get(), packIndex, tokensToUse);
    activePurchaseTab = Tab::Comics;
    // Starting from the purchase's own state, UpdatePurchase reports only changes that come after
    // this.
    activePurchaseState = activePurchase->GetPurchaseState();
}

// Takes the same three refusals and the same bare pointer as a comic purchase; the vault tab is
// likewise not rebuilt while it runs.
void UICombinedStore::StartPurchaseVaultOffer(std::string_view offerId, int packIndex) {
    const std::shared_ptr<CombinedStoreVaultOffer>* held = _vaultOffers.Find(offerId);
    if (!UIManager::IsWindowActiveForPurchases(this) || activePurchase || !held) {
        return;
    }
    ClearCurrentActivePurchase();
    activePurchase = std::make_shared<CombinedStoreVaultPurchase>(held->get(), packIndex);
    activePurchaseTab = Tab::Vaults;
    activePurchaseState = activePurchase->GetPurchaseState();
}

void UICombinedStore::StartPurchaseBundleOffer(std::string_view offerId) {
    const CombinedStoreBundleOffer* held = _bundleOffers.Find(offerId);
    if (!IsTop() || UIManager::HasPendingTransitions() || activePurchase || !held) {
        return;
    }
    // An offer without data gives an empty id. A mismatch is logged and the purchase goes on with
    // the held bundle.
    const std::string heldId = held->offerData ? held->offerData->offerId : std::string();
    if (heldId != offerId) {
        Log::Error(
            "[BundleErrorException] A different bundle has been returned from _bundleOffers than was clicked on. "
            "ClickedID: {}, Returned offer: {}",
            offerId, heldId);
    }
    // The id tells the real-money flow which bundle the store shows. A bundle priced in game currency never reaches
    // that flow, while the top-up that it may open does, for a pack of its own that is no mismatch.
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->SetCurrentActivePurchase(held->offerData && held->offerData->hasRealMoneyPrice ? heldId : "");
    }
    std::optional<StoreBundle::Snapshot> snapshot;
    if (const std::optional<StoreBundle::Snapshot>* found = _bundleSnapshots.Find(offerId)) {
        snapshot = *found;
    }
    activePurchase = CombinedStoreBundlePurchase::Construct(*held, snapshot, "daily_bundle");
    activePurchaseTab = Tab::Bundles;
    // Construct may return null. The state is then Failed, activePurchase is empty, and Update
    // carries on with the tabs.
    activePurchaseState = activePurchase ? activePurchase->GetPurchaseState() : CombinedStorePurchaseState::Failed;
}

// Called by the reward animation once its list is used up; without a purchase in progress the call
// has no effect.
void UICombinedStore::DoneShowingRewards() {
    if (activePurchase) {
        activePurchase->DoneShowingRewards();
    }
}

// Asks the managers, not the offers held by an open window, so it works without one. The checks
// run one after another and a later match replaces an earlier one: an id known as both a comic
// pack and a vault gives Vaults. The tab is written even on failure, as COUNT.
bool UICombinedStore::GetTabForOfferId(std::string_view offerId, Tab& tab) {
    tab = Tab::COUNT;
    if (ComicPackManager::GetComicPackOffer(offerId)) {
        tab = Tab::Comics;
    }
    if (const StoreBundleManager* bundles = StoreBundleManager::Inst(); bundles && bundles->GetStoreBundle(offerId)) {
        tab = Tab::Bundles;
    }
    if (const VaultManager* vaults = VaultManager::GetInstance(); vaults && vaults->FindOffer(offerId)) {
        tab = Tab::Vaults;
    }
    return tab != Tab::COUNT;
}

#if TSR_DEVELOPER
void UICombinedStore::AddExpiredOffer() {
    VaultManager* vaults = VaultManager::GetInstance();
    PlayerData* player = CurrentPlayerOrNull();
    if (!vaults || !player || vaults->GetOfferVisibilityInfos().empty()) {
        return;
    }
    // The change is made on a copy of the list, which SetOfferVisibility then puts back.
    std::vector<ComicPackOfferVisibilityInfo> windows = vaults->GetOfferVisibilityInfos();
    static std::mt19937 chance{std::random_device{}()};
    ComicPackOfferVisibilityInfo& window =
        windows[std::uniform_int_distribution<size_t>(0, windows.size() - 1)(chance)];
    window.endTime = window.startTime - TimeSpan::FromDays(1);
    vaults->SetOfferVisibility(windows);
    if (const VaultOffer* offer = vaults->FindOffer(window.offerID); offer && !offer->prices.empty()) {
        player->AddComicPackToken(offer->prices.front().identifier.ToString(), 100);
    }
}
#endif

void UICombinedStore::GatherBundleOfferData(std::string_view storefront,
                                            std::vector<std::optional<CombinedStoreBundleOffer>>& offers,
                                            OrderedMap<std::string, std::optional<StoreBundle::Snapshot>>& snapshots,
                                            int maxCount, std::vector<CombinedStoreBundleOffer>* awaitingPrice) {
    // Counts what the caller had in the list before the call as well, since the method appends.
    const auto full = [&] { return static_cast<int64_t>(offers.size()) >= maxCount; };
    // Daily bundles belong to this one storefront and come before the wall bundles, so they use up
    // the count first: with a limit of 4 and three daily bundles, one wall bundle still fits. If
    // they fill it, the walls are not asked at all and awaitingPrice receives nothing.
    if (storefront == ksStoreFrontCombinedStore) {
        std::vector<DailyBundleSnapshot> dailySnapshots;
        DailyBundleManager::GenerateSnapshots(dailySnapshots);
        const DailyBundleConfig* config = DailyBundleConfig::Inst();
        for (const DailyBundleSnapshot& snapshot : dailySnapshots) {
            std::shared_ptr<DailyBundleDefinition> definition;
            if (!snapshot.IsValid() || !config ||
                !config->GetDailyBundleDefinitionConfigData(snapshot.bundleId, definition) || !definition) {
                continue;
            }
            CombinedStoreBundleOffer offer(snapshot, *definition);
            if (!CombinedStoreBundlePurchase::CanPayFor(*offer.offerData)) {
                continue;
            }
            offers.emplace_back(std::move(offer));
            if (full()) {
                return;
            }
        }
    }
    StoreWallManager* walls = StoreWallManager::Inst();
    if (!walls) {
        return;
    }
    // Builds the offer for a wall bundle, priced or not, with the look its wall item names. A
    // bundle without a wall, or whose look is of another kind, is built with a null display
    // config.
    const auto offerOf = [&](const StoreBundle::Snapshot& snapshot) {
        std::string displayConfigId;
        if (!snapshot.GetWallId().IsEmpty()) {
            if (const StoreWallItem* item = walls->GetWallItem(snapshot.GetWallId().ToString(), snapshot.GetID())) {
                displayConfigId = item->GetDisplayConfigId();
            }
        }
        const StoreWallItemDisplayConfigCombinedStoreWidget* displayConfig = nullptr;
        if (!displayConfigId.empty()) {
            displayConfig = dynamic_cast<const StoreWallItemDisplayConfigCombinedStoreWidget*>(
                snapshot.GetDisplayConfig(displayConfigId));
        }
        CombinedStoreBundleOffer offer(snapshot, displayConfig);
        // The count that the wall's own look of the offer gives. Its content sells it once in each window of its
        // timer, so none is left once it is bought.
        if (const auto* single = dynamic_cast<const StoreWallItemDisplayConfigSingleComicWidget*>(
                displayConfigId.empty() ? nullptr : snapshot.GetDisplayConfig(displayConfigId));
            single && single->remainingNum > 0) {
            // With remainingNum 3 the offer says 3 until it is bought and 0 afterwards. A
            // remainingNum of zero or less leaves the offer's own value as it is.
            offer.offerData->remaining = offer.offerData->purchased ? 0 : single->remainingNum;
        }
        return offer;
    };
    std::vector<StoreBundle::Snapshot> bundleSnapshots;
    std::vector<StoreBundle::Snapshot> unpriced;
    // The list of unpriced bundles is requested only if the caller wants it. Those go straight to
    // awaitingPrice, outside the count and without the payment check below.
    walls->GatherSnapshotsForStorefront(storefront, bundleSnapshots, awaitingPrice ? &unpriced : nullptr);
    if (awaitingPrice) {
        for (const StoreBundle::Snapshot& snapshot : unpriced) {
            awaitingPrice->push_back(offerOf(snapshot));
        }
    }
    for (const StoreBundle::Snapshot& snapshot : bundleSnapshots) {
        CombinedStoreBundleOffer offer = offerOf(snapshot);
        // An offer shown with a price is one that can be bought at that price.
        if (!CombinedStoreBundlePurchase::CanPayFor(*offer.offerData)) {
            continue;
        }
        offers.emplace_back(std::move(offer));
        // An id already present keeps its first snapshot.
        snapshots.Add(snapshot.GetID(), snapshot);
        if (full()) {
            return;
        }
    }
}

}  // namespace tsr
