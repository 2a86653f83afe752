/*
 * Decides whether a bundle may be shown and bought, and captures what it gives in a snapshot that
 * carries out the purchase. Pools, timers, walls and other bundles are looked up by id through
 * their managers, and an absent manager counts as having nothing. Forced visibility is shared
 * between bundles and is asked ahead of their conditions. A snapshot works out its contents and
 * times once, in its constructor, but still reads titles, prices and conditions from the bundle it
 * shares. Purchase hands real-money bundles to the commerce and settles the others against the
 * player's currencies.
 */
#include "store/store_bundle.h"

#include <algorithm>

#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/player_purchase_data.h"
#include "content/records/purchase_result.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "store/commerce/commerce_manager.h"
#include "store/kelm_commerce.h"
#include "store/store_bundle_manager.h"
#include "store/store_pool.h"
#include "store/store_timers.h"
#include "store/store_wall.h"
#include "store/store_wall_manager.h"
#include "store/targeted_bundle_generator.h"

namespace tsr {

// Display configurations are read with their kinds, which the walls bring.
TSR_TYPE(StoreBundle) {
    // The keys, not the member names, are what the data must match: poolDrawData, for one, is read
    // from DynamicItems.
    TSR_FIELD(cost).Key("Cost");
    TSR_FIELD(items).Key("Items");
    TSR_FIELD(poolDrawData).Key("DynamicItems");
    TSR_FIELD(conditions).Key("ConditionList");
    TSR_FIELD(defaultMCName).Key("DefaultMCName");
    TSR_FIELD(saleMCName).Key("SaleMCName");
    TSR_FIELD(storeBundleIdToOverride).Key("StoreBundleIdToOverride");
    TSR_FIELD(overridePriority).Key("OverridePriority");
    TSR_FIELD(walls_DEPRECATED).Key("Walls");
    TSR_FIELD(displayConfigs).Key("DisplayConfigs");
    TSR_FIELD(presentationBucket).Key("PresentationBucket");
    TSR_FIELD(presentationPriority).Key("PresentationPriority");
    TSR_FIELD(analyticsFeaturedCharacter).Key("AnalyticsFeaturedCharacter");
    TSR_FIELD(analyticsCurrencyType).Key("AnalyticsCurrencyType");
    TSR_FIELD(isPinned).Key("IsPinned");
    TSR_FIELD(sortPriority).Key("SortPriority");
    TSR_FIELD(upsellText).Key("UpsellText");
    TSR_FIELD(descriptionText).Key("DescriptionText");
    TSR_FIELD(bundleTitle).Key("BundleTitle");
    TSR_FIELD(iconFilePath).Key("IconFilePath");
    TSR_FIELD(allianceCP).Key("AllianceCP");
    TSR_FIELD(allianceStreakRewardCP).Key("AllianceStreakRewardCP");
    TSR_FIELD(tempPretendStoreBundleIDForPools).Key("TempPretendStoreBundleIDForPools");
    TSR_FIELD(featuredComicId).Key("FeaturedComicId");
    TSR_FIELD(confirmationSubheaderText).Key("ConfirmationSubheaderText");
    TSR_FIELD(legacyDailyBundleDefinitionId);
}

TSR_TYPE(PresentationBucketProperties) {
    TSR_FIELD(capacity).Key("Capacity");
    TSR_FIELD(cooldownMinutes).Key("CooldownMinutes");
}

// The flag picks which of the other two counts: the item id for a real-money price, the currency
// for an in-game one.
TSR_TYPE(StoreBundle::Cost) {
    TSR_FIELD(isIAP).Key("IsIAP");
    TSR_FIELD(currency).Key("Currency");
    TSR_FIELD(itemID).Key("ItemID");
}

namespace {

// Null until the player's record is loaded, so callers treat an unloaded record like no player:
// nothing enabled and nothing bought.
PlayerData* BundlePlayerData() {
    PlayerData* player = CurrentPlayerOrNull();
    return player && player->IsLoaded() ? player : nullptr;
}

// An empty id gives null, which lets callers pass storeBundleIdToOverride unchecked and take null
// as "overrides nothing that exists".
std::shared_ptr<StoreBundle> FindBundle(HString id) {
    const StoreBundleManager* manager = StoreBundleManager::Inst();
    return manager && !id.IsEmpty() ? manager->GetStoreBundle(id.ToString()) : nullptr;
}

}  // namespace

// --- Cost ---

bool StoreBundle::Cost::IsValid() const {
    // A real-money price is valid only once the commerce has all item information and knows this
    // item, so such a bundle can turn valid later. An in-game price needs a currency and an amount
    // above zero: 0 of a currency is not a price here.
    if (isIAP) {
        const CommerceManager* commerce = CommerceManager::Inst();
        return !itemID.IsEmpty() && commerce && commerce->HasAllItemInfo() &&
               commerce->GetItemInfo(itemID.ToString()) != nullptr;
    }
    return currency.currencyType != CurrencyType::None && currency.amount > 0;
}

std::string StoreBundle::Cost::GetPriceString() const {
    if (!isIAP) {
        return currency.Format();
    }
    const CommerceManager* commerce = CommerceManager::Inst();
    const std::shared_ptr<ItemInfo> item = commerce ? commerce->GetItemInfo(itemID.ToString()) : nullptr;
    // Empty while the store's information on the item is not there.
    return item ? item->productInfo.sPrice.ToString() : std::string();
}

// --- The bundle ---

// The plain fields are assigned; the conditions and display configs update in place, so that whoever holds one of this
// bundle's sees the new definition.
void StoreBundle::CopyFrom(const StoreBundle& other) {
    if (&other == this) {
        return;
    }
    // The bundle's own lists are set aside because the assignment below replaces each member. Were
    // they not put back, both bundles would hold pointers to the same conditions and
    // configurations, and a later update of one would change the other.
    std::vector<std::shared_ptr<StoreBundleCondition>> ownConditions = std::move(conditions);
    SerializableDictionary<HString, std::shared_ptr<StoreWallItemDisplayConfig>> ownConfigs = std::move(displayConfigs);
    *this = other;
    conditions = std::move(ownConditions);
    displayConfigs = std::move(ownConfigs);
    ICopyableExtensions::PolymorphicCopyFrom(conditions, other.conditions);
    ICopyableExtensions::PolymorphicCopyFrom(displayConfigs, other.displayConfigs);
}

void StoreBundle::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    outList.push_back({"Store", overrideLabel.value_or(HString()), iconFilePath});
    for (const auto& [id, config] : displayConfigs) {
        if (config) {
            config->GetContent(outList, overrideLabel);
        }
    }
}

