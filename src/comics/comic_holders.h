#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/comic_content_records.h"
#include "content/records/comic_pack_records.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "core/values/ref_pointer.h"

namespace tsr {

class ComicBaseData;
class ComicConversionData;
class ComicPack;
class ComicPackBonusRewardAmounts;
class ComicPackJackpotSpec;
class ComicPackOffer;
class DailyRewardsData;
class DisplayProbabilityEntry;
class FeaturedComicsInfo;
class MonetizerDropTableEntry;

// The comic catalogue.
class ComicDataHolder : public IDynamicContent {
public:
    using Comics = SerializableDictionary<HString, RefPointer<ComicBaseData>>;

    std::string_view addressableGroupId() const override { return "Comics"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    // The comics of one character's unique category download together; any other under its own id.
    HString GetLabelForData(HString comicId) const;
    // Shrinks each run of equal ids to one.
    void CleanDuplicatesFromSortedShardComics();

    Comics baseData;
    SerializableDictionary<HString, std::shared_ptr<ComicConversionData>> comicConversionBaseData;  // By retired comic.
    int comicSharingMaxCharacterRarity = 0;
    std::vector<HString> sortedShardComics;
    Comics baseDataThatAwardsCharacter, baseDataThatAwardsTeamUpCharacter, baseDataThatAwardsCostume;
    Comics shardComicBaseDataThatAwardsCharacter, shardComicBaseDataThatAwardsSupport;
    Comics evolvedCharacterBaseData;
    std::shared_ptr<DailyRewardsData> dailyRewardsData;
    std::optional<VipRewardsData> vipRewardsData;
    std::optional<VipSettingsData> vipSettingsData;
    SerializableDictionary<HString, tsr::OrixCanisterBaseData> OrixCanisterBaseData;
    SerializableDictionary<HString, OrixMultiplierBaseData> orixMultiplierBaseData;
    SerializableDictionary<HString, SeasonPassBaseData> seasonPassBaseData;
    // The seasons start again, in the order of their dates, once the last has ended, as an event's runs do: each
    // round is as long as the first one's, from the first season's start to the last one's end.
    bool seasonPassesRepeat = false;
    // The seasons of the later rounds that have been asked for, by their identifiers.
    mutable std::map<std::string, SeasonPassBaseData, std::less<>> seasonPassRounds;
    SerializableDictionary<HString, CodeRedemptionRewardBaseData> codeRedemptionRewardBaseData;
};

// The comic store's sets, packs and offers.
class ComicStoreData : public IDynamicContent {
public:
    void CopyFrom(const ComicStoreData& other);
    // Takes all but the sets, the packs, the offers and the packs left out of the token count.
    void TransferJsonProperties(const ComicStoreData& other);
    std::string_view addressableGroupId() const override { return "Store"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    SerializableDictionary<HString, std::vector<ComicSetEntry>> comicSets;
    SerializableDictionary<HString, HString> comicSetsParents;
    SerializableDictionary<HString, std::vector<std::shared_ptr<FeaturedComicsInfo>>> comicSetsFeaturedComics;
    SerializableDictionary<HString, float> comicSetsFeaturedComicsWeight;
    SerializableDictionary<HString, std::shared_ptr<ComicPack>> comicPacks;
    std::vector<std::shared_ptr<ComicPackOffer>> comicPackOffers;
    SerializableDictionary<HString, HString> offerForChapter;
    HString defaultOffer, defaultComicPackTokenPack;
    HString defaultPackDisplayConfig, defaultOfferDisplayConfig;
    SerializableDictionary<HString, std::shared_ptr<ComicPackBonusRewardAmounts>> packBonusRewards;
    SerializableDictionary<HString, std::shared_ptr<ComicPackJackpotSpec>> jackpots;
    std::vector<HString> comicPacksExcludedFromTokenCount;
    // The display configurations by name; the packs and offers are given theirs after loading.
    SerializableDictionary<HString, std::shared_ptr<ComicPackDisplayConfiguration>> packDisplayConfigs;
    SerializableDictionary<HString, std::shared_ptr<ComicPackOfferButtonDisplayConfiguration>>
        offerButtonDisplayConfigs;
    SerializableDictionary<HString, std::shared_ptr<ComicPackOfferPageDisplayConfiguration>> offerPageDisplayConfigs;
};

// The bonus that may follow a purchase of currency.
struct MonetizerBonusConfigData {
    void CopyFrom(const MonetizerBonusConfigData& other) { *this = other; }

    SerializableDictionary<HString, std::vector<std::shared_ptr<MonetizerDropTableEntry>>> dropTables;
    bool enabled = false;
    int minPlayerAgeToReceiveMonetizerBonus = 0;
    std::vector<std::shared_ptr<DisplayProbabilityEntry>> displayProbabilityMonetizer, displayProbabilityNonMonetizer;
    int64_t daysSinceLastPurchaseToGiveRewards = -1;
    bool showCurrencyPurchaseBonusRewardsBanner = false;
    HString currencyPurchaseBonusRewardsHelpURLPC;
    HString currencyPurchaseBonusRewardsHelpURL;
};

}  // namespace tsr
