/*
 * Turns vault, bundle and comic-pack records, together with the current player's tokens and
 * purchases, into the plain data that the combined store's widgets show. Vault and comic offers
 * are rebuilt in place by Setup, which fills the offer's own data first because the pack filter
 * reads its expiry. Bundle offers are built whole by their constructors, one for daily bundles and
 * one for store bundles. The results are snapshots: a later change of tokens, claims or day
 * appears only in a newly built offer, and NeedsRefresh compares the held offer with such a new
 * one. Vault prices and comic packs ask the same per-day record whether a discount is left.
 */
#include "store/combined/combined_store_offers.h"

#include <set>

#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/progression/shard_settings.h"
#include "content/records/comic_pack_records.h"
#include "content/records/kelm_feature.h"
#include "content/records/store_records.h"
#include "content/records/vault_offer.h"
#include "net/game_client.h"
#include "store/vault_manager.h"

#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/records/daily_bundle_definition.h"
#include "core/time/date_time_extension.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "store/store_bundle_condition.h"
#include "store/store_wall.h"

namespace tsr {

namespace {

// Length of the currency amounts in the reward summary, which are indexed by the numeric value of
// the currency type. A type whose value is 9 or more would be passed over there.
constexpr int kCurrencyTypeCount = 9;

// Whether today, on the device's calendar, has not had its discounted purchase yet.
bool TodaysDiscountIsLeft(std::string_view priceId) {
    // The day is taken from server time. Vault price ids and comic pack ids both come through
    // here, so an id used by both would share one discount a day.
    return !CurrentPlayer().TookComicPackDiscountOnDayOf(priceId, GameClient::GetCurrentServerTime());
}

}  // namespace

// Plain costs are not compared. For an unchanged price record they only switch to 0, either when
// tokens arrive, which haveTokensCount shows, or for the reset once everything is claimed, which
// the offer sees through its collected count.
bool CombinedStoreVaultPackData::NeedsRefresh(const CombinedStoreVaultPackData& newPack) const {
    return haveTokensCount != newPack.haveTokensCount || discounted != newPack.discounted ||
           discountCostHeroPoints != newPack.discountCostHeroPoints || locked != newPack.locked;
}

CombinedStoreVaultOfferData::CombinedStoreVaultOfferData(const VaultOfferInfo& offerInfo, const VaultOffer& vaultOffer,
                                                         const VaultInstance& vaultInstance)
    : offerId(offerInfo.offerID),
      titleLocToken(vaultOffer.title.ToString()),
      collected(vaultInstance.claimedComics),
      expired(offerInfo.expired),
      expiresAt(offerInfo.expiresAt) {}

// Can be called again on the same object, since both lists are emptied first. Prices are walked in
// record order, and that order matters because a price's lock may depend on the ones listed before
// it.
void CombinedStoreVaultOffer::Setup(const VaultOfferInfo& offerInfo, const VaultOffer& vaultOffer,
                                    const VaultInstance& vaultInstance) {
    packs.clear();
    rewards.clear();
    offerData = CombinedStoreVaultOfferData(offerInfo, vaultOffer, vaultInstance);
    // An expired vault shows no comics, yet it can still list prices below for which the player
    // holds tokens.
    if (!offerData.expired) {
        for (size_t i = 0; i < vaultInstance.comics.size(); ++i) {
            // The claimed flags may be fewer than the comics; a comic without a flag counts as not
            // earned.
            const bool earned = i < vaultInstance.claimedList.size() && vaultInstance.claimedList[i];
            rewards.emplace_back(vaultInstance.comics[i], earned, static_cast<int>(i));
        }
    }
    const PlayerData& player = CurrentPlayer();
    // Taken from the claimed counter, not from the flags read above. With 10 comics and 7 claimed,
    // 3 are left.
    const int unclaimed = static_cast<int>(vaultInstance.comics.size()) - vaultInstance.claimedComics;
    const bool allClaimed = unclaimed <= 0;
    std::set<std::string> listed;
    for (const VaultPrice& price : vaultOffer.prices) {
        const std::string priceId = price.identifier.ToString();
        // The lock is judged against the ids already accepted into this list, so a price that was
        // filtered out earlier does not count as listed.
        const bool locked = price.Locked(vaultInstance.claimedComics, listed);
        const int64_t tokens = player.GetComicPackTokenCount(priceId);
        // One token covers the price, and a reset costs nothing once every comic is claimed. In
        // both cases the three plain costs are shown as 0.
        const bool free = tokens >= 1 || (price.IsReset() && allClaimed);
        // Tokens keep a price open after the vault has expired; without them it goes away with the
        // vault.
        const bool available = tokens >= 1 || !offerData.expired;
        // A draw price must not ask for more comics than are left: with 3 unclaimed, a draw of 5
        // is dropped even if the player has a token for it, while a draw of 3 stays. A reset draws
        // nothing, so it only needs to be available.
        const bool fits = price.IsReset() ? available : available && unclaimed >= price.drawCount;
        if (!fits || (locked && !price.visibleWhenLocked)) {
            continue;
        }
        // The reference points into the vector, so nothing may be added to packs until this entry
        // is filled.
        CombinedStoreVaultPackData& pack = packs.emplace_back();
        pack.priceId = priceId;
        pack.drawCount = price.drawCount;
        pack.haveTokensCount = tokens;
        pack.costHeroPoints = free ? 0 : price.costHeroPoints;
        pack.costOrix = free ? 0 : price.costOrix;
        pack.costCommandPoints = free ? 0 : price.costCommandPoints;
        // Decided by the price record and the day, not by tokens. The discount costs below are
        // copied whatever the answer is, so they mean something only together with this flag.
        pack.discounted = DailyDealIsActive(price);
        pack.discountCostHeroPoints = price.firstPurchaseDiscountCostHeroPoints;
        pack.discountCostOrix = price.firstPurchaseDiscountCostOrix;
        pack.discountCostCommandPoints = price.firstPurchaseDiscountCostCommandPoints;
        pack.locked = locked;
        pack.requiresToken = price.requiresToken;
        pack.missingRequiredTokenLocToken = price.missingRequiredTokenLocToken.ToString();
        // Done only for prices that passed the filter, locked but visible ones included, so that
        // later prices see exactly what the store shows.
        listed.insert(priceId);
    }
}

// A reset has no daily deal. For other prices the record must offer a discount first, and only
// then is the player's use of it today looked up.
bool CombinedStoreVaultOffer::DailyDealIsActive(const VaultPrice& price) {
    if (price.IsReset()) {
        return false;
    }
    const std::pair<int, int> costs[] = {{price.costHeroPoints, price.firstPurchaseDiscountCostHeroPoints},
                                         {price.costOrix, price.firstPurchaseDiscountCostOrix},
                                         {price.costCommandPoints, price.firstPurchaseDiscountCostCommandPoints}};
    // Every currency the price charges needs its own discounted cost of at least 1. A price of 500
    // Hero Points discounted to 250 passes; if it also costs 100 Orix with a discount cost of 0,
    // there is no deal. Currencies with no cost are not checked.
    for (const auto& [cost, discount] : costs) {
        if (cost > 0 && discount < 1) {
            return false;
        }
    }
    return TodaysDiscountIsLeft(price.identifier.ToString());
}

// The list sizes are compared before the loops, which lets them index both offers with the same
// position.
bool CombinedStoreVaultOffer::NeedsRefresh(const CombinedStoreVaultOffer& newOffer) const {
    if (offerData.expired != newOffer.offerData.expired || offerData.collected != newOffer.offerData.collected ||
        packs.size() != newOffer.packs.size() || rewards.size() != newOffer.rewards.size()) {
        return true;
    }
    for (size_t i = 0; i < packs.size(); ++i) {
        if (packs[i].NeedsRefresh(newOffer.packs[i])) {
            return true;
        }
    }
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Only the comic's identity and place are compared here; progress in claiming is covered
        // by the collected count above.
        if (rewards[i].comicId != newOffer.rewards[i].comicId) {
            return true;
        }
    }
    return false;
}

