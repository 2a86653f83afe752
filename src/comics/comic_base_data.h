#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/comic_content_records.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "save/shard_type.h"

namespace tsr {

class Comic;
class ComicProgressData;
class ComicProgressDataItem;
struct EarnedFromData;
enum class CurrencyType;

// The definition of a comic: what every copy of it shares.
class ComicBaseData : public IDynamicContent {
public:
    using Currencies = SerializableDictionary<CurrencyType, int64_t>;

    std::string_view addressableGroupId() const override { return "Comics"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    std::string GetIdentifier() const { return identifier.ToString(); }
    int GetRarityValue() const { return rarityValue; }
    virtual bool IsACurrencyComic() const { return false; }
    virtual bool IsCharacterComic() const { return false; }
    virtual bool IsItemComic() const { return false; }
    virtual bool DisplaySubtitleOnSmallComic() const { return true; }
    virtual bool ShouldBeVisible() const { return true; }

    virtual std::string GetLocalizedName(bool bAllCaps = false) const;
    virtual std::string GetLocalizedSubtitle(bool bAllCaps = false) const;
    virtual std::string GetLocalizedTypeDescription(bool bAllCaps = false) const;
    std::string GetLocalizedCombinedName(bool bAllCaps = false) const;

    // Each is not set when the comic has no such picture.
    SpriteReference GetCoverFilePath() const;
    SpriteReference GetCoverIconFilePath() const;
    SpriteReference GetIconFilePath() const;
    SpriteReference GetRewardSmallIconFilePath() const;

    virtual int GetSellResultCurrency(CurrencyType currency, int level) const;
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

protected:
    static std::string CombineNameAndSubtitle(std::string_view name, std::string_view subtitle);
};

// A comic that awards a character, whose identifier it shares.
class ComicBaseDataCharacter : public ComicBaseData {
public:
    ComicBaseDataCharacter() = default;
    // A hero of another rarity, made while the game runs; it is not in the buff list.
    ComicBaseDataCharacter(int uRarity, std::string_view sIdentifier);

    std::string GetCharacterIdentifier() const { return GetIdentifier(); }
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
    int GetCount() const { return count; }
    std::string GetTeamUpCharacterIdentifier() const { return teamUpCharacterID.ToString(); }
    int GetTeamUpAbilitySlot() const { return teamUpAbilitySlot; }
    int GetTeamUpCharacterEffectiveLevel() const;
    int GetTeamUpAbilityLevel() const { return teamUpAbilityLevel; }
    bool IsACostumeComic() const { return !costumeID.IsEmpty(); }
    bool IsWildcardShard() const;
    // Shards and experience are given only under an identifier that ends in an amount.
    bool TakesAmount() const { return itemType == ItemComicType::Shard || itemType == ItemComicType::Experience; }

    // Without a progress record, a wild card picks its hero afresh.
    void Claim(std::string_view rewardLeaderboardName, const EarnedFromData& earnedFrom,
               const ComicProgressDataItem* progress) const;
    void RerollResolvedWildcardCharacterId(ComicProgressDataItem& progress) const;

    std::string GetLocalizedItemTitle() const;
    std::string GetLocalizedName(bool bAllCaps = false) const override;
    std::string GetLocalizedSubtitle(bool bAllCaps = false) const override;
    std::string GetLocalizedTypeDescription(bool bAllCaps = false) const override;
    bool IsItemComic() const override { return true; }
    bool DisplaySubtitleOnSmallComic() const override { return displaySubtitleOnSmallComic; }
    bool ShouldBeVisible() const override;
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
    bool ShouldBeVisible() const override;

    MysteryType mysteryRewardType = MysteryType::ComicSet;
    HString mysteryComicSet;
    HString displayItemTypeOverride;
};

// A plain comic. One that sells for anything is a currency comic.
class ComicBaseDataSimple : public ComicBaseData {
public:
    bool IsACurrencyComic() const override { return !GetSellResultCurrencies(1).IsEmpty(); }
    std::shared_ptr<ComicProgressData> MakeProgressData() const override;
};

}  // namespace tsr
