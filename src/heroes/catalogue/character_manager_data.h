#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/abstract_character_stat_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/base/ordered_set.h"
#include "heroes/definition/character_art.h"

namespace tsr {

class AbilityCoreData;
class AbilityLevelData;
class CharacterBaseData;
struct LevelConfig;
struct TemplateData;
enum class ColorType;
enum class CurrencyType;

enum class SupportFoilArtType { None, Beginner, Advanced, Master };

// Champion levels in bands: a late grant covers the rewards from the start of the champion's band. Both ascend.
struct RetroactiveChampionRewardBand {
    std::vector<int> bandStartIndices;
    std::vector<int> rewardIndices;
};

// What an event's level buff becomes for an ascended form of one rarity.
struct AscendedBuffOffset {
    int rarity = 1;
    int levelBuffAdd = 0;
    float levelBuffMult = 1;
};

// The price of one ability level.
struct AbilityLevelCost {
    int heroPoints = 0;
    int orix = 0;
    int commandPoints = 0;
};

struct PerRarityAbilityLevelCosts {
    std::vector<AbilityLevelCost> costs;  // By the current ability level.
};

// The tables that characters share.
struct CharacterManagerTemplateData {
    void CopyFrom(const CharacterManagerTemplateData& other) { *this = other; }

    SerializableDictionary<HString, std::shared_ptr<TemplateData>> sharedLevelFloatProperties;
    SerializableDictionary<HString, std::shared_ptr<TemplateData>> sharedLevelUIntProperties;
    SerializableDictionary<HString, AbilityLevelData*> allAbilityLevelData;
    SerializableDictionary<HString, AbilityCoreData*> allAbilityCoreData;
    std::vector<PerRarityAbilityLevelCosts> abilLevelCosts;  // From rarity 1.
};

// The catalogue: every definition by its identifier, the lists that classify them, and the tuning of the whole roster.
// Its file holds the tuning; the tables and lists are derived from the definitions' folders.
class CharacterManagerData : public IDynamicContent {
public:
    struct ColorIdentifierPair {
        ColorType color{};
        HString identifier;
    };

    // The level curve and the display curve that a pair of XP tables was built from.
    struct CumulativeXPKey {
        std::string ToString() const { return first.ToString() + "_" + second.ToString(); }
        int GetHashCode() const { return first.ID * 31 + second.ID; }
        bool operator==(const CumulativeXPKey&) const = default;

        HString first;
        HString second;
    };

    using Definitions = SerializableDictionary<HString, CharacterBaseData*>;
    using XPTables = SerializableDictionary<CumulativeXPKey, std::shared_ptr<TemplateData>>;

