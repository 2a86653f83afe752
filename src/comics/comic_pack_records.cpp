/*
 * Binds the comic store's records to the keys of their content and answers small questions about
 * them, such as sums and counts. The key strings are what the content has to match, so a field can
 * be renamed freely while a changed key no longer finds its value. The methods below only read
 * their record and keep no state between calls.
 */
#include "comics/comic_pack_records.h"

#include <algorithm>

#include "core/json/texture_converters.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"

namespace tsr {

TSR_ENUM(ComicPackJackpotCelebrationType, Regular, HighTier);

TSR_TYPE(ComicSetEntry) {
    TSR_FIELD(comicID).Key("ComicID");
    TSR_FIELD(weight).Key("Weight");
    TSR_FIELD(altComicID).Key("AltComicID");
    TSR_FIELD(disabled).Key("Disabled");
    TSR_FIELD(display).Key("ShowInDisplay");
    TSR_FIELD(featured).Key("Featured");
}

TSR_TYPE(FeaturedComicsInfo) {
    TSR_FIELD(overrideTag).Key("OverrideTag");
    TSR_FIELD(comics).Key("Comics");
}

TSR_TYPE(ComicPackBonusRewardAmounts) {
    TSR_FIELD(wildCardCharacterShards_3Star).Key("3StarWildCardCharacterShards");
    TSR_FIELD(wildCardCharacterShards_4Star).Key("4StarWildCardCharacterShards");
    TSR_FIELD(wildCardCharacterShards_5Star).Key("5StarWildCardCharacterShards");
    TSR_FIELD(wildCardCharacterShards_6Star).Key("6StarWildCardCharacterShards");
    TSR_FIELD(wildCardCharacterShards_Support).Key("SupportWildCardCharacterShards");
}

TSR_TYPE(ComicPackBonusRewardSpec) {
    TSR_FIELD(comicPackBonusRewardId).Key("Bonus");
    TSR_FIELD(count).Key("Count");
    TSR_FIELD(suppressBatching).Key("SuppressBatching");
}

TSR_TYPE(ComicPackJackpotSpec::Tier) {
    TSR_FIELD(percentChance).Key("PercentChance");
    TSR_FIELD(amounts).Key("Amounts");
    TSR_FIELD(celebrationType).Key("CelebrationType");
}

TSR_TYPE(ComicPackJackpotSpec) {
    TSR_FIELD(tiers).Key("Tiers");
    // By their keys the two targets form a half-open range: 10 and 13 allow 10, 11 and 12.
    TSR_FIELD(pityCounterTargetMin).Key("PityCounterTargetMinInclusive");
    TSR_FIELD(pityCounterTargetMax).Key("PityCounterTargetMaxExclusive");
}

// packID has no key here, yet GetContent passes it on, so it has to be filled in by other means.
TSR_TYPE(ComicPack) {
    TSR_FIELD(costOrix).Key("CostOrix");
    TSR_FIELD(costHeroPoints).Key("CostHeroPoints");
    TSR_FIELD(costCommandPoints).Key("CostCommandPoints");
    TSR_FIELD(firstPurchaseDiscountCostOrix).Key("FirstPurchaseDiscountCostOrix");
    TSR_FIELD(firstPurchaseDiscountCostHeroPoints).Key("FirstPurchaseDiscountCostHeroPoints");
    TSR_FIELD(comicSets).Key("ComicSets");
    TSR_FIELD(playerXPRewardTier).Key("PlayerXPRewardTier");
    TSR_FIELD(lockedDescriptionImage).Key("LockedDescriptionImage").With(AssetLocatorConverter(TextureType::ComicPack));
    TSR_FIELD(lockedDescriptionLocToken).Key("LockedDescriptionLocToken");
    TSR_FIELD(bonuses).Key("Bonuses");
    TSR_FIELD(jackpotID).Key("JackpotID");
    // With -1 as the default, a pack that states no rate can be told from one that sets it to 0.
    TSR_FIELD(bonusComicDropRate).Key("BonusComicDropRate").Default(-1);
    TSR_FIELD(containedRarities).Key("ContainedRarities");
}

// The start and end times have no keys here; RefreshTimedOffers writes them from the server's
// window when it opens the offer.
TSR_TYPE(ComicPackOffer) {
    TSR_FIELD(identifier).Key("ID");
    TSR_FIELD(titleKey).Key("OfferTitle");
    TSR_FIELD(subtitleKey).Key("OfferSubtitle");
    TSR_FIELD(bannerKey).Key("BannerText");
    TSR_FIELD(packIDs).Key("OrderedPacks");
    TSR_FIELD(visible).Key("Visible");
    TSR_FIELD(ftue).Key("FTUE");
    TSR_FIELD(tokenOnlyOffer).Key("TokenOnlyOffer");
    TSR_FIELD(showPacksWithZeroTokens).Key("ShowPacksWithZeroTokens");
    TSR_FIELD(alwaysShowIfPlayerShouldAccessSupports).Key("AlwaysShowIfPlayerShouldAccessSupports");
    TSR_FIELD(alwaysSeedDraws).Key("AlwaysSeedDraws");
}

// Counted from the moment of the call, so two calls give slightly different times.
DateTime ComicPackOffer::DefaultEndTime() {
    return Clock::UtcNow().AddDays(365000);
}

// Blank and placeholder slots are left out: A, kEmptyPack, B counts as 2. Do not use the result as
// a bound for indexing packIDs, which still holds all three.
int ComicPackOffer::GetNumPacks() const {
    return static_cast<int>(std::ranges::count_if(
        packIDs, [](const HString pack) { return !pack.IsEmpty() && pack.ToString() != kEmptyPack; }));
}

// Support shards belong to no rarity and have to be read from their own field; rarities outside 3
// to 6 answer 0.
int ComicPackBonusRewardAmounts::GetAmountForRarity(int rarity) const {
    switch (rarity) {
        case 3: return wildCardCharacterShards_3Star;
        case 4: return wildCardCharacterShards_4Star;
        case 5: return wildCardCharacterShards_5Star;
        case 6: return wildCardCharacterShards_6Star;
        default: return 0;
    }
}

// The plain sum of the tiers, not capped at 100: tiers of 5 and 2.5 give 7.5, and no tiers give 0.
float ComicPackJackpotSpec::GetTotalPercentChance() const {
    float total = 0;
    for (const Tier& tier : tiers) {
        total += tier.percentChance;
    }
    return total;
}

// Appends to the list and leaves what it already holds; the optional argument has no effect here.
void ComicPack::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    outList.push_back({"Comics", packID, lockedDescriptionImage});
}

}  // namespace tsr