// The pointer is borrowed: the bundle keeps the ownership, so it must not outlive the bundle's
// entry.
const StoreWallItemDisplayConfig* StoreBundle::GetDisplayConfig(std::string_view id) const {
    return displayConfigs.GetValue(HString::Create(id)).get();
}

bool StoreBundle::SetForcedVisibility(std::string_view id, Ternary value) {
    // Unset removes the bundle's own entry, after which forceAll decides for it again.
    if (value == Ternary::Unset) {
        if (const auto found = forcedBundleIds.find(id); found != forcedBundleIds.end()) {
            forcedBundleIds.erase(found);
        }
        return true;
    }
    return forcedBundleIds.emplace(std::string(id), value == Ternary::TernaryTrue).second;
}

void StoreBundle::ResetAllForcedVisibility() {
    forceAll = Ternary::Unset;
    forcedBundleIds.clear();
}

// A bundle's own entry beats forceAll. With forceAll at true and an entry of false for one bundle,
// that one is hidden and the rest are forced visible.
Ternary StoreBundle::GetForcedVisibility(std::string_view id) {
    const auto found = forcedBundleIds.find(id);
    if (found == forcedBundleIds.end()) {
        return forceAll;
    }
    return found->second ? Ternary::TernaryTrue : Ternary::TernaryFalse;
}

bool StoreBundle::AnyForcedVisible() {
    return forceAll == Ternary::TernaryTrue || !forcedBundleIds.empty();
}