// The alliance points and the real-money flag keep their defaults, as a daily bundle is priced
// here in game currency only.
CombinedStoreBundleOfferData::CombinedStoreBundleOfferData(const DailyBundleSnapshot& snapshot,
                                                           const DailyBundleDefinition& definition)
    : offerId(snapshot.offerId),
      dailyBundleDefinitionId(snapshot.bundleId),
      titleLocToken(snapshot.bundleTitle),
      descriptionLocToken(definition.descriptionText.ToString()),
      upsellLocToken(snapshot.upsellText),
      confirmationSubheaderLocToken(definition.confirmationSubheaderText.ToString()),
      currentlyAvailable(snapshot.currentlyAvailable),
      startTime(snapshot.startTime),
      endTime(snapshot.endTime),
      featuredComicId(snapshot.featuredComicId),
      analyticsFeaturedCharacter(definition.analyticsFeaturedCharacter.ToString()),
      currencyRewards(definition.currencies),
      backgroundColor(snapshot.backgroundColor),
      iconFilePath(snapshot.iconFilePath),
      isPinned(definition.isPinned),
      sortPriority(definition.sortPriority) {
    // One currency is shown, and Hero Points win: a definition with 300 Hero Points and 50 Command
    // Points is priced at 300 Hero Points. With neither cost set, the price is 0 Hero Points.
    if (definition.heroPointsCost >= 1) {
        priceCurrencyType = CurrencyType::HeroPoints;
        priceCurrencyAmount = definition.heroPointsCost;
    } else if (definition.commandPointsCost >= 1) {
        priceCurrencyType = CurrencyType::CommandPoints;
        priceCurrencyAmount = definition.commandPointsCost;
    } else {
        priceCurrencyType = CurrencyType::HeroPoints;
        priceCurrencyAmount = 0;
    }
    // Formats the pair chosen above, so it has to follow the choice.
    customPriceString = Currency{priceCurrencyType, priceCurrencyAmount}.Format();
    for (const DailyBundleDefinitionComicItem& comic : definition.comics) {
        nonFeaturedComicRewards.emplace_back(comic.comicId.ToString(), comic.quantity);
    }
    // The end time is part of the question, so the answer belongs to this run of the bundle and
    // not to its id alone.
    purchased = CurrentPlayer().IsBundlePurchased(dailyBundleDefinitionId, endTime);
}

