/*
 * Decides what a store wall shows and carries a click on one of its items through to a purchase. A
 * wall gathers its visible items, filters and sorts them, and keeps the result in cachedItems,
 * against which later updates are compared. When an item is put on display it takes a snapshot of
 * its bundle, and redrawing, refresh checks and buying all work from that snapshot. A purchase
 * runs through popups, whose callbacks send the outcome to the window that was clicked. Items
 * therefore have to be displayed before they can be updated or bought.
 */
#include "store/store_wall.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/player_purchase_data.h"
#include "content/records/purchase_result.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "store/commerce/commerce_manager.h"
#include "store/store_bundle_manager.h"
#include "store/transaction_result_callback.h"

namespace tsr {

TSR_ENUM(StoreWallItemFilter, None, Special_CurrencyJustInTime_Need, OnlyFirst);

TSR_TYPE(StoreWallItem) {
    type.Polymorphic();
    TSR_FIELD(type).Key("Type");
    TSR_FIELD(displayConfigId).Key("DisplayConfigId");
    TSR_FIELD(locationIndex).Key("LocationIndex");
    TSR_FIELD(conditions).Key("WallSpecificConditions");
}

TSR_TYPE(StoreWallItemNoBehaviour, StoreWallItem) {
    type.Alias("StoreWallItemNoBehaviour");
}

TSR_TYPE(StoreWallItemPurchase, StoreWallItem) {
    type.Alias("StoreWallItemPurchase");
    TSR_FIELD(confirmationPopupTitle).Key("ConfirmationPopupTitle");
    TSR_FIELD(confirmationPopupSubtitle).Key("ConfirmationPopupSubtitle");
}

// Wall items are stored with their wall under "Items", keyed by the bundle they show.
TSR_TYPE(StoreWall) {
    // The bundle's id is stored as the key of the item, not inside it. Once the wall is read, it
    // is handed to the item, which passes it on to its conditions.
    type.AfterRead([](StoreWall& wall) {
        for (const auto& [bundleId, item] : wall.items) {
            if (item) {
                item->SetStoreBundleId(bundleId);
            }
        }
    });
    TSR_FIELD(items).Key("Items");
    TSR_FIELD(displayConfig).Key("DisplayConfig");
    TSR_FIELD(itemFilter).Key("ItemFilter");
    TSR_FIELD(requireLocationIndices).Key("RequireLocationIndices");
    TSR_FIELD(requireUniqueLocationIndices).Key("RequireUniqueLocationIndices");
    TSR_FIELD(requireWallItemDisplayConfigs).Key("RequireWallItemDisplayConfigs");
}

namespace {

// Null when there is no manager, so that callers test for the bundle alone.
std::shared_ptr<StoreBundle> BundleOf(std::string_view id) {
    const StoreBundleManager* manager = StoreBundleManager::Inst();
    return manager ? manager->GetStoreBundle(id) : nullptr;
}

}  // namespace

// --- Items ---

bool StoreWallItem::PolymorphicCopyFrom(const StoreWallItem& other) {
    // Items of different types leave the target untouched. The bundle snapshot is not copied, as
    // it belongs to the item on display.
    if (type != other.type) {
        return false;
    }
    type = other.type;
    storeBundleId = other.storeBundleId;
    displayConfigId = other.displayConfigId;
    locationIndex = other.locationIndex;
    // Copies the pointers: both items then share the same condition objects, and a new bundle id
    // set through one reaches the conditions of the other.
    conditions = other.conditions;
    return true;
}

void StoreWallItem::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    // An item that has not been displayed has no snapshot and adds no assets.
    if (currentBundleSnapshot) {
        currentBundleSnapshot->GetContent(outList, overrideLabel);
    }
}

void StoreWallItem::SetStoreBundleId(HString id) {
    storeBundleId = id;
    // The conditions keep the bundle's id themselves, so it has to be changed here along with the
    // item's.
    for (const std::shared_ptr<StoreBundleCondition>& condition : conditions) {
        if (condition) {
            condition->SetStoreBundleID(id);
        }
    }
}