// Together with the end below, this gives a window from one day ago to one day ahead. It is worked
// out from the clock at each call, so it moves along with time.
DateTime StoreBundle::GenerateStartTimeForForcedVisibility() {
    return GameClient::GetCurrentServerTime().AddDays(-1);
}

DateTime StoreBundle::GenerateEndTimeForForcedVisibility() {
    return GameClient::GetCurrentServerTime().AddDays(1);
}

// The legacy id is asked only when neither an entry for the bundle's own ID nor forceAll gives an
// answer, because the lookup by ID already falls back to forceAll.
Ternary StoreBundle::GetForcedVisibility() const {
    const Ternary own = GetForcedVisibility(ID.ToString());
    if (own == Ternary::Unset && !legacyDailyBundleDefinitionId.IsEmpty()) {
        return GetForcedVisibility(legacyDailyBundleDefinitionId.ToString());
    }
    return own;
}

// A forced answer skips the conditions altogether. Otherwise each one must agree; a null condition
// counts as met, and a bundle without conditions can be shown.
bool StoreBundle::MeetsBaseDisplayConditions() const {
    switch (GetForcedVisibility()) {
        case Ternary::TernaryFalse: return false;
        case Ternary::TernaryTrue: return true;
        default: break;
    }
    return std::ranges::all_of(conditions, [](const std::shared_ptr<StoreBundleCondition>& condition) {
        return !condition || condition->EvaluateCanDisplay();
    });
}

// The first refusal is returned, so the order of the conditions decides which reason the caller
// gets when several refuse.
StoreBundleCanPurchaseResult StoreBundle::EvaluateBaseCanPurchaseConditions() const {
    const Ternary forced = GetForcedVisibility();
    if (forced == Ternary::TernaryFalse) {
        return StoreBundleCanPurchaseResult::CannotPurchase_Hidden;
    }
    for (const std::shared_ptr<StoreBundleCondition>& condition : conditions) {
        const StoreBundleCanPurchaseResult answer =
            condition ? condition->EvaluateCanPurchase() : StoreBundleCanPurchaseResult::CanPurchase;
        // Forcing a bundle visible lifts only the refusals that come from being hidden. Any other,
        // such as already purchased, still stands.
        if (answer == StoreBundleCanPurchaseResult::CanPurchase ||
            (answer == StoreBundleCanPurchaseResult::CannotPurchase_Hidden && forced == Ternary::TernaryTrue)) {
            continue;
        }
        return answer;
    }
    return StoreBundleCanPurchaseResult::CanPurchase;
}

PurchaseableItems StoreBundle::CaptureBaseItems() const {
    PurchaseableItems captured = items;
    const HString poolsId = tempPretendStoreBundleIDForPools.IsEmpty() ? ID : tempPretendStoreBundleIDForPools;
    captured.AddComics(StorePool::BatchAndExecuteDraws(poolsId.ToString(), poolDrawData));
    return captured;
}

// Only draws whose pool has a timer can change; a missing pool or timer is passed over. One timer
// due is enough, since the drawn comics are captured as a whole.
bool StoreBundle::HaveDynamicContentsChangedSince(DateTime time) const {
    const StorePoolManager* pools = StorePoolManager::Inst();
    const StoreTimerManager* timers = StoreTimerManager::Inst();
    for (const std::shared_ptr<StorePoolDrawData>& draw : poolDrawData) {
        const StorePool* pool = pools && draw ? pools->GetStorePool(draw->storePoolID.ToString()) : nullptr;
        const StoreTimer* timer = pool && timers ? timers->GetStoreTimer(pool->GetStoreTimerID()) : nullptr;
        if (timer && timer->ShouldRefresh(time)) {
            return true;
        }
    }
    return false;
}

