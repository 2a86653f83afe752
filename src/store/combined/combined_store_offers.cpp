#include "store/combined/combined_store_offers.h"

#include <set>

#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "core/time/date_time_extension.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "store/daily_bundle_definition.h"
#include "store/store_bundle_condition.h"
#include "store/store_wall.h"

namespace tsr {

namespace {

constexpr int kCurrencyTypeCount = 9;

}  // namespace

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
    customPriceString = Currency{priceCurrencyType, priceCurrencyAmount}.Format();
    for (const DailyBundleDefinitionComicItem& comic : definition.comics) {
        nonFeaturedComicRewards.emplace_back(comic.comicId.ToString(), comic.quantity);
    }
    purchased = CurrentPlayer().IsBundlePurchased(dailyBundleDefinitionId, endTime);
}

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
    switch (snapshot.GetCachedCanPurchase()) {
        case StoreBundleCanPurchaseResult::CannotPurchase_ComingSoon: currentlyAvailable = false; break;
        case StoreBundleCanPurchaseResult::CannotPurchase_AlreadyPurchased: purchased = true; break;
        default: break;
    }
}

void CombinedStoreBundleOfferData::ExtractRewardSummaryData(std::string& titleToken,
                                                            std::vector<std::string>& rewardIds,
                                                            std::vector<int>& rewardAmounts,
                                                            std::vector<int>& currencyAmounts) const {
    titleToken = titleLocToken;
    currencyAmounts.clear();
    for (int type = 0; type < kCurrencyTypeCount; ++type) {
        for (const Currency& currency : currencyRewards) {
            if (static_cast<int>(currency.currencyType) == type && currency.amount >= 1) {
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
        if (titleToken.empty()) {
            if (const ComicBaseData* comic = ComicManager::GetComicBaseData(featuredComicId, true)) {
                titleToken = comic->GetName(true).ToString();
            }
        }
    }
    const size_t offset = featured ? 1 : 0;
    for (size_t i = 0; i < nonFeaturedComicRewards.size(); ++i) {
        const PurchaseableComic& comic = nonFeaturedComicRewards[i];
        rewardIds.push_back(comic.comicId.ToString());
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
    if (displayConfig) {
        backgroundImages = displayConfig->backgroundImages;
    }
}

bool CombinedStoreBundleOffer::NeedsRefresh(const CombinedStoreBundleOffer& newOffer) const {
    const CombinedStoreBundleOfferData& held = *offerData;
    const CombinedStoreBundleOfferData& fresh = *newOffer.offerData;
    return held.currentlyAvailable != fresh.currentlyAvailable || held.purchased != fresh.purchased ||
           DateTimeExtension::GetSeconds(held.endTime) != DateTimeExtension::GetSeconds(fresh.endTime);
}

int64_t CombinedStoreVaultOfferView::GetHaveTokensCount() const {
    int64_t count = 0;
    for (const CombinedStoreVaultPackData& pack : offer->packs) {
        count += pack.haveTokensCount;
    }
    return count;
}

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
        if (counted.insert(pack.packId).second) {
            count += pack.haveTokensCount;
        }
    }
    return count;
}

}  // namespace tsr