bool StoreWallItem::MeetsWallSpecificDisplayConditions() const {
    // A forced visibility settles the answer before the conditions are asked, in either direction.
    switch (StoreBundle::GetForcedVisibility(GetStoreBundleId())) {
        case Ternary::TernaryFalse: return false;
        case Ternary::TernaryTrue: return true;
        default: break;
    }
    // A null condition counts as met, and an item without conditions may be displayed.
    return std::ranges::all_of(conditions, [](const std::shared_ptr<StoreBundleCondition>& condition) {
        return !condition || condition->EvaluateCanDisplay();
    });
}

StoreBundleCanPurchaseResult StoreWallItem::EvaluateWallSpecificPurchaseConditions() const {
    // Being forced hidden blocks the purchase, but being forced visible does not lift the
    // conditions below.
    if (StoreBundle::GetForcedVisibility(GetStoreBundleId()) == Ternary::TernaryFalse) {
        return StoreBundleCanPurchaseResult::CannotPurchase_Hidden;
    }
    for (const std::shared_ptr<StoreBundleCondition>& condition : conditions) {
        const StoreBundleCanPurchaseResult answer =
            condition ? condition->EvaluateCanPurchase() : StoreBundleCanPurchaseResult::CanPurchase;
        // The first refusal is returned, so the order of the conditions decides which reason is
        // given when several refuse.
        if (answer != StoreBundleCanPurchaseResult::CanPurchase) {
            return answer;
        }
    }
    return StoreBundleCanPurchaseResult::CanPurchase;
}

bool StoreWallItem::IsVisible(const StoreBundleVisibilityContext& context) const {
    const StoreBundleManager* manager = StoreBundleManager::Inst();
    // The wall's own conditions and the bundle's visibility must both hold. Even an item forced
    // visible here is still put to the manager.
    return MeetsWallSpecificDisplayConditions() && manager &&
           manager->IsStoreBundleVisible(GetStoreBundleId(), context);
}

bool StoreWallItem::IsOverride() const {
    const std::shared_ptr<StoreBundle> bundle = BundleOf(GetStoreBundleId());
    return bundle && !bundle->GetStoreBundleIdToOverride().empty();
}

void StoreWallItem::SnapshotBundle(std::shared_ptr<StoreBundle> bundle, std::string_view storefrontId,
                                   std::string_view wallId) {
    currentBundleSnapshot.reset();
    currentBundleSnapshot.emplace(std::move(bundle), storefrontId, wallId);
}

bool StoreWallItem::NeedsHardRefresh() const {
    // An item without a snapshot counts as outdated, so that its wall is built again.
    return !currentBundleSnapshot || currentBundleSnapshot->NeedsRefresh();
}

void StoreWallItem::InitNewWallItemInDisplay(const StoreWallCallbacks& callbacks, std::string_view wallId,
                                             std::string_view storefrontId, bool fresh) {
    const std::shared_ptr<StoreBundle> bundle = BundleOf(GetStoreBundleId());
    const StoreWallItemDisplayConfig* config = bundle ? bundle->GetDisplayConfig(GetDisplayConfigId()) : nullptr;
    // Leaves before the snapshot and the report, so that a bundle without a display config is not
    // counted as shown.
    if (!config) {
        return;
    }
    // Has to come before the item is added to the UI, which dereferences the snapshot.
    SnapshotBundle(bundle, storefrontId, wallId);
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->ReportStoreBundleShown(GetStoreBundleId());
    }
    config->AddNewWallItemToUI(callbacks, wallId, *currentBundleSnapshot, fresh);
}

void StoreWallItem::UpdateWallItemInDisplay(const StoreWallCallbacks& callbacks, std::string_view wallId) const {
    if (!currentBundleSnapshot || !currentBundleSnapshot->GetStoreBundle()) {
        return;
    }
    // The config is taken from the snapshot and not looked up anew as on first display, so the
    // update fits the bundle that is on screen.
    const StoreWallItemDisplayConfig* config = currentBundleSnapshot->GetDisplayConfig(GetDisplayConfigId());
    if (config) {
        config->UpdateWallItemContentsUI(callbacks, wallId, *currentBundleSnapshot);
    }
}