// The earliest refresh after the given time over the bundle's draws, with a default DateTime
// meaning none. Timers due at 14:00 and 12:00 and a draw without a timer give 12:00.
DateTime StoreBundle::NextDynamicContentsChange(DateTime time) const {
    const StorePoolManager* pools = StorePoolManager::Inst();
    const StoreTimerManager* timers = StoreTimerManager::Inst();
    DateTime first;
    for (const std::shared_ptr<StorePoolDrawData>& draw : poolDrawData) {
        const StorePool* pool = pools && draw ? pools->GetStorePool(draw->storePoolID.ToString()) : nullptr;
        const StoreTimer* timer = pool && timers ? timers->GetStoreTimer(pool->GetStoreTimerID()) : nullptr;
        const DateTime next = timer ? timer->GetNextRefresh(time) : DateTime();
        if (next != DateTime() && (first == DateTime() || next < first)) {
            first = next;
        }
    }
    return first;
}

// A bundle without a bucket always fits. One with a bucket needs a place already enabled in the
// player's record, or to be among the candidates of this pass; without a loaded record only the
// candidates count.
bool StoreBundle::FitsInPresentationBucket(const StoreBundleVisibilityContext& context) const {
    if (presentationBucket.IsEmpty()) {
        return true;
    }
    const PlayerData* player = BundlePlayerData();
    return (player && player->IsStoreBundlePresentationEnabled(GetID())) ||
           context.IsBundleInPresentationBucketCandidates(GetID());
}

// The price is checked before forced visibility, so even a bundle forced visible stays out until
// its cost is valid.
bool StoreBundle::IsVisible(const StoreBundleVisibilityContext& context) const {
    return cost.IsValid() && IsVisibleOnceItsPriceIsKnown(context);
}

bool StoreBundle::IsVisibleOnceItsPriceIsKnown(const StoreBundleVisibilityContext& context) const {
    switch (GetForcedVisibility()) {
        case Ternary::TernaryFalse: return false;
        case Ternary::TernaryTrue: return true;
        default: break;
    }
    // A bundle that another one overrides steps back, so that the two are not shown side by side.
    if (context.IsOverridden(GetID())) {
        return false;
    }
    const StoreBundle* checked = this;
    // Declared outside the block below because `checked` may point into it: the shared pointer
    // keeps the base alive until the last line has used it.
    std::shared_ptr<StoreBundle> base;
    // An override takes the place of its base, so the base's bucket and conditions are judged
    // instead of its own. It also needs the highest priority among the overrides of that base, and
    // a base that exists. A base forced hidden therefore hides its override too, unless the
    // override is itself forced visible.
    if (!storeBundleIdToOverride.IsEmpty()) {
        if (!context.IsHighestPriorityOverride(GetID(), storeBundleIdToOverride.ToString())) {
            return false;
        }
        base = FindBundle(storeBundleIdToOverride);
        if (!base) {
            return false;
        }
        checked = base.get();
    }
    return checked->FitsInPresentationBucket(context) && checked->MeetsBaseDisplayConditions();
}

// --- The snapshot ---

