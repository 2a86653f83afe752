/*
 * Grants what a store purchase contains, updates the player's spending record, checks comics
 * against shard limits, and keeps the records of pending and completed purchases. GrantPurchase
 * hands out the goods, while SpentRealMoney moves the totals and timestamps; neither calls the
 * other directly. AddPendingPurchase and FindPendingPurchase share one list per platform and item,
 * ordered oldest first, and the search relies on that order. RecordPurchaseSuccess tells its
 * caller whether a transaction is new, and TimeSinceLastPurchase reads the time that
 * SpentRealMoney stamps.
 */
#include <algorithm>

#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/shard_settings.h"
#include "content/records/player_purchase_data.h"
#include "content/records/purchase_result.h"
#include "content/server_time.h"
#include "engine/text/strings.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_store.h"

namespace tsr {
namespace {

// Claims a purchased comic as the store has always done: items are sold into their contents at once.
void AwardPurchasedComic(const PurchaseableComic& comic, const EarnedFromData& earnedFrom,
                         const std::string& bundleId) {
    ComicManager* comics = ComicManager::GetInstance();
    // Each copy is a claim of its own, so an amount of 3 makes three. Without a comic manager, or
    // with an amount of 0 or less, nothing is awarded.
    for (int given = 0; comics && given < comic.amount; ++given) {
        const AwardedComicEvent event{
            .comicID = comic.comicId.ToString(), .earnedFrom = earnedFrom, .bundleID = bundleId};
        comics->QueueOrClaimComicAndSetUIState(
            event.comicID,
            {.recruitCharacterIfSlotAvailable = false, .sellIfItemComic = true, .forceRecruitIfOwned = false}, event,
            true);
    }
}

}  // namespace

// The flag chooses the source that currencies and comics are attributed to, and also marks the
// currencies as bought.
void PlayerData::GrantPurchase(const PurchaseContext& context, bool bIsIAP) {
    const EarnedFromData earnedFrom(bIsIAP ? EarnedFrom::real_money_purchase : EarnedFrom::DailyBundle,
                                    context.storeBundleID);
    ReportStoreBundlePurchased(context.storeBundleID, PlayerStore::Get().GetPresentationBucket(context.storeBundleID));

    const PurchaseableItems& items = context.purchaseableItems;
    GrantCurrencies(context.GrantedCurrencies(), {.earnedFrom = earnedFrom, .bought = bIsIAP});

    for (const PurchaseableComic& comic : items.comics) {
        AwardPurchasedComic(comic, earnedFrom, context.storeBundleID);
    }
    // Bonus comics carry the same source and bundle as the paid ones.
    for (const PurchaseableComic& comic : context.GetBonusItems().comics) {
        AwardPurchasedComic(comic, earnedFrom, context.storeBundleID);
    }
}

void PlayerData::SpentRealMoney(float amount, const PurchaseContext& context) {
    // The threshold is held against this one payment, not the running total: with a minimum of 5,
    // two payments of 3 do not raise the prompt.
    if (amount >= GameSettingsManager::settings().GetFacebookLoginPromptAfterUSDSpentMin() && CanPromptAuthConnect()) {
        GameStateData& state = Deref(GameStateData::GetInstance());
        state.shouldPromptAuthLogin = true;
        state.metagameMapForceRefresh = true;
    }
    realMoneySpent += amount;
    momentumAnalytics.IncrementPurchasesMade();
    momentumAnalytics.IncrementRevenue(amount);

    // Types may repeat here, for example from a comic and a direct currency; a repeat only sets
    // the same flag and time again.
    std::vector<CurrencyType> bought;
    for (const PurchaseableComic& comic : context.purchaseableItems.comics) {
        if (const ComicBaseData* base = ComicManager::GetComicBaseData(comic.comicId.ToString(), true);
            base && base->IsACurrencyComic()) {
            // A currency comic counts as a purchase of the currencies it sells into, since
            // AwardPurchasedComic asks for item comics to be sold on claim.
            for (const CurrencyType type : base->GetSellResultCurrencies(1).Keys()) {
                bought.push_back(type);
            }
        }
    }
    for (const Currency& currency : context.purchaseableItems.currencies) {
        bought.push_back(currency.currencyType);
    }
    // Read once, so that every timestamp set by this purchase is equal.
    const DateTime now = server_time::Now();
    for (const CurrencyType type : bought) {
        switch (type) {
            case CurrencyType::Orix:
                unusedOrixPurchase = true;
                lastOrixPurchaseTime = now;
                break;
            case CurrencyType::HeroPoints:
                unusedHeroPointsPurchase = true;
                lastHeroPointsPurchaseTime = now;
                break;
            case CurrencyType::CommandPoints:
                unusedCommandPointsPurchase = true;
                lastCommandPointsPurchaseTime = now;
                break;
            case CurrencyType::SupportPoints:
                unusedSupportPointsPurchase = true;
                lastSupportPointsPurchaseTime = now;
                break;
            default: break;
        }
    }
    // Outside the loop, so a purchase without any currency also restarts the time since the last
    // one.
    lastRealMoneySpentTime = now;
}

// Currencies are never refused; a comic is, when it is unknown or would take its shards past their maximum.
bool PlayerData::CanGetItems(const std::vector<Currency>& /*currencies*/, const std::vector<PurchaseableComic>& comics,
                             std::string& title, std::string& message) {
    // Fills both texts and returns false, so a caller can refuse in one statement. When everything
    // is accepted, title and message are left as they came.
    const auto refuse = [&](std::string_view titleToken, std::string_view messageToken) {
        title = LocalizationManager::Localize(titleToken);
        message = LocalizationManager::Localize(messageToken);
        return false;
    };
    for (const PurchaseableComic& comic : comics) {
        const ComicBaseData* base = ComicManager::GetComicBaseData(comic.comicId.ToString(), true);
        if (!base) {
            return refuse(kGenericErrorTitleLocToken, kGenericErrorMessageLocToken);
        }
        const auto* item = As<ComicBaseDataItem>(base);
        // Only shard items have a maximum to respect; other known comics pass.
        if (!item || item->itemType != ItemComicType::Shard) {
            continue;
        }
        const int maximum = ShardSettingsManager::GetMaxShards(item->shardType);
        const int held = GetShards(item->shardType, item->shardIdentifier.ToString());
        const bool atMaximum = held >= maximum;
        // Landing exactly on the maximum is allowed: with 90 held of 100 and 5 shards per item, an
        // amount of 2 passes and 3 is refused.
        if (!atMaximum && held + comic.amount * item->count <= maximum) {
            continue;
        }
        if (item->shardType != ShardType::Character) {
            return refuse(kGenericErrorTitleLocToken, kGenericErrorMessageLocToken);
        }
        // The returned false is dropped here because the hero's name must still be put into the
        // message that refuse has just written.
        refuse(atMaximum ? kMaxCharacterShardsErrorTitleLocToken : kNearMaxCharacterShardsErrorTitleLocToken,
               atMaximum ? kMaxCharacterShardsErrorLocToken : kNearMaxCharacterShardsErrorLocToken);
        message = ReplaceAll(message, kShardsPurchaseErrorHeroReplaceVariable, base->GetLocalizedCombinedName(false));
        return false;
    }
    return true;
}

// A limit of 0 keeps no record, not even the new one, which is still handed back.
std::shared_ptr<PlayerPurchaseData> PlayerData::AddPendingPurchase(const std::string& platformId,
                                                                   const std::string& itemId,
                                                                   const PurchaseContext& context) {
    auto& records = playerPurchaseDataByPlatform.GetOrAdd(platformId).GetOrAdd(itemId);
    auto purchase =
        std::make_shared<PlayerPurchaseData>(std::make_shared<PurchaseContext>(context), itemId, server_time::Now());
    records.push_back(purchase);
    // A negative setting is raised to 0 before the cast; as an unsigned size it would become huge
    // and nothing would be trimmed.
    const auto limit = static_cast<size_t>(
        std::max(0, GameSettingsManager::settings().GetMaxSavedPendingPurchasesPerItemPerPlatform()));
    if (records.size() > limit) {
        // New records go to the back, so the front holds the oldest: with a limit of 3 and 4
        // records, the first is dropped.
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(records.size() - limit));
    }
    return purchase;
}