// Wall "w1" and bundle "b2" give "w1_b2", which tells apart the same bundle shown on two walls.
std::string StoreWallItem::CombinedID(std::string_view wallId, std::string_view bundleId) {
    return std::string(wallId) + "_" + std::string(bundleId);
}

// --- The wall ---

void StoreWall::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    for (const auto& [id, item] : items) {
        if (item) {
            item->GetContent(outList, overrideLabel);
        }
    }
}

// The item stays owned by the wall's table.
StoreWallItem* StoreWall::GetStoreWallItemForBundle(std::string_view bundleId) const {
    return items.GetValue(HString::Create(bundleId)).get();
}

void StoreWall::AddStoreWallItem(std::shared_ptr<StoreWallItem> item, std::string_view) {
    if (item) {
        items.TryAdd(item->storeBundleId, std::move(item));
    }
}

void StoreWall::AppendOrOverwriteStoreWallItem(std::shared_ptr<StoreWallItem> item, std::string_view) {
    if (item) {
        items.Overwrite(item->storeBundleId, std::move(item));
    }
}

void StoreWall::GetVisibleItems(Items& list, const StoreBundleVisibilityContext& context) const {
    // Appends in the order of the table and does not clear the list, so callers hand in an empty
    // one. Null items are dropped here, which lets the later steps dereference without a test.
    for (const auto& [id, item] : items) {
        if (item && item->IsVisible(context)) {
            list.push_back(item);
        }
    }
}

// Works on the order in which the list arrives. PrepItems filters before it sorts, so OnlyFirst
// keeps the first item of the table, not the one with the lowest location index.
void StoreWall::FilterItems(Items& list) const {
    switch (itemFilter) {
        case StoreWallItemFilter::OnlyFirst:
            if (list.size() > 1) {
                list.resize(1);
            }
            return;
        case StoreWallItemFilter::Special_CurrencyJustInTime_Need: {
            // The choice is made before the list is cleared, as it comes from that list. If
            // nothing is chosen, the wall is left empty.
            const std::shared_ptr<StoreWallItem> chosen = SpecialCurrencyNeedSelection(list);
            list.clear();
            if (chosen) {
                list.push_back(chosen);
            }
            return;
        }
        default: return;
    }
}

// Picks the smallest offer that covers the needed currency, or else the largest there is. With 500
// needed, offers of 100, 600 and 1000 give the one of 600; offers of 100 and 300 give the one of
// 300.
std::shared_ptr<StoreWallItem> StoreWall::SpecialCurrencyNeedSelection(const Items& list) {
    const GameStateData* state = GameStateData::Inst();
    if (!state || state->currencyPurchaseOneItemCurrencyNeeded.IsEmpty()) {
        return nullptr;
    }
    // When several currencies are needed, the first decides.
    const auto& [type, needed] = state->currencyPurchaseOneItemCurrencyNeeded.PairAt(0);
    std::shared_ptr<StoreWallItem> enough;
    int64_t enoughAmount = 0;
    std::shared_ptr<StoreWallItem> largest;
    int64_t largestAmount = 0;
    for (const std::shared_ptr<StoreWallItem>& item : list) {
        const std::shared_ptr<StoreBundle> bundle = item ? BundleOf(item->GetStoreBundleId()) : nullptr;
        if (!bundle) {
            continue;
        }
        const int64_t amount = bundle->GetCurrencyAmount(type);
        // The test for a null `enough` lets the first fitting item in, since enoughAmount starts
        // at 0. Of equal amounts the earlier item stays. Amounts from INT_MAX up do not count as a
        // fit, though they can still become the largest below.
        if (amount >= needed && amount < INT_MAX && (!enough || amount < enoughAmount)) {
            enough = item;
            enoughAmount = amount;
        }
        // Starting from 0 keeps an item that gives none of this currency from being taken as the
        // largest.
        if (amount > largestAmount) {
            largest = item;
            largestAmount = amount;
        }
    }
    return enough ? enough : largest;
}

