/*
 * Describes the comic pack records to the reflection layer and answers a few questions about a
 * loaded pack or offer. Members that are derived or linked after loading, such as `packID`,
 * `packIDs` and the display configurations, have no key here. To list assets, an offer hands its
 * label to its two configurations, while a pack passes its own `packID` as the label. The
 * configurations then add their texture lists under that label. Configurations must therefore be
 * linked before assets are gathered, or their pictures are left out.
 */
#include "content/records/comic_pack_records.h"

#include <algorithm>

#include "core/json/texture_converters.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"

namespace tsr {

TSR_ENUM(ComicPackJackpotCelebrationType, Regular, HighTier);
TSR_ENUM(OddsDisplayHighlightColor, Default, None);
TSR_ENUM(OddsHelpButton, Default, PersonalHeroesURL, SupportURL, HideButton);

TSR_TYPE(OddsDisplaySettings) {
    TSR_FIELD(highlightColor).Key("HighlightColor");
    TSR_FIELD(sortPriority).Key("SortPriority");
}

TSR_TYPE(ComicSetEntry) {
    TSR_FIELD(comicID).Key("ComicID");
    TSR_FIELD(weight).Key("Weight");
    TSR_FIELD(altComicID).Key("AltComicID");
    TSR_FIELD(disabled).Key("Disabled");
    TSR_FIELD(display).Key("ShowInDisplay");
    TSR_FIELD(featured).Key("Featured");
    TSR_FIELD(oddsDisplaySettings).Key("OddsDisplaySettings");
}

TSR_TYPE(FeaturedComicsInfo) {
    TSR_FIELD(overrideTag).Key("OverrideTag");
    TSR_FIELD(oddsDisplaySettings).Key("OddsDisplaySettings");
    TSR_FIELD(comics).Key("Comics");
}

TSR_TYPE(ComicPackDisplayConfiguration) {
    TSR_FIELD(dynamicTextureList).Key("BackgroundImages").With(DynamicTextureConverter(TextureType::ComicPack));
}

TSR_TYPE(ComicPackOfferButtonDisplayConfiguration) {
    // One converter serves both lists, so backgrounds and overlays are read as the same texture
    // type.
    const DynamicTextureConverter picture(TextureType::ComicPack);
    TSR_FIELD(dynamicBackgroundTextureList).Key("BackgroundImages").With(picture);
    TSR_FIELD(dynamicOverlayTextureList).Key("OverlayImages").With(picture);
    TSR_FIELD(displayBuffedOverlay).Key("BuffedOverlay");
    TSR_FIELD(displayFeaturedOfferButtonOverlay).Key("FeaturedOfferOverlay");
}

TSR_TYPE(ComicPackOfferPageDisplayConfiguration) {
    TSR_FIELD(dynamicTextureList).Key("BackgroundImages").With(DynamicTextureConverter(TextureType::ComicPack));
    TSR_FIELD(colorPaletteOverride).Key("ColorPaletteOverride");
    TSR_FIELD(headerColorPaletteOverride).Key("HeaderColorPaletteOverride");
}

TSR_TYPE(ComicPackBonusRewardAmounts) {
    // These keys start with a digit, which no C++ name may, so member and key cannot share a name.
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
    // The range is half open: bounds of 10 and 13 allow the targets 10, 11 and 12.
    TSR_FIELD(pityCounterTargetMin).Key("PityCounterTargetMinInclusive");
    TSR_FIELD(pityCounterTargetMax).Key("PityCounterTargetMaxExclusive");
}

// `packID`, `comicPackDisplayConfiguration` and `containedRarities` have no key: they follow from
// the pack's place in the store, from `displayConfigName` and from the sets.
TSR_TYPE(ComicPack) {
    TSR_FIELD(upsellKey).Key("UpsellKey");
    TSR_FIELD(upsellKeyLarge).Key("UpsellKey_Large");
    TSR_FIELD(overrideConfirmationSuheadingLocToken).Key("OverrideConfirmationSuheadingLocToken");
    TSR_FIELD(upsellTokenComicLink).Key("UpsellTokenComicLink");
    TSR_FIELD(costOrix).Key("CostOrix");
    TSR_FIELD(costHeroPoints).Key("CostHeroPoints");
    TSR_FIELD(costCommandPoints).Key("CostCommandPoints");
    TSR_FIELD(firstPurchaseDiscountCostOrix).Key("FirstPurchaseDiscountCostOrix");
    TSR_FIELD(firstPurchaseDiscountCostHeroPoints).Key("FirstPurchaseDiscountCostHeroPoints");
    TSR_FIELD(purchaseCount).Key("PurchaseCount");
    TSR_FIELD(comicSets).Key("ComicSets");
    TSR_FIELD(displayConfigName).Key("SmallDisplayConfig");
    TSR_FIELD(highlightFrame).Key("HighlightFrame");
    TSR_FIELD(oddsTitleOverride).Key("OddsTitleOverride");
    TSR_FIELD(playerXPRewardTier).Key("PlayerXPRewardTier");
    TSR_FIELD(hideTokensFromFullCount).Key("HideTokensFromFullCount");
    TSR_FIELD(bonusComicDropRateDisplay).Key("BonusComicDropRateDisplay");
    TSR_FIELD(lockedDescriptionImage).Key("LockedDescriptionImage").With(AssetLocatorConverter(TextureType::ComicPack));
    TSR_FIELD(lockedDescriptionLocToken).Key("LockedDescriptionLocToken");
    TSR_FIELD(bonuses).Key("Bonuses");
    TSR_FIELD(jackpotID).Key("JackpotID");
    // The default must lie below 0, since that hands the decision to the favourite-hero settings;
    // 0 would count as a rate of its own.
    TSR_FIELD(bonusComicDropRate).Key("BonusComicDropRate").Default(-1);
}

// `startTime` and `endTime` have no key because the server's schedule sets them, and `packIDs` has
// none because it is built from `orderedPacks` or from `Pack1` to `Pack3`.
TSR_TYPE(ComicPackOffer) {
    TSR_FIELD(identifier).Key("ID");
    TSR_FIELD(titleKey).Key("OfferTitle");
    TSR_FIELD(subtitleKey).Key("OfferSubtitle");
    TSR_FIELD(bannerKey).Key("BannerText");
    TSR_FIELD(orderedPacks).Key("OrderedPacks");
    TSR_FIELD(Pack1).Key("Pack1");
    TSR_FIELD(Pack2).Key("Pack2");
    TSR_FIELD(Pack3).Key("Pack3");
    TSR_FIELD(maxPackTokenOpenCounts).Key("MaxPackTokenOpenCounts");
    TSR_FIELD(packToShowInDropTable).Key("PackToShowInDropTable");
    TSR_FIELD(visible).Key("Visible");
    TSR_FIELD(ftue).Key("FTUE");
    TSR_FIELD(tokenOnlyOffer).Key("TokenOnlyOffer");
    TSR_FIELD(showPacksWithZeroTokens).Key("ShowPacksWithZeroTokens");
    TSR_FIELD(alwaysShowIfPlayerShouldAccessSupports).Key("AlwaysShowIfPlayerShouldAccessSupports");
    TSR_FIELD(alwaysSeedDraws).Key("AlwaysSeedDraws");
    TSR_FIELD(colorPaletteOverride).Key("ColorPaletteOverride");
    TSR_FIELD(headerColorPaletteOverride).Key("HeaderColorPaletteOverride");
    TSR_FIELD(buttonDisplayConfigName).Key("ButtonDisplayConfig");
    TSR_FIELD(storeDisplayConfigName).Key("StoreDisplayConfig");
    TSR_FIELD(showDropTable).Key("ShowDropTable");
    TSR_FIELD(showIndividualDropTables).Key("ShowIndividualDropTables");
    TSR_FIELD(getYourCoversLocToken).Key("GetYourCoversLocToken");
    TSR_FIELD(packBackgroundFrameOverride).Key("PackBackgroundFrameOverride");
    TSR_FIELD(oddsHelpButton).Key("OddsHelpButton");
}

DateTime ComicPackOffer::DefaultEndTime() {
    // About a thousand years ahead, so an offer that no schedule has touched has, in effect, no
    // end. It counts from the clock at construction, so offers made at different moments can
    // differ in `endTime`.
    return Clock::UtcNow().AddDays(365000);
}

int ComicPackOffer::GetNumPacks() const {
    // An empty id and the "Empty" mark both stand for a free place: a list of one real id, "Empty"
    // and an empty id gives 1, though its size is 3.
    return static_cast<int>(std::ranges::count_if(
        packIDs, [](const HString pack) { return !pack.IsEmpty() && pack.ToString() != kEmptyPack; }));
}

int ComicPackBonusRewardAmounts::GetAmountForRarity(int rarity) const {
    switch (rarity) {
        case 3: return wildCardCharacterShards_3Star;
        case 4: return wildCardCharacterShards_4Star;
        case 5: return wildCardCharacterShards_5Star;
        case 6: return wildCardCharacterShards_6Star;
        // Rarities 1 and 2 end here with every other unlisted value; support shards are read
        // through `GetSupportAmount` instead.
        default: return 0;
    }
}

float ComicPackJackpotSpec::GetTotalPercentChance() const {
    float total = 0;
    for (const Tier& tier : tiers) {
        // The sum is neither clamped nor scaled: tiers of 5 and 2.5 give 7.5, and no tiers give 0.
        total += tier.percentChance;
    }
    return total;
}

void ComicPack::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    // The label argument is ignored, and the locked picture is listed whether or not its path is
    // set.
    outList.push_back({"Comics", packID, lockedDescriptionImage});
    // Null is an ordinary state here and means no pictures behind the pack.
    if (comicPackDisplayConfiguration) {
        comicPackDisplayConfiguration->GetContent(outList, packID);
    }
}