StoreBundle::Snapshot::Snapshot(std::shared_ptr<StoreBundle> bundle, std::string_view storefront, std::string_view wall)
    : snapshotTime(GameClient::GetCurrentServerTime()),
      storefrontId(HString::Create(storefront)),
      wallId(HString::Create(wall)),
      storeBundle(std::move(bundle)) {
    if (!storeBundle) {
        return;
    }
    const StoreBundle& own = *storeBundle;
    // The contents and times are found first because the steps below build on them: the bonus is
    // measured against these items, and the targeted comic is generated for this window.
    baseItems = own.CaptureBaseItems();
    FindTimes(startTime, endTime);

    // For an override, the contents are split into what the base gives and what the override adds
    // to it. Until the end of this block, baseItems still holds the override's own contents.
    if (const std::shared_ptr<StoreBundle> base = FindBundle(own.storeBundleIdToOverride)) {
        // The loop runs up to SeasonPassXP, so a currency numbered after it would never be counted
        // as a bonus.
        for (int type = 0; type <= static_cast<int>(CurrencyType::SeasonPassXP); ++type) {
            const auto currency = static_cast<CurrencyType>(type);
            // An override with 500 of a currency over a base with 300 gives a bonus of 200. One
            // with 100 gives no bonus, and the base's 300 remain, because only positive
            // differences are kept.
            const int64_t more = own.GetCurrencyAmount(currency) - base->GetCurrencyAmount(currency);
            if (more > 0) {
                bonusItems.AddCurrency({currency, more});
            }
        }
        // Comics are compared by id. Those that the base lacks are bonus in full; of the others
        // only the surplus is, so 3 against 1 adds 2.
        const PurchaseableItems baseCaptured = base->CaptureBaseItems();
        for (const PurchaseableComic& comic : baseItems.comics) {
            const auto same = std::ranges::find(baseCaptured.comics, comic.comicId, &PurchaseableComic::comicId);
            if (same == baseCaptured.comics.end()) {
                bonusItems.AddComic(comic, true);
            } else if (same->amount < comic.amount) {
                bonusItems.AddComic({comic.comicId.ToString(), comic.amount - same->amount}, true);
            }
        }
        // Replaced only after the comparison, which needed the override's own comics.
        baseItems = baseCaptured;
    }

    featuredComicId = own.featuredComicId;
    // A targeted bundle chooses its comic for the player and this time window. When the setting is
    // off or none can be generated, the id is emptied, and EvaluateCanPurchase then reports the
    // bundle as hidden.
    if (!own.legacyDailyBundleDefinitionId.IsEmpty() &&
        TargetedBundleGenerator::IsTargetedBundleId(own.legacyDailyBundleDefinitionId.ToString())) {
        std::string targeted;
        featuredComicId =
            GameSettingsManager::settings().ShowTargetedDailyBundle() &&
                    TargetedBundleGenerator::TryGenerateTargetedFeaturedComic(startTime, endTime, targeted)
                ? HString::Create(targeted)
                : HString();
    }
    // The featured comic is given on top of the contents. Merging adds it to an entry already
    // there, so 2 of that comic become 3.
    if (!featuredComicId.IsEmpty() && ComicManager::IsValidComicIdentifier(featuredComicId.ToString())) {
        baseItems.AddComic({featuredComicId.ToString(), 1}, true);
    }

    allItems = baseItems;
    for (const PurchaseableComic& comic : bonusItems.comics) {
        allItems.AddComic(comic, true);
    }
    // Summed by hand because AddCurrency leaves a currency that is already present unchanged. A
    // base of 300 and a bonus of 200 make 500 here; through AddCurrency the 200 would be lost.
    for (const Currency& currency : bonusItems.currencies) {
        const auto held = std::ranges::find(allItems.currencies, currency.currencyType, &Currency::currencyType);
        if (held != allItems.currencies.end()) {
            held->amount += currency.amount;
        } else {
            allItems.currencies.push_back(currency);
        }
    }
    // Comes last because the evaluation reads the end time and the featured comic set above.
    canPurchaseResult = EvaluateCanPurchase();
}

// The earliest end and the latest start that the bundle's conditions report; zero when none does. The item's own
// conditions on the snapshot's wall are walked afterwards the same way, over both lists together.
void StoreBundle::Snapshot::FindTimes(DateTime& start, DateTime& end) const {
    start = {};
    end = {};
    bool hasStart = false;
    bool hasEnd = false;
    // Keeps the narrowest window. Starts at 08:00 and 10:00 with ends at 20:00 and 18:00 give
    // 10:00 to 18:00. The flags mark the first report, since a zero time would otherwise win or
    // lose each comparison.
    const auto walk = [&](const std::vector<std::shared_ptr<StoreBundleCondition>>& conditions) {
        for (const std::shared_ptr<StoreBundleCondition>& condition : conditions) {
            DateTime time;
            if (condition && condition->GetEndTime(time) && (!hasEnd || time < end)) {
                end = time;
                hasEnd = true;
            }
            if (condition && condition->GetStartTime(time) && (!hasStart || time > start)) {
                start = time;
                hasStart = true;
            }
        }
    };
    walk(storeBundle->conditions);
    if (const StoreWallItem* item = WallItem()) {
        walk(item->GetWallSpecificConditions());
    }
}