bool StoreWall::SortStoreWallItemByLocationIndex(const std::shared_ptr<StoreWallItem>& a,
                                                 const std::shared_ptr<StoreWallItem>& b) {
    // Neither pointer is tested: the lists sorted here come from GetVisibleItems, which leaves
    // nulls out.
    return a->GetLocationIndex() < b->GetLocationIndex();
}

void StoreWall::PrepItems(const StoreBundleVisibilityContext& context, Items& list) const {
    GetVisibleItems(list, context);
    FilterItems(list);
    // The sort is stable, so items with the same location index keep their order in the table.
    StableSort(list, &StoreWall::SortStoreWallItemByLocationIndex);
}

bool StoreWall::HasOverrideItems(const StoreBundleVisibilityContext& context) const {
    Items visible;
    GetVisibleItems(visible, context);
    // Right after a start, until the device's store has answered, a sale in real money is counted as it will show
    // once its price comes, so that what tells of the sale does so from the start.
    const CommerceManager* commerce = CommerceManager::Inst().Get();
    if (commerce && commerce->AwaitsFirstProducts()) {
        for (const auto& [id, item] : items) {
            const std::shared_ptr<StoreBundle> bundle = item ? BundleOf(item->GetStoreBundleId()) : nullptr;
            // Leaving out bundles that are visible already keeps an item from being listed twice.
            if (bundle && bundle->IsIAP() && !bundle->IsVisible(context) &&
                item->MeetsWallSpecificDisplayConditions() && bundle->IsVisibleOnceItsPriceIsKnown(context)) {
                // Added behind the visible items, so that under OnlyFirst it counts just when
                // nothing is visible yet.
                visible.push_back(item);
            }
        }
    }
    FilterItems(visible);
    // The list is not sorted, as the order makes no difference to this question.
    return std::ranges::any_of(visible, [](const std::shared_ptr<StoreWallItem>& item) { return item->IsOverride(); });
}

void StoreWall::InitVisibleItemsInDisplay(const StoreWallCallbacks& callbacks,
                                          const StoreBundleVisibilityContext& context, std::string_view wallId,
                                          std::string_view storefrontId) {
    // PrepItems appends, so the items of an earlier display have to go first.
    cachedItems.clear();
    PrepItems(context, cachedItems);
    if (!cachedItems.empty() && displayConfig) {
        displayConfig->InitWallItemsInUI(callbacks, wallId, storefrontId, cachedItems);
    }
}

// Returns true when the wall's views were built or built again, and false when they were updated
// in place or there was nothing to do.
bool StoreWall::UpdateVisibleItemsInDisplay(const StoreWallCallbacks& callbacks,
                                            const StoreBundleVisibilityContext& context, std::string_view wallId,
                                            std::string_view storefrontId, bool refresh) {
    if (!displayConfig) {
        return false;
    }
    // A wall that had nothing to show has no view yet. Its items may show while the store is open (the packs for real
    // money once the device's store has sent their prices, in the first seconds of a start): it is built then.
    if (cachedItems.empty()) {
        if (!refresh) {
            return false;
        }
        PrepItems(context, cachedItems);
        if (cachedItems.empty()) {
            return false;
        }
        displayConfig->InitWallItemsInUI(callbacks, wallId, storefrontId, cachedItems);
        return true;
    }
    if (refresh) {
        Items fresh;
        PrepItems(context, fresh);
        // Compares bundle ids position by position, so an item that is added, removed or moved
        // counts as a change: "a, b" against "b, a" rebuilds the wall. When the ids agree, the
        // cached items stay.
        const bool same = std::ranges::equal(
            fresh, cachedItems, [](const auto& a, const auto& b) { return a->storeBundleId == b->storeBundleId; });
        if (!same) {
            // The cache takes the new list while the old one is kept for the call, which needs
            // both.
            const Items previous = std::exchange(cachedItems, fresh);
            displayConfig->ClearAndResetWallItemsInUI(callbacks, wallId, storefrontId, cachedItems, previous);
            return true;
        }
    }
    // The same bundles are still shown, but a snapshot among them is outdated. The one list is
    // passed as both the new and the previous items.
    if (std::ranges::any_of(cachedItems, [](const auto& item) { return item->NeedsHardRefresh(); })) {
        const Items current = cachedItems;
        displayConfig->ClearAndResetWallItemsInUI(callbacks, wallId, storefrontId, current, current);
        return true;
    }
    displayConfig->UpdateWallItemsInUI(callbacks, wallId, cachedItems);
    return false;
}