// The display configuration may be null, which leaves the background colour at None. Availability
// and purchase state start as buyable and are corrected by the switch at the end.
CombinedStoreBundleOfferData::CombinedStoreBundleOfferData(
    const StoreBundle::Snapshot& snapshot, const StoreWallItemDisplayConfigCombinedStoreWidget* displayConfig)
    : offerId(snapshot.GetID()),
      dailyBundleDefinitionId(snapshot.GetLegacyDailyBundleDefinitionId().ToString()),
      titleLocToken(snapshot.GetBundleTitle()),
      descriptionLocToken(snapshot.GetDescriptionText()),
      upsellLocToken(snapshot.GetUpsellText()),
      confirmationSubheaderLocToken(snapshot.GetConfirmationSubheaderLocToken().ToString()),
      priceCurrencyType(snapshot.GetCurrencyCost().GetCurrencyType()),
      priceCurrencyAmount(snapshot.GetCurrencyCost().GetAmount()),
      hasRealMoneyPrice(snapshot.IsIAP()),
      customPriceString(snapshot.GetPriceString()),
      currentlyAvailable(true),
      purchased(false),
      startTime(snapshot.GetStartTime()),
      endTime(snapshot.GetEndTime()),
      featuredComicId(snapshot.GetFeaturedComicId().ToString()),
      analyticsFeaturedCharacter(snapshot.GetAnalyticsFeaturedCharacter()),
      commandPointsForAlliance(snapshot.GetAllianceCP()),
      currencyRewards(snapshot.GetAllItems().currencies),
      backgroundColor(displayConfig ? displayConfig->backgroundColor : ColorType::None),
      iconFilePath(snapshot.GetIconFilePath()),
      isPinned(snapshot.GetIsPinned()),
      sortPriority(snapshot.GetSortPriority()) {
    bool featuredSeen = false;
    for (const PurchaseableComic& comic : snapshot.GetAllItems().comics) {
        if (comic.comicId.IsEmpty() || comic.amount == 0) {
            continue;
        }
        // One copy of the featured comic is taken out, because it is shown separately. With an
        // amount of 3, 2 stay among the other rewards; with 1, none do. Only the first matching
        // entry is reduced, and a later entry for the same comic is kept whole.
        if (!featuredSeen && comic.comicId.ToString() == featuredComicId) {
            // The featured comic stands for one of them.
            featuredSeen = true;
            if (comic.amount - 1 > 0) {
                nonFeaturedComicRewards.emplace_back(comic.comicId.ToString(), comic.amount - 1);
            }
            continue;
        }
        nonFeaturedComicRewards.push_back(comic);
    }
    // Uses the purchase check cached in the snapshot. Results other than these two leave the offer
    // available and not purchased.
    switch (snapshot.GetCachedCanPurchase()) {
        case StoreBundleCanPurchaseResult::CannotPurchase_ComingSoon: currentlyAvailable = false; break;
        case StoreBundleCanPurchaseResult::CannotPurchase_AlreadyPurchased: purchased = true; break;
        default: break;
    }
}