    std::string_view addressableGroupId() const override { return kCharactersContentGroup; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;
    void TransferJsonProperties(const CharacterManagerData& jsonData);

    CharacterBaseData* TryGetData(HString id) const;
    bool IsCharacterIdentifierValid(HString id) const { return characterData.ContainsKey(id); }  // Not of supports.
    bool IsSupport(HString id) const;
    bool IsHazard(HString id) const;
    bool IsAscended(HString id) const;
    bool IsSupportRecruitmentGroup(std::string_view group) const;
    bool GetSupportIdForRecruitmentGroupAndRank(HString group, int rank, HString& supportId) const;
    bool CanEquipSupportToCharacter(HString supportId, HString characterId) const;
    // The name of the level curve that the character uses when it names none; empty when there is none.
    const std::string& TryGetBaseIdentifier(HString id) const;
    const TemplateData* GetCumulativeXPToReachLevelData(CumulativeXPKey key) const;
    const TemplateData* GetCumulativeXPToReachEffectiveLevelData(CumulativeXPKey key) const;
    // All zero when the table has no entry.
    AscendedBuffOffset GetAscendedBuffOffset(int add, float multiplier, int newRarity) const;
    const AscendedBuffOffset* FindAscendedBuffOffset(int add, float multiplier, int newRarity) const;

    // An ascended form is called "<recruitment group>_<rarity digit>".
    static bool IsAscendedCharacterIdentifier(std::string_view id);
    static std::string GetAscendedCharacterBaseID(std::string_view id);
    static int GetAscendedCharacterRarity(std::string_view id);
    static std::string GetAscendedCharacterIDUsingRarity(std::string_view id, int rarity);

    float GetWeakerAbilityFireChance() const { return weakerAbilityFireChance; }
    float GetRecoveryFromDownedPctPerMinute() const { return defaultRecoveryFromDownedPctPerMinute; }
    int GetMaxAffinityCharge() const { return defaultMaxAffinityCharge; }
    int GetAffinityTilesPerActionPointCharge() const { return defaultAffinityTilesPerActionPointCharge; }
    int GetAffinityChargingThreshold() const { return defaultAffinityChargingThreshold; }
    float GetSupportRankUpSellResultMultiplier() const { return supportRankUpSellResultMultiplier; }
    int GetSupportedCharacterMinimumRarity() const { return supportedCharacterMinimumRarity; }

    // The content folder whose heroes/, foes/, hazards/, supports/ and levels/ are read.
    std::string definitionsFolder;
    HString defaultTimeVisibleAt;  // For a character that names none.

    Definitions costumesToCharacters;
    SerializableDictionary<HString, const CostumeData*> costumes;
    Definitions characterData;
    Definitions supportData;
    SerializableDictionary<std::string, std::vector<CharacterBaseData*>> characterDataByRecruitmentGroup;
    SerializableDictionary<std::string, std::vector<CharacterBaseData*>> supportDataByRecruitmentGroup;
    SerializableDictionary<HString, std::shared_ptr<LevelConfig>> levelConfigLookupTable;
    std::vector<HString> orderedPlayableCharacters;
    std::vector<HString> deprecatedCharacters;  // Their saved records are skipped.
    std::vector<HString> nonPlayableCharacters;
    std::vector<HString> hazards;
    std::vector<HString> supports;
    std::vector<HString> baseCharacterIdentifiers;
    std::vector<HString> baseSupportIdentifiers;
    std::vector<HString> ascendedCharacterIdentifiers;
    OrderedSet<std::string> playableCharacterRecruitmentGroups;
    std::vector<HString> supportRecruitmentGroups;
    float defaultRecoveryFromDownedPctPerMinute = 0;
    int defaultMaxAffinityCharge = 0;
    int defaultAffinityTilesPerActionPointCharge = 0;
    int defaultAffinityChargingThreshold = 0;
    float weakerAbilityFireChance = 0;
    int maxComicRarity = 0;
    std::vector<HString> retroactiveChampionLevelRewardVersionTags;
    SerializableDictionary<HString, RetroactiveChampionRewardBand> retroactiveChampionRewardBands;
    SerializableDictionary<int, int> displayLevelsAwardedForChampionLevelsByRarity;
    SerializableDictionary<HString, HString> categoryNamesTable;
    SerializableDictionary<HString, HString> characterAliasTable;
    SerializableDictionary<HString, std::vector<AscendedBuffOffset>> ascendedBuffOffsets;  // By "<add>_<0.00>".
    int maxAbilitySlotsSupport = 0;
    int maxAbilitySlotsCharacter = 0;
    int maxEquippedSupports = 0;
    int supportedCharacterMinimumRarity = 0;
    int equipsPerSupportPerDay = 0;
    std::vector<int> supportMaxLevelByRank;  // From rank 1.
    CurrencyType supportLevelUpCurrency{};
    float supportRankUpSellResultMultiplier = 0;
    std::vector<HString> supportTutorialFirstBatchOfFreeSupports;
    std::vector<HString> supportTutorialSecondBatchOfFreeSupports;
    std::vector<std::vector<HString>> effectiveLevelAndXPToCacheCumulativeXPFor;
    std::vector<HString> sortedBaseData;
    std::vector<HString> sortedCharacterData;
    std::vector<HString> sortedBaseCharacterData;
    std::vector<HString> sortedNPCharacterData;
    std::vector<HString> sortedSupportData;
    OrderedSet<std::string> playableCharacterSet;
    OrderedSet<std::string> charactersUsingStartingAbilitySetOverrides;
    SerializableDictionary<HString, SerializableDictionary<int, HString>> supportIdByRecruitGroupAndRank;
    SerializableDictionary<HString, std::vector<ColorIdentifierPair>> characterIdByRecruitGroupAndColor;
    CharacterManagerTemplateData templateData;
    XPTables cumulativeXPToReachLevel;
    XPTables cumulativeXPToReachEffectiveLevel;
    std::vector<std::vector<float>> abilLevelPowerFactors;  // By rarity, then stored ability level.
    // By rarity and stat: what is left of the first level's stat at each effective level below it.
    SerializableDictionary<int, SerializableDictionary<AbstractCharacterStatType, std::vector<float>>>
        starRatingStatScalars;
    SerializableDictionary<int, SupportFoilArtType> supportFoilArtByRank;
    FilePath emptyTeamSlotPortrait;
};

}  // namespace tsr