// --- Buying from a wall ---

namespace {

CurrencyTable CostTable(const Currency& cost) {
    CurrencyTable table;
    table.Add(cost.currencyType, cost.amount);
    return table;
}

void ShowPriceConfirmation(std::string_view titleToken, std::string_view subtitleToken, const std::string& window,
                           const StoreBundle::Snapshot& snapshot) {
    // Price, subtitle, sale end and the callback that buys all come from one snapshot, so the
    // player confirms the offer that is then bought.
    UIMovieHelpers::ShowConfirmationPopup(
        ConfirmationType::DailyBundlePurchase, CostTable(snapshot.GetCurrencyCost()),
        LocalizationManager::Localize(titleToken),
        StoreWallItemPurchase::GetConfirmationPopupSubtitleLocalized(subtitleToken, snapshot),
        std::make_shared<StoreWallItemPurchase::ConfirmationPopupCallback>(window, snapshot), snapshot.GetSaleEnd());
}

std::string Ask(const std::function<std::string()>& question) {
    // Calling an empty std::function throws, so a callback that was not set answers with an empty
    // string.
    return question ? question() : std::string();
}

// Keeps the answer of a purchase in game currency, which comes before `Purchase` returns.
class KeepResult : public TransactionResultCallback {
public:
    void OnComplete(EPurchaseResult eResult) override { result = eResult; }
    std::optional<EPurchaseResult> result;
};

}  // namespace

void StoreWallItemPurchase::OnClick(const StoreWallCallbacks& callbacks) {
    // Without a snapshot there is no offer to buy, and the click does nothing.
    if (!currentBundleSnapshot) {
        return;
    }
    const StoreBundle::Snapshot& snapshot = *currentBundleSnapshot;
    PlayerData& player = CurrentPlayer();
    std::string title;
    std::string message;
    // Asked before any payment, so that the player does not pay for items that cannot be received.
    // The reasons it fills in are put into the game state before the transition to the window.
    if (!player.CanGetItems(snapshot.GetAllItems().currencies, snapshot.GetAllItems().comics, title, message)) {
        GameStateData& state = *GameStateData::GetInstance();
        state.cannotPurchaseItemsLocalizedTitle = std::move(title);
        state.cannotPurchaseItemsLocalizedErrorMessage = std::move(message);
        UIManager::TriggerTransition(ksCannotPurchaseItemsTrigger);
        return;
    }
    // The popups end after this method has returned, so their callbacks carry the window's name to
    // know where to send the result.
    const std::string window = Ask(callbacks.getMovieTypeName);
    if (snapshot.IsIAP()) {
        // Noted before the purchase starts. A purchase in real money skips the balance check and
        // the price popup below.
        GameStateData::GetInstance()->analyticsPurchasedFrom = Ask(callbacks.getAnalyticsPurchasedFrom);
        UIManager::TriggerTransition(ksIAPAttemptTrigger);
        snapshot.Purchase(std::make_shared<IAPTransactionCompleteCallback>(window), std::nullopt);
        return;
    }
    const Currency cost = snapshot.GetCurrencyCost();
    if (player.CanAfford(cost)) {
        ShowPriceConfirmation(confirmationPopupTitle.ToString(), confirmationPopupSubtitle.ToString(), window,
                              snapshot);
        return;
    }
    // Asks for the missing part alone: a cost of 500 with 320 held asks for 180. The popup's
    // callback then returns to the price confirmation.
    UIMovieHelpers::ShowPurchaseCurrencyPack(
        {cost.currencyType, cost.amount - player.GetCurrency(cost.currencyType)},
        Ask(callbacks.getAnalyticsPurchasedFrom),
        std::make_shared<CurrencyPurchasePopupCallback>(window, snapshot, confirmationPopupTitle.ToString(),
                                                        confirmationPopupSubtitle.ToString()));
}