// The outputs are overwritten, so the caller may reuse its own vectors. Reward amounts line up
// with reward ids by index, and the featured comic, when there is one, comes first in both.
void CombinedStoreBundleOfferData::ExtractRewardSummaryData(std::string& titleToken,
                                                            std::vector<std::string>& rewardIds,
                                                            std::vector<int>& rewardAmounts,
                                                            std::vector<int>& currencyAmounts) const {
    titleToken = titleLocToken;
    currencyAmounts.clear();
    // Walks the types in numeric order and takes the first entry of each type with an amount of at
    // least 1; the break then moves on to the next type.
    for (int type = 0; type < kCurrencyTypeCount; ++type) {
        for (const Currency& currency : currencyRewards) {
            if (static_cast<int>(currency.currencyType) == type && currency.amount >= 1) {
                // Allocated at the first amount found, which keeps the vector empty when no
                // currency is given. The slots of types that are not in the bundle stay 0.
                if (currencyAmounts.empty()) {
                    currencyAmounts.assign(kCurrencyTypeCount, 0);
                }
                currencyAmounts[static_cast<size_t>(type)] = static_cast<int>(currency.amount);
                break;
            }
        }
    }
    rewardIds.clear();
    rewardAmounts.clear();
    const bool featured = !featuredComicId.empty();
    if (featured) {
        rewardIds.push_back(featuredComicId);
        // The featured comic's name stands in only when the bundle has no title, and only if data
        // for that comic is found; otherwise the title stays empty.
        if (titleToken.empty()) {
            if (const ComicBaseData* comic = ComicManager::GetComicBaseData(featuredComicId, true)) {
                titleToken = comic->GetName(true).ToString();
            }
        }
    }
    // Shifts the indexes below by one when the featured comic holds slot 0 of the reward ids.
    const size_t offset = featured ? 1 : 0;
    for (size_t i = 0; i < nonFeaturedComicRewards.size(); ++i) {
        const PurchaseableComic& comic = nonFeaturedComicRewards[i];
        rewardIds.push_back(comic.comicId.ToString());
        // Single copies are left at 0, so 0 here means one. With a featured comic, then one comic
        // once and another three times, the amounts are 0, 0, 3: size 1 + 2, with the 3 at index 1
        // + 1.
        if (comic.amount >= 2) {
            if (rewardAmounts.empty()) {
                rewardAmounts.assign(offset + nonFeaturedComicRewards.size(), 0);
            }
            rewardAmounts[offset + i] = comic.amount;
        }
    }
}

