/*
 * Describes the comic catalogue, the comic store and the currency purchase bonus to the reflection
 * layer, and gathers the downloadable assets that the first two refer to. The catalogue files a
 * comic's assets under a label worked out from the character it awards, while the store files an
 * offer's under the offer's own identifier. Copying a store is split in two:
 * TransferJsonProperties takes the settings, and CopyFrom adds the sets, packs, offers and token
 * count exclusions.
 */
#include "comics/comic_holders.h"

#include <optional>
#include <utility>
#include <vector>

#include "comics/comic_base_data.h"
#include "content/dynamic_content.h"
#include "content/records/comic_content_records.h"
#include "content/records/comic_pack_records.h"
#include "content/records/comic_records.h"
#include "core/collections/lists.h"
#include "core/ids/hstring.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"

namespace tsr {

// The map `seasonPassRounds` is left out on purpose: it is mutable and holds only the rounds made
// on request, not catalogue content.
TSR_TYPE(ComicDataHolder) {
    TSR_FIELD(baseData);
    TSR_FIELD(comicConversionBaseData);
    TSR_FIELD(comicSharingMaxCharacterRarity);
    TSR_FIELD(sortedShardComics);
    TSR_FIELD(baseDataThatAwardsCharacter);
    TSR_FIELD(baseDataThatAwardsTeamUpCharacter);
    TSR_FIELD(baseDataThatAwardsCostume);
    TSR_FIELD(shardComicBaseDataThatAwardsCharacter);
    TSR_FIELD(shardComicBaseDataThatAwardsSupport);
    TSR_FIELD(evolvedCharacterBaseData);
    TSR_FIELD(dailyRewardsData);
    TSR_FIELD(vipRewardsData);
    TSR_FIELD(vipSettingsData);
    TSR_FIELD(OrixCanisterBaseData);
    TSR_FIELD(orixMultiplierBaseData);
    TSR_FIELD(seasonPassBaseData);
    TSR_FIELD(seasonPassesRepeat);
    TSR_FIELD(codeRedemptionRewardBaseData);
}

// A field added here must also be copied, either in TransferJsonProperties or in CopyFrom, or a
// copied store will lack it.
TSR_TYPE(ComicStoreData) {
    TSR_FIELD(comicSets).Key("ComicSets");
    TSR_FIELD(comicSetsParents).Key("ComicSetsParents");
    TSR_FIELD(comicSetsFeaturedComics).Key("ComicSetsFeaturedComics");
    TSR_FIELD(comicSetsFeaturedComicsWeight).Key("ComicSetsFeaturedComicsWeight");
    TSR_FIELD(comicPacks).Key("ComicPacks");
    TSR_FIELD(comicPackOffers).Key("ComicPackOffers");
    TSR_FIELD(offerForChapter).Key("OfferForChapter");
    TSR_FIELD(defaultOffer).Key("DefaultOffer");
    TSR_FIELD(defaultComicPackTokenPack).Key("DefaultComicPackTokenPack");
    TSR_FIELD(defaultPackDisplayConfig).Key("DefaultPackDisplayConfig");
    TSR_FIELD(defaultOfferDisplayConfig).Key("DefaultOfferDisplayConfig");
    TSR_FIELD(packBonusRewards).Key("PackBonusRewards");
    TSR_FIELD(jackpots).Key("Jackpots");
    TSR_FIELD(comicPacksExcludedFromTokenCount);
    TSR_FIELD(packDisplayConfigs).Key("PackDisplayConfigs");
    TSR_FIELD(offerButtonDisplayConfigs).Key("OfferButtonDisplayConfigs");
    TSR_FIELD(offerPageDisplayConfigs).Key("OfferPageDisplayConfigs");
}

TSR_TYPE(MonetizerBonusConfigData) {
    TSR_FIELD(dropTables).Key("DropTables");
    TSR_FIELD(enabled).Key("Enabled");
    TSR_FIELD(minPlayerAgeToReceiveMonetizerBonus).Key("MinPlayerAgeToReceiveMonetizerBonus");
    TSR_FIELD(displayProbabilityMonetizer).Key("DisplayProbabilityMonetizer");
    TSR_FIELD(displayProbabilityNonMonetizer).Key("DisplayProbabilityNonMonetizer");
    TSR_FIELD(daysSinceLastPurchaseToGiveRewards).Key("DaysSinceLastPurchaseToGiveRewards");
    TSR_FIELD(showCurrencyPurchaseBonusRewardsBanner).Key("ShowCurrencyPurchaseBonusRewardsBanner");
    // This key has an underscore before PC that the member's name does not, so the two cannot be
    // derived from each other.
    TSR_FIELD(currencyPurchaseBonusRewardsHelpURLPC).Key("CurrencyPurchaseBonusRewardsHelpURL_PC");
    TSR_FIELD(currencyPurchaseBonusRewardsHelpURL).Key("CurrencyPurchaseBonusRewardsHelpURL");
}

// The override label is unnamed because it is ignored: comics take theirs from GetLabelForData and
// a multiplier's picture goes under the multiplier's own id.
void ComicDataHolder::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    for (const auto& [id, comic] : baseData) {
        comic->GetContent(outList, GetLabelForData(id));
    }
    for (const auto& [id, multiplier] : orixMultiplierBaseData) {
        AddPicture(outList, id, multiplier.icon.imagePath);
    }
    for (const SeasonPassBaseData& pass : seasonPassBaseData.Values()) {
        pass.GetContent(outList, std::nullopt);
    }
}