// Looked up at each use instead of being stored, so the snapshot holds no pointer that a change of
// the walls could leave dangling. Null, as for a snapshot without a wall, means there are no wall
// conditions to ask.
const StoreWallItem* StoreBundle::Snapshot::WallItem() const {
    const StoreWallManager* walls = StoreWallManager::Inst();
    return walls && storeBundle && !wallId.IsEmpty() ? walls->GetWallItem(wallId.ToString(), storeBundle->GetID())
                                                     : nullptr;
}

// Asks the bundle first, then its item on the wall, and last the rules of the legacy daily bundle.
// The conditions are evaluated anew at each call, so the answer can differ from the stored
// canPurchaseResult.
StoreBundleCanPurchaseResult StoreBundle::Snapshot::EvaluateCanPurchase() const {
    if (!storeBundle) {
        return StoreBundleCanPurchaseResult::CannotPurchase_Hidden;
    }
    const StoreBundleCanPurchaseResult base = storeBundle->EvaluateBaseCanPurchaseConditions();
    if (base != StoreBundleCanPurchaseResult::CanPurchase) {
        return base;
    }
    if (const StoreWallItem* item = WallItem()) {
        const StoreBundleCanPurchaseResult onWall = item->EvaluateWallSpecificPurchaseConditions();
        if (onWall != StoreBundleCanPurchaseResult::CanPurchase) {
            return onWall;
        }
    }
    const HString legacy = storeBundle->legacyDailyBundleDefinitionId;
    if (legacy.IsEmpty()) {
        return StoreBundleCanPurchaseResult::CanPurchase;
    }
    if (TargetedBundleGenerator::IsTargetedBundleId(legacy.ToString()) && featuredComicId.IsEmpty()) {
        return StoreBundleCanPurchaseResult::CannotPurchase_Hidden;
    }
    const PlayerData* player = BundlePlayerData();
    // The record is asked about this legacy bundle with the snapshot's end time, so the times must
    // be found before this runs.
    if (player && player->IsBundlePurchased(legacy.ToString(), endTime)) {
        return StoreBundleCanPurchaseResult::CannotPurchase_AlreadyPurchased;
    }
    return StoreBundleCanPurchaseResult::CanPurchase;
}

bool StoreBundle::Snapshot::NeedsRefresh() const {
    DateTime start;
    DateTime end;
    FindTimes(start, end);
    // Compared in whole seconds, so a difference within the same second does not count as a new
    // window.
    if (end.ToUnixSeconds() != endTime.ToUnixSeconds()) {
        return true;
    }
    return storeBundle && storeBundle->HaveDynamicContentsChangedSince(snapshotTime);
}

// The sooner of the window's end and the next renewal of the drawn contents. An end at 18:00 with
// a renewal at 12:00 gives 12:00; with neither, the result is empty and the offer has no end.
std::optional<DateTime> StoreBundle::Snapshot::GetSaleEnd() const {
    std::optional<DateTime> end;
    if (endTime != DateTime::MinValue()) {
        end = endTime;
    }
    if (const DateTime renewal = storeBundle ? storeBundle->NextDynamicContentsChange(snapshotTime) : DateTime();
        renewal != DateTime() && (!end || renewal < *end)) {
        end = renewal;
    }
    return end;
}