CombinedStoreBundleOffer::CombinedStoreBundleOffer(const DailyBundleSnapshot& snapshot,
                                                   const DailyBundleDefinition& definition)
    : offerData(std::make_shared<CombinedStoreBundleOfferData>(snapshot, definition)),
      backgroundImages(definition.dynamicTextureList) {}

CombinedStoreBundleOffer::CombinedStoreBundleOffer(const StoreBundle::Snapshot& snapshot,
                                                   const StoreWallItemDisplayConfigCombinedStoreWidget* displayConfig)
    : offerData(std::make_shared<CombinedStoreBundleOfferData>(snapshot, displayConfig)) {
    // A store bundle without a display configuration has no background images.
    if (displayConfig) {
        backgroundImages = displayConfig->backgroundImages;
    }
}

// Both offers must hold data, as the default constructor leaves the pointer null. End times are
// compared in seconds, so a moved end time refreshes the offer even when nothing else has changed.
bool CombinedStoreBundleOffer::NeedsRefresh(const CombinedStoreBundleOffer& newOffer) const {
    const CombinedStoreBundleOfferData& held = *offerData;
    const CombinedStoreBundleOfferData& fresh = *newOffer.offerData;
    return held.currentlyAvailable != fresh.currentlyAvailable || held.purchased != fresh.purchased ||
           DateTimeExtension::GetSeconds(held.endTime) != DateTimeExtension::GetSeconds(fresh.endTime);
}

// Comic packs carry discount costs only while discounted, and 0 otherwise, so these comparisons
// also react when a deal starts or ends.
bool CombinedStoreComicPackData::NeedsRefresh(const CombinedStoreComicPackData& newPack) const {
    return haveTokensCount != newPack.haveTokensCount || discounted != newPack.discounted ||
           discountCostOrix != newPack.discountCostOrix || discountCostHeroPoints != newPack.discountCostHeroPoints;
}

CombinedStoreComicOfferData::CombinedStoreComicOfferData(const ComicOfferInfo& offerInfo,
                                                         const ComicPackOffer& comicPackOffer)
    : offerId(offerInfo.comicOfferID),
      titleLocToken(comicPackOffer.titleKey.ToString()),
      bannerLocToken(comicPackOffer.bannerKey.ToString()),
      getYourCoversLocToken(comicPackOffer.getYourCoversLocToken.ToString()),
      colorPaletteOverride(comicPackOffer.colorPaletteOverride.ToString()),
      showDropTable(comicPackOffer.showDropTable),
      showIndividualDropTables(comicPackOffer.showIndividualDropTables),
      expired(offerInfo.expired),
      tokenOnlyOffer(comicPackOffer.tokenOnlyOffer),
      showPacksWithZeroTokens(comicPackOffer.showPacksWithZeroTokens),
      supports(comicPackOffer.alwaysShowIfPlayerShouldAccessSupports),
      packBackgroundFrameOverride(comicPackOffer.packBackgroundFrameOverride.ToString()) {
    // Without a manager instance the expiry time keeps its default value.
    if (const ComicPackManager* manager = ComicPackManager::GetInstance()) {
        expiresAt = manager->GetComicPackExpireTime(offerId);
    }
    // A palette in the store display configuration wins over the offer's own, but an empty one
    // does not erase it.
    if (comicPackOffer.storeDisplayConfiguration &&
        !comicPackOffer.storeDisplayConfiguration->colorPaletteOverride.IsEmpty()) {
        colorPaletteOverride = comicPackOffer.storeDisplayConfiguration->colorPaletteOverride.ToString();
    }
    const auto& settings = GameSettingsManager::settings();
    const int cutOff = settings.GetDisableComicStoreDropTableAfterDayZeroTime();
    // A cut-off below 1 means there is none. Otherwise the player's day zero must lie strictly
    // before it: with a cut-off of 1000, a day zero at 999 keeps the drop tables and one at 1000
    // loses them.
    const bool allowed = settings.EnableComicStoreDropTable() &&
                         (cutOff < 1 || DateTimeExtension::GetSeconds(CurrentPlayer().GetDayZeroTime()) < cutOff);
    // The settings can only take drop tables away; when allowed, the offer's own two flags stand.
    if (!allowed) {
        showDropTable = false;
        showIndividualDropTables = false;
    }
}