// Each miss falls back to the comic's own id: no hero comic under this id, a character that the
// manager does not know, or an empty category. With the category "C", comics X and Y of that
// character both give "C"; without one they give X and Y.
HString ComicDataHolder::GetLabelForData(HString comicId) const {
    const auto* comic = As<ComicBaseDataCharacter>(baseDataThatAwardsCharacter[comicId].Value);
    const CharacterBaseData* character =
        comic ? Deref(CharacterManager::GetInstance()).TryGetData(HString(comic->GetCharacterIdentifier())) : nullptr;
    return character && !character->uniqueCategory.IsEmpty() ? character->uniqueCategory : comicId;
}

// Compares each id only with the last one kept, so equal ids must already stand together: a, a, b
// gives a, b, but a, b, a stays as it is.
void ComicDataHolder::CleanDuplicatesFromSortedShardComics() {
    std::vector<HString> kept;
    for (const HString id : sortedShardComics) {
        if (id != ListExtension::LastOrDefault(kept)) {
            kept.push_back(id);
        }
    }
    sortedShardComics = std::move(kept);
}

void ComicStoreData::CopyFrom(const ComicStoreData& other) {
    TransferJsonProperties(other);
    // Packs and offers are held by shared pointer and go through the copy helper; a plain
    // assignment would leave both stores pointing at the same objects.
    ICopyableExtensions::CopyFrom(comicPacks, other.comicPacks);
    ICopyableExtensions::CopyFrom(comicPackOffers, other.comicPackOffers);
    comicSets = other.comicSets;
    comicPacksExcludedFromTokenCount = other.comicPacksExcludedFromTokenCount;
}

// Plain assignment copies the shared pointers, not what they point at, so both stores then share
// the same jackpots, bonus rewards, featured comics and display configurations.
void ComicStoreData::TransferJsonProperties(const ComicStoreData& other) {
    comicSetsParents = other.comicSetsParents;
    comicSetsFeaturedComics = other.comicSetsFeaturedComics;
    comicSetsFeaturedComicsWeight = other.comicSetsFeaturedComicsWeight;
    offerForChapter = other.offerForChapter;
    defaultOffer = other.defaultOffer;
    defaultComicPackTokenPack = other.defaultComicPackTokenPack;
    defaultPackDisplayConfig = other.defaultPackDisplayConfig;
    defaultOfferDisplayConfig = other.defaultOfferDisplayConfig;
    packBonusRewards = other.packBonusRewards;
    jackpots = other.jackpots;
    packDisplayConfigs = other.packDisplayConfigs;
    offerButtonDisplayConfigs = other.offerButtonDisplayConfigs;
    offerPageDisplayConfigs = other.offerPageDisplayConfigs;
}

void ComicStoreData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    for (const auto& offer : comicPackOffers) {
        // An offer's assets go under its own identifier whatever label was passed in; only the
        // packs below receive the caller's label.
        Deref(offer).GetContent(outList, offer->identifier);
    }
    for (const auto& pack : comicPacks.Values()) {
        Deref(pack).GetContent(outList, overrideLabel);
    }
}

}  // namespace tsr