bool StoreWallItemPurchase::PolymorphicCopyFrom(const StoreWallItem& other) {
    if (!StoreWallItem::PolymorphicCopyFrom(other)) {
        return false;
    }
    // The base has compared the type field, which does not prove the class. If the class differs,
    // the two texts keep their values while the base's fields are copied.
    if (const auto* purchase = dynamic_cast<const StoreWallItemPurchase*>(&other)) {
        confirmationPopupTitle = purchase->confirmationPopupTitle;
        confirmationPopupSubtitle = purchase->confirmationPopupSubtitle;
    }
    return true;
}

std::string StoreWallItemPurchase::GetConfirmationPopupSubtitleLocalized(std::string_view token,
                                                                         const StoreBundle::Snapshot& snapshot) {
    std::string text = LocalizationManager::Localize(token);
    const std::vector<PurchaseableComic>& comics = snapshot.GetAllItems().comics;
    // The subtitle speaks of the first comic alone. Without one, or when its data is not found,
    // the localized text is returned with nothing filled in.
    const ComicBaseData* comic =
        comics.empty() ? nullptr : ComicManager::GetComicBaseData(comics.front().comicId.ToString(), true);
    if (!comic) {
        return text;
    }
    int64_t amount = comics.front().amount;
    if (const auto* item = dynamic_cast<const ComicBaseDataItem*>(comic)) {
        // A comic that is an item may stand for several pieces: an amount of 2 with a count of 10
        // is shown as 20.
        amount *= item->GetCount();
    }
    text = LocalizationManager::Replace(text, ksSubtitleAmountReplace, LocalizationManager::FormatNumber(amount));
    return LocalizationManager::Replace(text, ksSubtitleComicNameReplace, comic->GetLocalizedCombinedName());
}

void StoreWallItemPurchase::CurrencyPurchasePopupCallback::OnConfirm(bool bought) {
    // The balance is tested again because the currency bought may not cover the cost. If it does
    // not, the window is told that nothing was bought.
    if (bought && CurrentPlayer().CanAfford(bundleSnapshot.GetCurrencyCost())) {
        ShowPriceConfirmation(confirmationPopupTitleLocToken, confirmationPopupSubtitleLocToken, movieTypeName,
                              bundleSnapshot);
        return;
    }
    UIManager::BroadcastEventTo(movieTypeName, ksInGameCurrencyPurchaseEvent, {false}, false);
}

// The balance may have fallen while the price was asked: only a purchase that went through is reported as one, with
// what it gave kept for the thanks that the window shows.
void StoreWallItemPurchase::ConfirmationPopupCallback::OnConfirm(bool confirmed) {
    bool bought = false;
    if (confirmed) {
        GameStateData& state = *GameStateData::GetInstance();
        state.completedShardShopPurchase = true;
        // Held here as well as by the purchase, so that the result can be read after the call.
        // This works for answers that arrive before Purchase returns.
        const auto answer = std::make_shared<KeepResult>();
        bundleSnapshot.Purchase(answer, std::nullopt);
        // Without an answer the optional is empty and compares unequal, so the purchase counts as
        // not made.
        bought = answer->result == EPurchaseResult::ResultSuccess;
        if (bought) {
            state.youGotCurrencyPopupAwardedCurrencies = bundleSnapshot.CapturePurchaseContext()->GrantedCurrencies();
        }
    }
    // Sent after a refusal or a failure too, with false, so that the window hears how the popup
    // ended.
    UIManager::BroadcastEventTo(movieTypeName, ksInGameCurrencyPurchaseEvent, {bought}, false);
}

}  // namespace tsr