bool CombinedStoreComicOfferData::NeedsRefresh(const CombinedStoreComicOfferData& newData) const {
    return expired != newData.expired;
}

// Can be called again on the same object: data, backgrounds and packs are all replaced. The offer
// data comes first because the pack filter reads its flags.
void CombinedStoreComicOffer::Setup(const ComicOfferInfo& offerInfo, const ComicPackOffer& comicPackOffer) {
    offerData = CombinedStoreComicOfferData(offerInfo, comicPackOffer);
    backgroundImages = comicPackOffer.storeDisplayConfiguration
                           ? comicPackOffer.storeDisplayConfiguration->dynamicTextureList
                           : std::vector<DynamicTextureSubstitutionSpec>{};
    packs.clear();
    const PlayerData& player = CurrentPlayer();
    // The index runs over the record's slots, not over the accepted packs, because the token open
    // limits are stored by slot. With slots A, empty, B and limits 1, 5, 10, B becomes the second
    // pack listed and still gets 10.
    for (size_t i = 0; i < comicPackOffer.packIDs.size(); ++i) {
        const std::string packId = comicPackOffer.packIDs[i].ToString();
        if (packId.empty() || packId == ComicPackOffer::kEmptyPack) {
            continue;
        }
        const int64_t tokens = player.GetComicPackTokenCount(packId);
        // A running offer lists its packs with or without tokens. After expiry a pack needs a
        // token to stay, unless the offer is token-only and set to show packs with zero tokens.
        if (tokens < 1 && offerData.expired && !(offerData.tokenOnlyOffer && offerData.showPacksWithZeroTokens)) {
            continue;
        }
        const ComicPack* found = ComicPackManager::GetComicPack(packId);
        // Ids that have no valid pack record are skipped, so the list may be shorter than the
        // offer's slots.
        if (!found || !found->IsValid()) {
            continue;
        }
        const ComicPack& pack = *found;
        CombinedStoreComicPackData& data = packs.emplace_back();
        data.packId = packId;
        data.maxTokenOpenCount =
            i < comicPackOffer.maxPackTokenOpenCounts.size() ? comicPackOffer.maxPackTokenOpenCounts[i] : 0;
        data.haveTokensCount = tokens;
        data.upsellLocToken = pack.upsellKey.ToString();
        data.largeUpsellLocToken = pack.upsellKeyLarge.ToString();
        data.upsellTokenComicLink = pack.upsellTokenComicLink.ToString();
        // Unlike vault prices, these keep the full cost even when the player holds tokens for the
        // pack.
        data.costOrix = pack.costOrix;
        data.costHeroPoints = pack.costHeroPoints;
        data.costCommandPoints = pack.costCommandPoints;
        data.highlightFrame = pack.highlightFrame.ToString();
        data.numComics = static_cast<int>(pack.comicSets.size());
        // The rate is filled in only for packs with an upsell text. The display rate comes first,
        // then the pack's own rate, then the configured rate for this number of comics, which is
        // why numComics is set earlier. A negative rate means not set, while 0 is a real value and
        // stops the search.
        if (!pack.upsellKey.IsEmpty()) {
            if (pack.bonusComicDropRateDisplay >= 0) {
                data.bonusDropRateForUpsell = pack.bonusComicDropRateDisplay;
            } else if (pack.bonusComicDropRate >= 0) {
                data.bonusDropRateForUpsell = pack.bonusComicDropRate;
            } else {
                data.bonusDropRateForUpsell = PersonalHeroesConfig::settings().GetBonusComicDropRate(data.numComics);
            }
        }
        // Tokens rule out the discount here, and a discounted cost in either currency is enough,
        // whereas a vault price needs one for every currency it charges.
        if (tokens < 1 && (pack.firstPurchaseDiscountCostOrix > 0 || pack.firstPurchaseDiscountCostHeroPoints > 0) &&
            TodaysDiscountIsLeft(packId)) {
            data.discounted = true;
            data.discountCostOrix = pack.firstPurchaseDiscountCostOrix;
            data.discountCostHeroPoints = pack.firstPurchaseDiscountCostHeroPoints;
        }
        // Unless bonus shards are enabled and the player has unlocked the feature, the flags stay
        // false and the count 0.
        if (ShardSettingsManager::PackBonusShardsEnabled() && player.IsFeatureUnlocked(KelmFeature::FavoriteHeroes)) {
            const ComicPackBonusRewardAmounts amounts = ComicPackManager::GetTotalPackBonusRewardAmounts(packId);
            const int rarity3 = amounts.GetAmountForRarity(3);
            const int rarity4 = amounts.GetAmountForRarity(4);
            const int rarity5 = amounts.GetAmountForRarity(5);
            const int rarity6 = amounts.GetAmountForRarity(6);
            const int support = amounts.GetSupportAmount();
            data.containsRarity3Shards = rarity3 > 0;
            data.containsRarity4Shards = rarity4 > 0;
            data.containsRarity5Shards = rarity5 > 0;
            data.containsRarity6Shards = rarity6 > 0;
            data.containsSupportShards = support > 0;
            data.numShardsContained = rarity3 + rarity4 + rarity5 + rarity6 + support;
        }
        // Left unset when the pack has no display configuration, which differs from a
        // configuration whose image list is empty.
        if (pack.comicPackDisplayConfiguration) {
            data.backgroundImages = pack.comicPackDisplayConfiguration->dynamicTextureList;
        }
    }
}