std::shared_ptr<PurchaseContext> StoreBundle::Snapshot::CapturePurchaseContext() const {
    auto context = std::make_shared<PurchaseContext>();
    if (!storeBundle) {
        return context;
    }
    const StoreBundle& own = *storeBundle;
    // The price fields are filled only for real money, and only when the commerce knows the item.
    // Otherwise they keep their defaults, and an in-game purchase takes its price from the
    // bundle's cost.
    if (own.IsIAP()) {
        const CommerceManager* commerce = CommerceManager::Inst();
        if (const std::shared_ptr<ItemInfo> item = commerce ? commerce->GetItemInfo(own.GetItemID()) : nullptr) {
            context->price = item->productInfo.sPrice.ToString();
            context->fPrice = item->productInfo.fPrice;
            context->fUSDPrice = item->productInfo.USDPrice;
            context->currencyCode = item->productInfo.currencyCode.ToString();
        }
    }
    context->storeBundleID = own.GetID();
    context->storeFrontID = storefrontId.ToString();
    // For an override these are the base's contents, so its additions are handed over separately
    // as bonus items.
    context->purchaseableItems = baseItems;
    if (FindBundle(own.storeBundleIdToOverride)) {
        context->SetBonusItems(bonusItems);
    }
    context->analyticsCurrencyType = own.GetAnalyticsCurrencyType();
    ComicPackManager::RecruitmentGroupsByRarity featured;
    ComicPackManager::AddComicDataToRecruitmentGroupRarityTable(own.GetAnalyticsFeaturedCharacter(), featured);
    for (const PurchaseableComic& comic : context->purchaseableItems.comics) {
        ComicPackManager::AddComicDataToRecruitmentGroupRarityTable(comic.comicId.ToString(), featured);
    }
    context->analyticsFeaturedCharactersByRarity = std::move(featured);
    return context;
}

// A real-money purchase is handed to the commerce together with the callback, and nothing is
// granted here. An in-game one is checked, paid, granted, saved and answered in that order, and
// each refusal returns before anything is granted.
void StoreBundle::Snapshot::Purchase(TransactionResultCallbackPtr callback,
                                     std::optional<std::string> compareOfferId) const {
    if (!storeBundle) {
        return;
    }
    // Captured before the branch because both paths need it: the commerce receives it whole, and
    // the in-game path uses it for the spending details and the grant.
    const std::shared_ptr<PurchaseContext> context = CapturePurchaseContext();
    PlayerData& player = CurrentPlayer();
    if (storeBundle->IsIAP()) {
        player.SetOldFTUESaveGameEnabled();
        // A mismatch of ids is only logged; the purchase goes on with this snapshot's bundle.
        if (compareOfferId && *compareOfferId != storeBundle->GetID()) {
            Log::Error(
                "[BundleErrorException] Store bundle coming back from IAP is not the same as clicked on bundle. "
                "ClickedID: {}, Store Bundle: {}",
                *compareOfferId, storeBundle->GetID());
        }
        if (KelmCommerce* commerce = KelmCommerce::Inst()) {
            commerce->PurchaseItemAndSaveGame(storeBundle->GetItemID(), context, std::move(callback));
        } else if (callback) {
            callback->OnComplete(EPurchaseResult::PlatformNotInitialized);
        }
        return;
    }
    // A Confirm that came after the window that the card counted down closed or the shop's timer renewed what it shows,
    // or after a once-only offer was bought, buys nothing.
    const std::optional<DateTime> end = GetSaleEnd();
    // The end itself is already too late: a window ending at 12:00 refuses a purchase at exactly
    // 12:00. Without an end, only the conditions can refuse.
    const bool ended = end && GameClient::GetServerTimeOnDeviceClock() >= *end;
    if (ended || EvaluateCanPurchase() != StoreBundleCanPurchaseResult::CanPurchase) {
        if (callback) {
            callback->OnComplete(EPurchaseResult::ResultProductUnavailable);
        }
        return;
    }
    const Currency& price = storeBundle->cost.currency;
    // Checked ahead so that a purchase the player can't pay for stops before any spending is
    // tried. The spending below can still fail and gives the same answer.
    if (!player.CanAfford(price.currencyType, price.amount)) {
        if (callback) {
            callback->OnComplete(EPurchaseResult::GameSpecificError4);
        }
        return;
    }
    if (price.amount >= 1) {
        CurrencySpendParameters spend;
        spend.spentOn = "daily_bundle";
        spend.description = storeBundle->GetID();
        spend.featuredRecruitmentGroupsByRarity = context->analyticsFeaturedCharactersByRarity;
        if (price.currencyType == CurrencyType::HeroPoints) {
            spend.eventExtras = {storeBundle->GetID(), 0, "DailyBundle"};
        }
        // Spending is the payment: nothing is granted unless it went through.
        if (!player.SpendCurrency(price.currencyType, price.amount, spend)) {
            if (callback) {
                callback->OnComplete(EPurchaseResult::GameSpecificError4);
            }
            return;
        }
    }
    if (compareOfferId && *compareOfferId != context->storeBundleID) {
        Log::Error(
            "[BundleErrorException] Store bundle granted from in game currency is not the same as clicked on "
            "offer. ClickedID: {}, Store Bundle: {}",
            *compareOfferId, context->storeBundleID);
    }
    player.GrantPurchase(*context, false);
    // Saved after the grant, so that the save holds both the payment and what was bought. Success
    // is reported only after that.
    player.SaveToSaveGame(0, true);
    if (callback) {
        callback->OnComplete(EPurchaseResult::ResultSuccess);
    }
}

