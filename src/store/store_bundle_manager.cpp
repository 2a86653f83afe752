/*
 * Loads the store's bundle table, completes it and works out which bundles a storefront may show.
 * SetData is where loaded content enters: it stamps the ids, drops sales that could not be
 * granted, derives the replacement and bucket lists and builds the key indexes, in that order. For
 * each pass over a storefront, a StoreBundleVisibilityContext is filled by InitAndUpdatePlayerData
 * from those lists, the walls and the player's data, and is then asked about single bundles. The
 * server's offer windows are kept apart from the content and are replaced as a whole whenever a
 * new list arrives.
 */
#include "store/store_bundle_manager.h"

#include <algorithm>
#include <vector>

#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/records/daily_bundle_definition.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "store/store_bundle.h"
#include "store/store_holders.h"
#include "store/store_wall_manager.h"

namespace tsr {

TSR_TYPE(StoreBundleManager, Component) {
    TSR_FIELD(dataAsset);
}

namespace {

// Stands in for the table while there is no content, so that GetStoreBundleTable can return a
// reference in either case. The static lives on after the call, which a local table would not.
const SerializableDictionary<HString, std::shared_ptr<StoreBundle>>& NoBundles() {
    static const SerializableDictionary<HString, std::shared_ptr<StoreBundle>> none;
    return none;
}

}  // namespace

void StoreBundleManager::StartLoading() {
    if (isLoaded) {
        return;
    }
    // The load reports back through SetData, so isLoaded changes only when that call brings
    // content. If it brings null, a later StartLoading starts again.
    downloadAddressableOp =
        AssetReferenceLoader::Load<StoreBundlesHolder>(dataAsset, {this, &StoreBundleManager::SetData});
}

// The loaded content is the manager's to complete. The tables' indexes are built here, on the main thread, before the
// manager reports itself loaded, so that no look-up meets a table while it is being built.
namespace {

// The replacements in the table's order, and each bucket's bundles by falling presentation priority, the table's order
// breaking ties. Buckets come in the order of their first bundle.
void DeriveBundleLists(StoreBundlesHolder& holder) {
    // Both lists are emptied first, so running this again on the same holder does not double the
    // entries.
    holder.overrideBundleIds.clear();
    holder.storeBundlesByPresentationBucket.Clear();
    std::vector<std::shared_ptr<StoreBundle>> bucketed;
    for (const auto& [id, bundle] : holder.storeBundleTable) {
        if (!bundle) {
            continue;
        }
        if (!bundle->GetStoreBundleIdToOverride().empty()) {
            holder.overrideBundleIds.push_back(id);
        }
        if (!bundle->GetPresentationBucket().empty()) {
            bucketed.push_back(bundle);
            // The bucket is created here, before the sort, to fix the order of the buckets. With A
            // (bucket x, priority 1), B (y, 5) and C (x, 5) in the table, the sorted order is B,
            // C, A, yet x still comes before y; x then holds C, A and y holds B.
            holder.storeBundlesByPresentationBucket.GetOrAdd(HString::Create(bundle->GetPresentationBucket()));
        }
    }
    // The sort must be stable, since equal priorities are to keep the order of the table.
    StableSort(bucketed, [](const std::shared_ptr<StoreBundle>& a, const std::shared_ptr<StoreBundle>& b) {
        return a->GetPresentationPriority() > b->GetPresentationPriority();
    });
    for (const std::shared_ptr<StoreBundle>& bundle : bucketed) {
        holder.storeBundlesByPresentationBucket.GetOrAdd(HString::Create(bundle->GetPresentationBucket()))
            .push_back(bundle->ID);
    }
}

// A sale's currency bonus is granted only on top of a currency that its base bundle gives: one that the base lacks
// would be shown and paid for but never granted. Such a sale is refused when the table loads, so that no price and
// grant differ.
void RefuseSalesBeyondTheirBase(StoreBundlesHolder& holder) {
    // Ids are collected first and removed after the loop, because removing an entry would disturb
    // the table being walked. It also means that each sale is judged against the full table,
    // whatever its position.
    std::vector<HString> refused;
    for (const auto& [id, bundle] : holder.storeBundleTable) {
        if (!bundle || bundle->storeBundleIdToOverride.IsEmpty()) {
            continue;
        }
        // A sale whose base is not in the table, or is null there, has nothing to be compared with
        // and stays in the table.
        const std::shared_ptr<StoreBundle>* base = holder.storeBundleTable.Lookup(bundle->storeBundleIdToOverride);
        if (!base || !*base) {
            continue;
        }
        const std::vector<Currency>& baseCurrencies = (*base)->items.currencies;
        for (const Currency& currency : bundle->items.currencies) {
            // Only the currency type is compared, not the amount. Where the base gives 100 of one
            // currency, a sale with 150 of the same passes, while a sale that adds 10 of a second
            // currency is refused.
            const bool baseGivesIt =
                std::any_of(baseCurrencies.begin(), baseCurrencies.end(),
                            [&](const Currency& own) { return own.currencyType == currency.currencyType; });
            if (currency.amount > 0 && !baseGivesIt) {
                Log::Error(
                    "The sale bundle {} gives {} {}, a currency that its base bundle {} does not give and a purchase "
                    "could not grant; the sale is not loaded",
                    id.ToString(), currency.amount, EnumName(currency.currencyType),
                    bundle->storeBundleIdToOverride.ToString());
                refused.push_back(id);
                // One missing currency is enough; stopping here keeps the id from being listed
                // twice.
                break;
            }
        }
    }
    for (const HString id : refused) {
        holder.storeBundleTable.Remove(id);
    }
}

}  // namespace

void StoreBundleManager::SetData(StoreBundlesHolder* loaded) {
    data = loaded;
    if (data) {
        // A bundle's id and its conditions' owner are the table's key.
        for (const auto& [id, bundle] : data->storeBundleTable) {
            if (bundle) {
                // The id has to be set before the lists are derived, since DeriveBundleLists
                // copies bundle->ID into the bucket lists.
                bundle->ID = id;
                for (const std::shared_ptr<StoreBundleCondition>& condition : bundle->conditions) {
                    if (condition) {
                        condition->SetStoreBundleID(id);
                    }
                }
            }
        }
        // Refusal comes before derivation, so that neither the replacement list nor a bucket names
        // a removed sale. The indexes come last, when the table no longer changes.
        RefuseSalesBeyondTheirBase(*data);
        DeriveBundleLists(*data);
        PreloadAllSerializableDictionaries();
    }
    // Set after all the steps above, so whoever sees IsLoaded() return true finds the lists and
    // indexes complete. Null content leaves the manager not loaded.
    isLoaded = data != nullptr;
}

void StoreBundleManager::PreloadAllSerializableDictionaries() const {
    // The windows do not belong to the content, so their index is built even when there is none.
    offerServerVisibility.BuildKeyIndexTable();
    if (data) {
        data->presentationBuckets.BuildKeyIndexTable();
        data->storeBundleTable.BuildKeyIndexTable();
        data->storeBundlesByPresentationBucket.BuildKeyIndexTable();
    }
}

float StoreBundleManager::LoadingProgress() const {
    return isLoaded ? 1 : downloadAddressableOp.IsValid() ? downloadAddressableOp.PercentComplete() : 0;
}

// Returns null as long as no content is set, so callers have to test the result.
std::shared_ptr<StoreBundle> StoreBundleManager::GetStoreBundle(std::string_view id) const {
    return data ? data->storeBundleTable.GetValue(HString::Create(id)) : nullptr;
}

const SerializableDictionary<HString, std::shared_ptr<StoreBundle>>& StoreBundleManager::GetStoreBundleTable() const {
    return data ? data->storeBundleTable : NoBundles();
}

void StoreBundleManager::SetOfferServerVisibility(const std::vector<ComicPackOfferVisibilityInfo>& windows) {
    // The new list replaces the old one: an offer that it leaves out no longer has a window.
    offerServerVisibility.Clear();
    const DailyBundleConfig* daily = DailyBundleConfig::Inst();
    for (const ComicPackOfferVisibilityInfo& window : windows) {
        // When an offer id occurs twice, the first window is kept and later ones are ignored.
        if (offerServerVisibility.ContainsKey(window.offerID)) {
            continue;
        }
        // The id is checked against what is loaded at this moment, so the windows of store bundles
        // have to arrive after SetData. An id that is neither a bundle nor a daily visibility
        // group is dropped.
        if (GetStoreBundle(window.offerID) || (daily && daily->HasVisibilityGroup(window.offerID))) {
            offerServerVisibility.Add(window.offerID, window);
        }
    }
    // Sent on each call, even when the list is empty or equal to the one before.
    UIManager::BroadcastEvent("OnDailyBundlesChanged");
}

bool StoreBundleManager::TryGetServerVisibilityForOffer(std::string_view offerId,
                                                        ComicPackOfferVisibilityInfo& info) const {
    return offerServerVisibility.TryGetValue(offerId, info);
}

bool StoreBundleManager::GetPresentationBucketProperties(
    std::string_view bucketId, std::shared_ptr<PresentationBucketProperties>& properties) const {
    properties = data ? data->presentationBuckets.GetValue(HString::Create(bucketId)) : nullptr;
    return properties != nullptr;
}

bool StoreBundleManager::IsStoreBundleVisible(std::string_view bundleId,
                                              const StoreBundleVisibilityContext& context) const {
    const std::shared_ptr<StoreBundle> bundle = GetStoreBundle(bundleId);
    return bundle && bundle->IsVisible(context);
}

void StoreBundleManager::CheatAddBundleOffer(std::string_view comicId) {
    if constexpr (kDeveloperBuild) {
        // A refusal is only logged. The featured comic is still set below, so a second call can
        // switch the comic of a bundle that is already forced.
        if (!StoreBundle::SetForcedVisibility(kCheatBundleId, Ternary::TernaryTrue)) {
            Log::Error("The bundle {} is forced already", kCheatBundleId);
        }
        if (const std::shared_ptr<StoreBundle> bundle = GetStoreBundle(kCheatBundleId)) {
            // This changes the bundle in the table itself, so every holder of that shared pointer
            // sees the new comic.
            bundle->featuredComicId = HString::Create(comicId);
        }
    }
}

void StoreBundleManager::PopulateHighestPriorityVisibleOverrideBundles(StoreBundleVisibilityContext& context) const {
    context.highestPriorityVisibleOverrideStoreBundles.clear();
    if (!data) {
        return;
    }
    const StoreWallManager* walls = StoreWallManager::Inst();
    for (const HString id : data->overrideBundleIds) {
        const std::shared_ptr<StoreBundle> bundle = GetStoreBundle(id.ToString());
        // Without a wall manager no replacement is chosen, and base bundles are then not
        // overridden. A replacement that is on no wall the player can see must not hide its base.
        if (!bundle || bundle->storeBundleIdToOverride.IsEmpty() || !bundle->MeetsBaseDisplayConditions() || !walls ||
            !walls->MeetsAnyWallConditions(bundle->GetID())) {
            continue;
        }
        // Indexing adds an empty string for a base met for the first time. It is filled at once
        // below, because an empty choice gives no held bundle.
        std::string& chosen = context.highestPriorityVisibleOverrideStoreBundles[bundle->GetStoreBundleIdToOverride()];
        const std::shared_ptr<StoreBundle> held = chosen.empty() ? nullptr : GetStoreBundle(chosen);
        // The comparison is strict, so on a tie the earlier bundle in the table stays. Priorities
        // 3, 5 and 5 for one base choose the second bundle.
        if (!held || held->GetOverridePriority() < bundle->GetOverridePriority()) {
            chosen = bundle->GetID();
        }
    }
}

void StoreBundleManager::PopulatePresentationBucketCandidateBundles(StoreBundleVisibilityContext& context) const {
    context.storeBundleCanditatesForAllPresentationBuckets.clear();
    const PlayerData* player = CurrentPlayerOrNull();
    if (!data || !player) {
        return;
    }
    // Read once, so that all buckets are measured against the same server time.
    const DateTime now = GameClient::GetCurrentServerTime();
    for (const auto& [bucketId, bundleIds] : data->storeBundlesByPresentationBucket) {
        std::shared_ptr<PresentationBucketProperties> properties;
        GetPresentationBucketProperties(bucketId.ToString(), properties);
        // A bucket without properties gets -1, which means no limit, and it has no cooldown
        // either.
        const int capacity = properties ? properties->capacity : -1;
        if (properties && properties->cooldownMinutes > 0) {
            DateTime lastPurchase;
            player->GetLastPurchaseTimeForPresentationBucket(bucketId.ToString(), lastPurchase);
            // The bucket opens again exactly when the cooldown ends: with 60 minutes and a
            // purchase at 10:00 it is skipped at 10:59 and considered at 11:00.
            if (now < lastPurchase.AddMinutes(properties->cooldownMinutes)) {
                continue;
            }
        }
        if (capacity == 0 || bundleIds.empty()) {
            continue;
        }
        const auto enabled = context.playerDataEnabledBundleCountsPerBucket.find(bucketId.ToString());
        // Bundles already enabled for the player use up places first. With a capacity of 3 and one
        // enabled, two places are left; with four enabled the result is -1 and no candidate is
        // added.
        int free = capacity - (enabled != context.playerDataEnabledBundleCountsPerBucket.end() ? enabled->second : 0);
        for (const HString id : bundleIds) {
            // A negative capacity never stops the loop, although free is negative from the start
            // in that case.
            if (free <= 0 && capacity >= 0) {
                break;
            }
            const std::shared_ptr<StoreBundle> bundle = GetStoreBundle(id.ToString());
            // The list runs by falling priority, so the free places go to the highest bundles that
            // pass. Bundles already enabled are passed over without using a place, since they are
            // in the count above, and replacements are never candidates themselves.
            if (bundle && bundle->storeBundleIdToOverride.IsEmpty() &&
                !player->IsStoreBundlePresentationEnabled(bundle->GetID()) && bundle->MeetsBaseDisplayConditions()) {
                context.storeBundleCanditatesForAllPresentationBuckets.insert(bundle->GetID());
                --free;
            }
        }
    }
}

// The order matters: the candidate step reads the enabled counts per bucket, which neither of the
// manager's two steps writes, so the player's update has to run before it. Without a current
// player, that update is skipped and the candidate set ends up empty.
void StoreBundleVisibilityContext::InitAndUpdatePlayerData() {
    const StoreBundleManager* manager = StoreBundleManager::Inst();
    if (manager) {
        manager->PopulateHighestPriorityVisibleOverrideBundles(*this);
    }
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->UpdateAndPopulatePresentationBucketEnabledBundles(*this);
    }
    if (manager) {
        manager->PopulatePresentationBucketCandidateBundles(*this);
    }
}

bool StoreBundleVisibilityContext::IsOverridden(std::string_view bundleId) const {
    return highestPriorityVisibleOverrideStoreBundles.contains(bundleId);
}

// False both when the base has no visible replacement and when another replacement won.
bool StoreBundleVisibilityContext::IsHighestPriorityOverride(std::string_view replacementId,
                                                             std::string_view baseId) const {
    const auto found = highestPriorityVisibleOverrideStoreBundles.find(baseId);
    return found != highestPriorityVisibleOverrideStoreBundles.end() && found->second == replacementId;
}

bool StoreBundleVisibilityContext::IsBundleInPresentationBucketCandidates(std::string_view bundleId) const {
    return storeBundleCanditatesForAllPresentationBuckets.contains(bundleId);
}

}  // namespace tsr
