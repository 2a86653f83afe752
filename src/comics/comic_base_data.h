#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/comic_content_records.h"
#include "content/records/shard_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"

namespace tsr {

class Comic;
class ComicProgressData;
class ComicProgressDataItem;
class ComicWidgetSmallConfig;
struct EarnedFromData;
enum class CurrencyType;

// The definition of a comic: what every copy of it shares.
class ComicBaseData : public IDynamicContent {
public:
    using Currencies = SerializableDictionary<CurrencyType, int64_t>;

    std::string_view addressableGroupId() const override { return "Comics"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    std::string GetIdentifier() const { return identifier.ToString(); }
    void SetIdentifier(HString id) { identifier = id; }
    int GetRarityValue() const { return rarityValue; }
    // An ascended hero counts at the rarity of the hero that it ascended from.
    int GetBaseRarityValue() const;
    bool IsSpecialEdition() const { return specialEdition; }
    bool IsConsolationPrize() const { return isConsolationPrize; }
    bool CanExpire() const { return canExpire; }
    int GetFriendShareCount() const { return friendShareCount; }
    virtual bool IsACurrencyComic() const { return false; }
    virtual bool IsCharacterComic() const { return false; }
    virtual bool IsItemComic() const { return false; }
    virtual bool DisplaySubtitleOnSmallComic() const { return true; }
    virtual bool ShouldBeVisible() const { return true; }

    virtual std::string GetLocalizedName(bool bAllCaps = false) const;
    virtual std::string GetLocalizedSubtitle(bool bAllCaps = false) const;
    virtual std::string GetLocalizedTypeDescription(bool bAllCaps = false) const;
    std::string GetLocalizedCombinedName(bool bAllCaps = false) const;
    // A hero's name with its subtitle, as a sentence names it: "Name (Subtitle)".
    static std::string CombineNameAndSubtitle(std::string_view name, std::string_view subtitle);
    std::string GetLocalizedAttributionLine1() const;
    std::string GetLocalizedAttributionLine2() const;
    std::string GetLocalizedAttributionLine3() const;
    std::string GetLocalizedStory() const;
    // The tokens themselves; with capitals, the "_CAPS" token where the texts have one.
    HString GetName(bool bAllCaps = false) const;
    std::string GetSubtitle(bool bAllCaps = false) const;
    std::string GetTypeDescription(bool bAllCaps = false) const;
    std::string nameCaps() const { return name.ToString() + "_CAPS"; }
    std::string subtitleCaps() const { return subtitle.ToString() + "_CAPS"; }
    std::string typeDescriptionCaps() const { return typeDescription.ToString() + "_CAPS"; }

    // Each is not set when the comic has no such picture.
    SpriteReference GetCoverFilePath() const;
    SpriteReference GetCoverIconFilePath() const;
    SpriteReference GetIconFilePath() const;
    SpriteReference GetRewardSmallIconFilePath() const;

    virtual int GetSellResultCurrency(CurrencyType eCurrencyType, int level) const;
    // Made once and kept: the flat amounts do not depend on the level.
    virtual Currencies GetSellResultCurrencies(int level) const;
    virtual SellResultItemComic GetSellResultItemComic(int /*level*/) const { return sellResultItemComic; }
    CurrencyType GetSellResultCurrencyDisplayType(int level) const;

    virtual std::shared_ptr<Comic> MakeComic(std::shared_ptr<ComicProgressData> progress);
    // Null for a kind that cannot be owned as it is.
    virtual std::shared_ptr<ComicProgressData> MakeProgressData() const { return nullptr; }

    // Each answers the empty text when there is nobody to pick.
    static std::string PickRandomHero(int rarity, bool baseCharacterOnly, bool skipCharactersWithFullShards,
                                      bool checkIfVisible);
    static std::string PickRandomFavoriteHero(int rarity);
    static std::string PickRandomFavoriteSupport();
    // Empty for an empty list.
    static std::string GetRandomFavoriteHeroFromList(const std::vector<std::string>& vFavoriteHeroes);

    HString identifier;
    HString name, subtitle, typeDescription, story;
    HString attributionLine1, attributionLine2, attributionLine3;
    int rarityValue = 1;
    bool specialEdition = false;
    bool isConsolationPrize = false;
    bool canExpire = true;
    int friendShareCount = 0;
    FilePath coverFilePath, coverIconFilePath, iconFilePath, rewardSmallIconFilePath, rewardLargeIconFilePath;
    int SellResultOrix = 0;
    int SellResultHeroPoints = 0;
    int SellResultSupportPoints = 0;
    int SellResultEventReplayTickets = 0;
    int SellResultCommandPoints = 0;
    int SellResultSeasonPassXP = 0;
    int SellResultVIP = 0;
    SellResultItemComic sellResultItemComic;
    mutable Currencies cachedCurrency;
};

// A comic that awards a character, whose identifier it shares.
class ComicBaseDataCharacter : public ComicBaseData {
public:
    ComicBaseDataCharacter() = default;
    // A hero of another rarity, made while the game runs; it is not in the buff list.
    ComicBaseDataCharacter(int uRarity, std::string_view sIdentifier);

    std::string GetCharacterIdentifier() const { return GetIdentifier(); }
    int GetMinEffectiveLevel() const;
    int GetMinDisplayLevel() const;
    bool IncludeInBuffList() const { return includeInBuffList && ShouldBeVisible(); }

    bool IsCharacterComic() const override { return true; }
    bool ShouldBeVisible() const override;
    int GetSellResultCurrency(CurrencyType currency, int level) const override;
    Currencies GetSellResultCurrencies(int level) const override;
    SellResultItemComic GetSellResultItemComic(int level) const override;
    std::shared_ptr<Comic> MakeComic(std::shared_ptr<ComicProgressData> progress) override;
    std::shared_ptr<ComicProgressData> MakeProgressData() const override;