void ComicPackOffer::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    // Unlike in `ComicPack`, null is no ordinary state: both pointers start as empty
    // configurations, and code that links others should keep them set. The label must be given, as
    // both calls unwrap it.
    Deref(storeButtonDisplayConfiguration).GetContent(outList, overrideLabel);
    Deref(storeDisplayConfiguration).GetContent(outList, overrideLabel);
}

void ComicPackDisplayConfiguration::GetContent(std::vector<AssetDefinition>& outList,
                                               std::optional<HString> overrideLabel) const {
    // `value()` throws `std::bad_optional_access` for a missing label, even when the texture list
    // is empty.
    AddOverlays(outList, overrideLabel.value(), dynamicTextureList);
}

void ComicPackOfferButtonDisplayConfiguration::GetContent(std::vector<AssetDefinition>& outList,
                                                          std::optional<HString> overrideLabel) const {
    // Both lists go under the same label, and the two display flags play no part: overlays are
    // listed even while their flags are off.
    AddOverlays(outList, overrideLabel.value(), dynamicBackgroundTextureList);
    AddOverlays(outList, overrideLabel.value(), dynamicOverlayTextureList);
}

void ComicPackOfferPageDisplayConfiguration::GetContent(std::vector<AssetDefinition>& outList,
                                                        std::optional<HString> overrideLabel) const {
    AddOverlays(outList, overrideLabel.value(), dynamicTextureList);
}

}  // namespace tsr