// Packs are compared by position, so the size check must come before the loop.
bool CombinedStoreComicOffer::NeedsRefresh(const CombinedStoreComicOffer& newOffer) const {
    if (packs.size() != newOffer.packs.size() || offerData.expired != newOffer.offerData.expired) {
        return true;
    }
    for (size_t i = 0; i < packs.size(); ++i) {
        if (packs[i].NeedsRefresh(newOffer.packs[i])) {
            return true;
        }
    }
    return false;
}

// The view must hold an offer. Each listed price adds its own balance, with no check for repeated
// ids.
int64_t CombinedStoreVaultOfferView::GetHaveTokensCount() const {
    int64_t count = 0;
    for (const CombinedStoreVaultPackData& pack : offer->packs) {
        count += pack.haveTokensCount;
    }
    return count;
}

// Tokens are held per pack id, and an offer may list the same pack in several slots. If one pack
// with 4 tokens appears twice, the total is 4 and not 8.
int64_t CombinedStoreComicOfferView::GetHaveTokensCount() const {
    const std::vector<CombinedStoreComicPackData>& packs = offer->packs;
    if (packs.empty()) {
        return 0;
    }
    if (packs.size() == 1) {
        return packs.front().haveTokensCount;
    }
    std::set<std::string> counted;
    int64_t count = 0;
    for (const CombinedStoreComicPackData& pack : packs) {
        // The insert reports true only the first time an id is seen, so later slots of the same
        // pack add nothing.
        if (counted.insert(pack.packId).second) {
            count += pack.haveTokensCount;
        }
    }
    return count;
}

}  // namespace tsr