    bool includeInBuffList = true;
};

enum class ItemComicType {
    Boost,
    HealthPack,
    TeamUp,
    ComicPackToken,
    VIP,
    Costume,
    Shard,
    Experience,
    Pick,
    RosterSlot,
    Bundle,
    OrixMultiplier,
    OrixCanister,
};

// A comic that awards boosts, packs, shards or the like when it is claimed.
class ComicBaseDataItem : public ComicBaseData {
public:
    ComicBaseDataItem() = default;
    // A copy of another item with another amount, made while the game runs.
    ComicBaseDataItem(const ComicBaseDataItem& other, int uAmount, HString sIdentifier);

    ItemComicType GetItemType() const { return itemType; }
    int GetCount() const { return count; }
    std::string GetComicPackID() const { return comicPack.ToString(); }
    std::string GetTeamUpCharacterIdentifier() const { return teamUpCharacterID.ToString(); }
    int GetTeamUpAbilitySlot() const { return teamUpAbilitySlot; }
    int GetTeamUpCharacterEffectiveLevel() const;
    int GetTeamUpAbilityLevel() const { return teamUpAbilityLevel; }
    bool IsACostumeComic() const { return !costumeID.IsEmpty(); }
    bool IsWildcardShard() const;
    // Shards and experience are given only under an identifier that ends in an amount.
    bool TakesAmount() const { return itemType == ItemComicType::Shard || itemType == ItemComicType::Experience; }

    // Without a progress record, a wild card picks its hero afresh.
    void Claim(std::string_view sRewardLeaderboardName, const EarnedFromData& earnedFrom,
               const ComicProgressDataItem* progress) const;
    void RerollResolvedWildcardCharacterId(ComicProgressDataItem& progress) const;

    std::string GetLocalizedItemTitle(bool bAllowPackNameRecursion = false) const;
    std::string GetLocalizedName(bool bAllCaps = false) const override;
    std::string GetLocalizedSubtitle(bool bAllCaps = false) const override;
    std::string GetLocalizedTypeDescription(bool bAllCaps = false) const override;
    bool IsItemComic() const override { return true; }
    bool DisplaySubtitleOnSmallComic() const override { return displaySubtitleOnSmallComic; }
    bool ShouldBeVisible() const override;
    std::shared_ptr<Comic> MakeComic(std::shared_ptr<ComicProgressData> progress) override;
    std::shared_ptr<ComicProgressData> MakeProgressData() const override;

    ItemComicType itemType = ItemComicType::Boost;
    int count = 0;
    HString teamUpCharacterID;
    int teamUpCharacterDisplayLevel = 1;
    int teamUpAbilitySlot = -1;
    int teamUpAbilityLevel = 0;
    HString boostName;
    HString comicPack, backupComicPackID;
    bool displaySubtitleOnSmallComic = true;
    bool displayHeroicTokenOverlay = true;
    HString costumeID;
    ShardType shardType = ShardType::Character;
    HString shardIdentifier;

private:
    std::string PickWildcardRecipient() const;
    void ClaimCostume(const EarnedFromData& earnedFrom) const;
    void ClaimShards(const EarnedFromData& earnedFrom, const ComicProgressDataItem* progress) const;
};

enum class MysteryType { None = -1, ComicSet, Rarity };

// A comic that turns into another when it is claimed.
class ComicBaseDataMystery : public ComicBaseData {
public:
    // Draws the comic that it becomes; empty when there is none.
    std::string GetMysteryComic() const;
    std::string BaseCharacterID() const;
    bool CanPlayerReceiveComic() const;
    // The least display level of the first hero in its set; 0 without one.
    int GetFirstCharacterMinDisplayLevel() const;
    std::string GetDisplayItemTypeOverride() const { return displayItemTypeOverride.ToString(); }
    bool ShouldBeVisible() const override;
    // Its record comes only from older saves: a new mystery card is resolved when it is claimed.
    std::shared_ptr<Comic> MakeComic(std::shared_ptr<ComicProgressData> progress) override;

    MysteryType mysteryRewardType = MysteryType::ComicSet;
    HString mysteryComicSet;
    HString displayItemTypeOverride;
};

// A plain comic. One that sells for anything is a currency comic.
class ComicBaseDataSimple : public ComicBaseData {
public:
    bool IsACurrencyComic() const override { return !GetSellResultCurrencies(1).IsEmpty(); }
    std::shared_ptr<Comic> MakeComic(std::shared_ptr<ComicProgressData> progress) override;
    std::shared_ptr<ComicProgressData> MakeProgressData() const override;
};

// A read-only look at one definition, for the store's offers and the reward widgets.
class ComicBaseDataView {
public:
    explicit ComicBaseDataView(const ComicBaseData* definition) : definition(definition) {}

    bool IsCharacterComic() const;
    std::string GetCharacterIdentifier() const;
    // Only a team-up item names one.
    std::optional<std::string> GetTeamUpCharacterIdentifier() const;
    // Each is not set when the comic has no such picture.
    SpriteReference GetRewardLargeIconFilePath() const;
    SpriteReference GetRewardSmallIconFilePath() const;
    // A new cover set-up with the comic's id as its picture key and no amount of its own.
    std::shared_ptr<ComicWidgetSmallConfig> GetWidgetSmallConfig() const;
    const ComicBaseData* GetBaseData() const { return definition; }

private:
    const ComicBaseData* definition;
};

}  // namespace tsr