// The getters from here on read the shared bundle, so a CopyFrom on it shows through snapshots
// taken earlier, while their items and times stay as captured. Without a bundle they give empty
// values.
std::string StoreBundle::Snapshot::GetID() const {
    return storeBundle ? storeBundle->GetID() : std::string();
}
const StoreWallItemDisplayConfig* StoreBundle::Snapshot::GetDisplayConfig(std::string_view id) const {
    return storeBundle ? storeBundle->GetDisplayConfig(id) : nullptr;
}
std::string StoreBundle::Snapshot::GetBundleTitle() const {
    return storeBundle ? storeBundle->GetBundleTitle() : std::string();
}
std::string StoreBundle::Snapshot::GetDescriptionText() const {
    return storeBundle ? storeBundle->GetDescriptionText() : std::string();
}
std::string StoreBundle::Snapshot::GetUpsellText() const {
    return storeBundle ? storeBundle->GetUpsellText() : std::string();
}
// Gives the in-game price whatever the kind of cost, so IsIAP must tell whether it applies.
Currency StoreBundle::Snapshot::GetCurrencyCost() const {
    return storeBundle ? storeBundle->cost.currency : Currency{};
}
bool StoreBundle::Snapshot::IsIAP() const {
    return storeBundle && storeBundle->IsIAP();
}
std::string StoreBundle::Snapshot::GetPriceString() const {
    return storeBundle ? storeBundle->GetPriceString() : std::string();
}
int StoreBundle::Snapshot::GetAllianceCP() const {
    return storeBundle ? storeBundle->GetAllianceCP() : 0;
}
bool StoreBundle::Snapshot::GetIsPinned() const {
    return storeBundle && storeBundle->GetIsPinned();
}
int StoreBundle::Snapshot::GetSortPriority() const {
    return storeBundle ? storeBundle->GetSortPriority() : 0;
}
const FilePath& StoreBundle::Snapshot::GetIconFilePath() const {
    // A static, because the method returns a reference and needs something that outlives the call
    // when there is no bundle.
    static const FilePath none;
    return storeBundle ? storeBundle->GetIconFilePath() : none;
}
std::string StoreBundle::Snapshot::GetAnalyticsFeaturedCharacter() const {
    return storeBundle ? storeBundle->GetAnalyticsFeaturedCharacter() : std::string();
}
HString StoreBundle::Snapshot::GetLegacyDailyBundleDefinitionId() const {
    return storeBundle ? storeBundle->legacyDailyBundleDefinitionId : HString();
}
HString StoreBundle::Snapshot::GetConfirmationSubheaderLocToken() const {
    return storeBundle ? storeBundle->confirmationSubheaderText : HString();
}
void StoreBundle::Snapshot::GetContent(std::vector<AssetDefinition>& outList,
                                       std::optional<HString> overrideLabel) const {
    if (storeBundle) {
        storeBundle->GetContent(outList, overrideLabel);
    }
}
// Base and bonus are added because the constructor keeps them apart: 300 and 200 give 500.
int64_t StoreBundle::Snapshot::GetAdjustedCurrencyAmount(CurrencyType type) const {
    return baseItems.GetCurrencyAmount(type) + bonusItems.GetCurrencyAmount(type);
}

}  // namespace tsr