// Looks for the newest pending record first, then, only for a success, the newest one completed
// with another result. Returns null when neither exists.
std::shared_ptr<PlayerPurchaseData> PlayerData::FindPendingPurchase(const std::string& platformId,
                                                                    const std::string& itemId,
                                                                    EPurchaseResult newResult) const {
    const auto* items = playerPurchaseDataByPlatform.Lookup(platformId);
    const auto* records = items ? items->Lookup(itemId) : nullptr;
    if (!records) {
        return nullptr;
    }
    // Searches from the back, where the latest record was added, and skips null entries.
    const auto newest = [&](auto matches) -> std::shared_ptr<PlayerPurchaseData> {
        const auto found = std::find_if(records->rbegin(), records->rend(),
                                        [&](const auto& record) { return record && matches(*record); });
        return found == records->rend() ? nullptr : *found;
    };
    if (auto pending =
            newest([](const PlayerPurchaseData& r) { return r.state == PlayerPurchaseDataState::Pending; })) {
        return pending;
    }
    if (newResult != EPurchaseResult::ResultSuccess) {
        return nullptr;
    }
    // A purchase that first failed and now succeeds.
    return newest([](const PlayerPurchaseData& r) {
        return r.state == PlayerPurchaseDataState::Completed && r.result != EPurchaseResult::ResultSuccess;
    });
}

// Returns true for an unknown transaction, or for a known one that now names a different purchase.
bool PlayerData::RecordPurchaseSuccess(const std::string& transactionId, const std::string& purchase) {
    const std::string* granted = completedIAPPurchases.Lookup(transactionId);
    // Must be worked out before the writes below, which would make every transaction look known.
    // If "A" is stored, "A" or an empty purchase gives false and "B" gives true; an id stored
    // without a purchase also gives false.
    const bool isNew =
        !completedIAPTable.ContainsKey(transactionId) || (granted && !purchase.empty() && *granted != purchase);
    completedIAPTable.Overwrite(transactionId, server_time::Now());
    // An empty purchase leaves the stored one in place for later comparisons.
    if (!purchase.empty()) {
        completedIAPPurchases.Overwrite(transactionId, purchase);
    }
    return isNew;
}

TimeSpan PlayerData::TimeSinceLastPurchase() const {
    return server_time::Now() - lastRealMoneySpentTime;
}

#if TSR_DEVELOPER
void PlayerData::CheatResetTimeSinceLastPurchase() {
    lastRealMoneySpentTime = DateTime::UnixEpoch();
}

// A value of 7 makes TimeSinceLastPurchase start at about seven days; a negative value puts the
// purchase in the future and makes that span negative.
void PlayerData::CheatSetDaysSinceLastPurchase(int days) {
    lastRealMoneySpentTime = server_time::Now().AddDays(-days);
}
#endif

}  // namespace tsr
