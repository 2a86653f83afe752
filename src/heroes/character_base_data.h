/*
 * Holds everything that defines one character, from names, level tables and abilities to art,
 * costumes and prices, with a wide set of const queries over it. The data is filled in first,
 * through CopyFrom, TransferJsonProperties, PostDeserialize and SetLevelConfig; the queries then
 * read the public members that these leave behind. Level tables and abilities are held by shared
 * pointer, so what a query hands out is often a borrowed view of data that others use too. Callers
 * have to keep the level scales and the slot, set and ability indexes apart, since they are all
 * plain integers.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/abstract_character_stat_type.h"
#include "content/records/character_level_new_json.h"
#include "content/records/character_records.h"
#include "content/records/character_stat_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/hstring.h"
#include "engine/base/ordered_set.h"
#include "engine/time/date_time.h"
#include "heroes/definition/ability_slot.h"
#include "heroes/definition/character_art.h"

namespace tsr {

// Declarations are enough here because the class uses these types through pointers, references,
// shared pointers or return types. Code that looks inside one has to include its definition.
class AbilityBaseData;
class ComicBaseData;
struct ActionPoints;
struct LevelConfig;
struct SellResultItemComic;
struct TemplateData;
// An enum class declared without a base type is an int and counts as complete, so the members
// below can hold these by value. Giving one another base type at its definition would conflict
// with the line here.
enum class ActivationType;
enum class CharacterCycleType;
enum class ColorType;
enum class CurrencyType;
enum class StatusType;

// The definition of one character: a hero at one rarity, an ascended form, a support, an enemy or a hazard. It is
// read-only once the catalogue has loaded. docs/characters.md shows how one is written.
//
// A character grows on three scales: the XP level is a row of its level tables, the effective level is what stats are
// read at, and the display level is what the player sees. A `team` is 0 for the player's side and 1 for the enemy's.
class CharacterBaseData : public IDynamicContent {
public:
    // The explicit constructor keeps an XP amount from being passed where a level is expected, or
    // the reverse: a plain integer does not turn into an XPTotal. That also keeps the two
    // overloads of GetXPToNextEffectiveLevel easy to tell apart.
    struct XPTotal {
        explicit XPTotal(int64_t amount) : amount(amount) {}
        int64_t amount;
    };

    struct AbilityUpgradeStrength {
        ColorType color{};
        int strength = 0;
    };

    // What it costs to become a champion, and what each champion level gives.
    struct ChampionConfig {
        // Prices are kept apart by currency and have one getter each. GetChampionUnlockCostInfo
        // has a flag for each currency but a single cost, so it describes one price and not a sum
        // of three.
        int unlockCostOrix = 0;
        int unlockCostHeroPoints = 0;
        int unlockCostCommandPoints = 0;
        // Element 0 belongs to champion level 1, so the reward of level 3 is in element 2.
        std::vector<HString> levelRewards;                                          // From champion level 1.
        SerializableDictionary<HString, std::vector<int>> retroactiveLevelRewards;  // Levels, by version tag.
        // The value is an identifier and not a list of levels as in the member above. The bands
        // themselves are in the catalogue's retroactiveChampionRewardBands, where several
        // characters can refer to the same one.
        SerializableDictionary<HString, HString> retroactiveRewardsV2;              // Reward bands, by version tag.
    };

    using SellResultItemComicLevelConfig = tsr::SellResultItemComicLevelConfig;
    using Picture = DynamicTextureSubstitutionSpec;

    // A twelve-hour clock without leading zeros for month, day and hour: five past four in the
    // afternoon is 4:05:00 PM. The catalogue reads its defaultTimeVisibleAt with this constant, so
    // a change here also changes how that field must be written.
    static constexpr std::string_view kDateTimeStringFormat = "M/d/yyyy h:mm:ss tt";

    // Identity and names. The names are tokens.
    const std::string& GetIdentifier() const { return identifier.ToString(); }
    // The result is a reference, so the capital form has to exist as a stored string; nameCaps,
    // characterNameCaps and subtitleCaps are there to hold such forms.
    const std::string& GetName(bool bAllCaps = false) const;
    const std::string& GetSubtitle(bool bAllCaps = false) const;
    std::string GetLocalizedName() const;
    const std::string& GetCharacterRecruitmentGroup() const { return GetCharacterRecruitmentGroupHString().ToString(); }
    // The catalogue uses this as the content label of a support, so forms that share a group are
    // also labelled together.
    HString GetCharacterRecruitmentGroupHString() const;
    // Ask this rather than the rarity member, which is a shorthand that holds only while no comic
    // awards the character. The catalogue compares this value with its minimum before a support
    // can be equipped.
    int GetRarityValue() const;
    int GetBaseRarityValue() const;  // Before any ascension.
    // Depends on being an ascended form now and says nothing about canAscend, which is about the
    // other direction.
    bool CanDescend() const { return isAscended; }
    const ComicBaseData* GetDescendedComicData() const;
    DateTime GetTimeVisibleAt() const;  // Only while `timeVisibleAt` is set.
    // An absent time is reported in the result itself, whereas GetTimeVisibleAt returns a plain
    // DateTime and leaves the check to the caller.
    std::optional<DateTime> GetTimeAscendableAt() const;

    // Categories and groups.
    bool IsInCategory(HString category) const;
    // Makes an HString on each call. Code that asks about the same category many times can make it
    // once and use the overload above.
    bool IsInCategory(std::string_view category) const { return IsInCategory(HString(category)); }
    bool IsInVisibleCategory(HString category) const;
    bool IsInVisibleCategory(std::string_view category) const { return IsInVisibleCategory(HString(category)); }
    bool IsNotInAnyCategory(std::span<const std::string> categories) const;
    // Defined as the negation of IsInAtLeastOneCategory, so the two cannot disagree. The overload
    // for std::string stands apart from it, and a change of rule has to be made there as well.
    bool IsNotInAnyCategory(std::span<const HString> categories) const { return !IsInAtLeastOneCategory(categories); }
    bool IsInAtLeastOneCategory(std::span<const HString> categories) const;
    OrderedSet<std::string> GetCategories() const;
    // The separator also follows the last entry: categories A and B give "A, B, ". Cut the final
    // two characters before showing the text as a list.
    std::string GetCharacterCategories() const;  // Each followed by ", ".
    const std::vector<HString>& GetVisibleCategories() const { return visibleCategories; }
    std::string GetLocalizedVisibleCategories() const;
    // Reads the set and not the characterPlayGroups vector, so a change to the vector shows here
    // only once the set has been filled again.
    const OrderedSet<std::string>& GetCharacterPlayGroups() const { return playGroupSet; }

    // Searches in localised text, ignoring case.
    bool MatchesNameSearch(std::string_view searchTerm) const;
    bool MatchesSubtitleSearch(std::string_view searchTerm) const;
    bool MatchesAffiliationSearch(std::string_view searchTerm) const;
    bool MatchesDescriptionSearch(std::string_view searchTerm) const;
    bool MatchesCostumeSearch(std::string_view searchTerm) const;

    // Copying, loading and content.
    void CopyFrom(const CharacterBaseData& other);
    void TransferJsonProperties(const CharacterBaseData& jsonData);
    bool PostDeserialize();  // True when it changed anything.
    // The config is shared and not owned by this character alone. The catalogue's
    // levelConfigLookupTable holds configs by the same kind of pointer, so an edit made through
    // one holder is seen by the others.
    void SetLevelConfig(const std::shared_ptr<LevelConfig>& config);
    std::string_view addressableGroupId() const override { return kCharactersContentGroup; }
    // The catalogue passes the label in: uniqueCategory or the identifier for a character, the
    // recruitment group for a support.
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    const std::string& GetDisplayLevelCurveIdentifier() const { return displayLevelCurve.ToString(); }
    int GetBaseDisplayLevel() const { return baseDisplayLevel; }
    int GetLatestEffectiveLevelVersion() const { return latestEffectiveLevelVersion; }
    bool IsShapeshifter() const { return isShapeshifter; }
    bool CanAscend() const { return canAscend; }
    bool ShouldHideAscension() const { return hideAscension; }
    bool IsMinion() const { return isMinion; }
    bool IsInitiallyUnlocked() const { return initiallyUnlocked; }
    bool CanSwapTiles() const { return canSwapTiles; }
    bool CanBeSoldBeforeBeingLeveled() const { return canBeSoldBeforeBeingLeveled; }
    bool ShouldWarnOnSellTeamUp() const { return warnOnSellTeamUp; }
    bool GetAwardsRuckusPoints() const { return awardsRuckusPoints; }
    const std::string& GetAscensionOverride() const { return ascensionOverride.ToString(); }
    const std::string& GetEnemyMatchLostTipIdentifier() const { return enemyMatchLostTip.ToString(); }
    const std::string& GetRequiredSupportedCharacterCategory() const;
    // An empty category means no restriction. CanEquipSupportToCharacter asks this first and tests
    // IsInCategory only when a category is set.
    bool HasRequiredSupportedCharacterCategory() const { return !requiredSupportedCharacterCategory.IsEmpty(); }
    const std::string& GetSupportType() const { return supportType.ToString(); }
    int GetAscendedLevelCoverCost() const { return ascensionLevelCoverCost; }
    int GetStartingSupportRank() const { return startingSupportRank; }
    int GetCharacterInfoPanelPortraitOffsetX() const { return characterInfoPanelPortraitOffsetX; }
    int GetCharacterInfoPanelPortraitOffsetY() const { return characterInfoPanelPortraitOffsetY; }
    const std::vector<StatusType>& GetStatusImmunities() const { return statusImmunities; }
    const Picture& GetComicInfoPoseTextureDataSummary() const { return comicInfoPoseTextureDataSummary; }
    const Picture& GetComicInfoPoseTextureDataCostumes() const { return comicInfoPoseTextureDataCostumes; }
    const Picture& GetShardIconTextureData() const { return shardIconTextureData; }
    const Picture& GetCharacterUnlockTextureData() const { return characterUnlockTextureData; }
    const Picture& GetTeamUpTokenPoseSubstitution() const { return teamUpTokenPoseSubstitution; }
    const Picture& GetSupportWidgetSubstitution() const { return supportWidgetSubstitution; }
    // The recovery rate is a fraction per minute while the result is in seconds: a rate of 0.25
    // means 4 minutes to full, or 240 seconds.
    int GetRosterDownedRecoverySeconds() const;

    // Stats.
    const TemplateData* GetStat(CharacterStatType stat) const;
    // This factor is separate from the table that GetStat returns. GetMaxHitPoints and GetStrength
    // leave it out, so their numbers need not agree with the queries that apply it.
    float GetTemplateMultipliers(CharacterStatType stat) const;
    // Takes an XP level, while the stat queries after it take an effective level. Both are int, so
    // the compiler does not notice when one is passed for the other.
    float InternalGetBaseStatForLevel(int xpLevel, CharacterStatType stat) const;
    // Event buffs have to be asked for: allowModification is false by default and the mission is
    // empty, so a short call asks for the stat without them.
    float GetBaseStatForEffectiveLevelAndMission(int effectiveLevel, CharacterStatType stat,
                                                 std::string_view missionId = {}, bool allowModification = false,
                                                 bool ignoreBuffRestrictions = false) const;
    float GetBaseStatForLevel(int effectiveLevel, CharacterStatType stat, std::string_view missionId = {},
                              bool allowModification = false, bool ignoreBuffRestrictions = false) const;
    float InternalGetBaseStatForDownlevel(int effectiveLevel, CharacterStatType stat) const;
    float GetDownLevelAbilityScale(int effectiveLevel) const;
    // The catalogue files its starRatingStatScalars under the abstract type, so a concrete stat
    // has to be converted before it can be looked up there.
    AbstractCharacterStatType CharacterStatTypeToAbstract(CharacterStatType stat) const;
    // Relies on the order of the enumerators: those declared before Precision take buffs,
    // Precision and those after it do not. Inserting or moving an enumerator changes the answer
    // without any change here.
    static bool IsBuffValidForStat(CharacterStatType stat) { return stat < CharacterStatType::Precision; }
    static std::string GetLocTokenForStatName(CharacterStatType stat);
    static std::string GetLocTokenForStatDesc(CharacterStatType stat);
    // The fighter's damage or critical multiplier for a stat; defined beside the fighter's formulas.
    static std::string GetValueDescriptionFromStat(CharacterStatType stat, float strength, float multiplier);
    // These two read their table as it stands: from index 0, and without its multiplier.
    int GetMaxHitPoints() const;
    int GetStrength(ColorType color, int level) const;

    // Levels and XP.
    int GetMaxLoadedXPLevel() const;
    int GetMaxLoadedEffectiveLevel() const;
    int GetMaxPossibleLevel() const;
    bool IsValidLevel(int xpLevel) const;
    bool IsValidEffectiveLevel(int effectiveLevel) const;
    int GetNextXPLevel(int xpLevel) const;
    // Returns a float, the type in which GenerateCumulativeEffectiveLevelTable takes its effective
    // levels too. Code that needs a whole level has to decide how to round.
    float InternalGetEffectiveLevelForXPLevel(int xpLevel) const;
    int GetXPLevelForEffectiveLevel(int effectiveLevel) const;
    int GetMinEffectiveLevel() const;
    int GetCumulativeXPToReachLevel(int xpLevel) const;
    int GetCumulativeXPToReachEffectiveLevel(int effectiveLevel) const;
    int GetCurrentLevelForXPTotal(XPTotal total) const;
    int GetCurrentEffectiveLevelForXPTotal(XPTotal total) const;
    int GetNextEffectiveLevel(int effectiveLevel) const;
    int64_t GetXPToNextEffectiveLevel(XPTotal total) const;
    // Takes the effective level from the caller, which saves working it out from the total. The
    // level and the total have to belong together for the difference to mean anything.
    int64_t GetXPToNextEffectiveLevel(int effectiveLevel, XPTotal total) const;
    // Comes before the function below, whose cumulativeXP argument is a table of this kind. Both
    // are static and get their whole input as arguments, so a table can be built once and shared
    // by characters on the same curves.
    static std::vector<float> GenerateCumulativeLevelTable(const std::vector<float>& xpNeededForLevel, int size);
    // The display curve is an input beside the level data, so two characters on one level curve
    // can still need different tables. That is why the catalogue's CumulativeXPKey has two halves.
    static std::vector<float> GenerateCumulativeEffectiveLevelTable(const std::vector<float>& cumulativeXP,
                                                                    const std::vector<float>& effectiveLevels,
                                                                    std::string_view displayCurve, int maxXPLevel);

    // Display levels and caps.
    int GetDisplayLevelForEffectiveLevel(int effectiveLevel) const;
    int GetEffectiveLevelForDisplayLevel(int displayLevel) const;
    int GetMinDisplayLevel() const;
    int GetMaxAbilityUpgrades() const;
    int GetMaxLevel() const;
    int GetMaxScaledLevel() const;
    int GetMaxPossibleDisplayLevel() const;
    int GetMaxPossibleEffectiveLevel() const;
    int GetMaxEffectiveLevel() const;
    int GetMaxEffectiveLevelForAbilityLevelSum(int levelSum, int shownLevelSum) const;
    int GetNumPossibleChampionLevels() const;
    int GetMaxPossibleDisplayChampionLevel() const;
    int GetMaxPossibleEffectiveChampionLevel() const;

    // The level buffs of events.
    bool GetEffectiveLevelModificationForMission(std::string_view missionId, CharacterStatType stat, int& add,
                                                 float& multiplier, int team, bool ignoreBuffRestrictions) const;
    // add and multiplier are outputs, and the return value tells whether there is a modification
    // to apply. They have the form that ModifyEffectiveLevel takes, and the catalogue's
    // FindAscendedBuffOffset searches by the same pair.
    bool GetEffectiveLevelModificationForChapter(std::string_view chapter, CharacterStatType stat, int& add,
                                                 float& multiplier, int team, bool ignoreBuffRestrictions) const;
    int ModifyEffectiveLevel(int effectiveLevel, int add, float multiplier) const;
    bool HasMissionBonus(std::string_view missionId, int team) const;
    int GetEffectiveLevelModifiedForMission(std::string_view missionId, int team, int effectiveLevel) const;
    // Mind the argument order: here team comes last, after both levels, while in
    // GetEffectiveLevelModifiedForMission it comes before the level. With ints throughout, a
    // swapped call still compiles.
    int GetModifiedXPLevelForMission(std::string_view missionId, int effectiveLevel, int xpLevel, int team) const;
    std::string GetMissionBonusFrameForMission(std::string_view missionId) const;
    float GetMaxHealthModificationMultiplierForMission(std::string_view missionId, int effectiveLevel, int team) const;
    int TryModifyPerMissionHealthStat(int health, std::string_view missionId, int effectiveLevel, int team) const;

    // Slots and the abilities in them. An ability's index is its position in `abilities`; set 0 is a slot's base one.
    int GetNumAbilitySlots() const { return Count(abilitySlots); }
    // Counts slots, not abilities. With three slots and five entries in the abilities vector this
    // is 3 and GetNumAbilityEntries is 5, so a loop over ability indexes needs the latter.
    int GetNumAbilities() const { return GetNumAbilitySlots(); }
    int GetNumAbilityEntries() const { return Count(abilities); }
    // With three slots, 0, 1 and 2 are valid while -1 and 3 are not. A character without slots has
    // no valid one.
    bool IsValidAbilitySlot(int slot) const { return slot >= 0 && slot < GetNumAbilitySlots(); }
    ColorType GetNthAbilitySlotColor(int slot) const;
    OrderedSet<ColorType> GetAllAbilityColors() const;
    bool IsNthAbilitySlotAbilityLocked(int) const { return false; }
    bool IsShowingAbilitySets(int slot) const;
    bool IsUsingStartingAbilitySetOverrides(int slot) const;
    bool IsUsingStartingAbilitySetOverrides() const;
    int GetNthAbilitySlotAbilityID(int slot, int set) const;  // 0 for a set that does not exist.
    const std::vector<int>& GetNthAbilitySlotAbilitySetUpgradeIDs(int slot) const;
    // The pointer is borrowed from the abilities vector, which shares ownership. It is not const
    // although the method is, so it is up to the caller to leave the ability unchanged once the
    // catalogue has loaded.
    AbilityBaseData* GetAbility(int index) const;
    AbilityBaseData* GetAbility(int index, ActivationType activationType) const;
    // Returns a reference, which cannot say that there is no ability, so the index has to be a
    // valid position in abilities.
    AbilityBaseData& GetAbilityBaseData(int index) const;
    AbilityBaseData* GetNthAbilitySlotBaseData(int slot, int set) const;
    // Whether a valid slot's base ability may be given as a team-up.
    bool IsNthAbilitySlotTeamUpEligible(int slot) const;
    int GetNthAbilitySlotAbilityMaxUpgradeLevels(int slot, int set) const;
    const std::vector<MajorAbilityUpgradeLevel>& GetNthAbilitySlotMajorAbilityUpgradeLevelList(int slot, int set) const;
    std::string GetNthAbilitySlotAbilityType(int slot, int set) const;
    ColorType GetAbilityColor(int index) const;
    std::vector<AbilityBaseData*> GetAbilities(std::string_view eventName) const;
    AbilityBaseData* GetAvailableAbility(const ActionPoints& actionPoints) const;
    float GetAbilityFill(int index, int currentAP) const;
    bool IsUsingAbilitySets() const { return useAbilitySets; }
    int GetNumAbilitySets(int slot) const;
    int GetNthAbilitySlotAdjacentVisibleAbilitySetIndex(int slot, int set, int step) const;
    int GetNthAbilitySlotChargeCost(int slot, int xpLevel, int upgradeLevel, int set) const;
    std::string GetNthAbilitySlotDefaultLocName(int slot) const;
    std::string GetNthAbilitySlotLocNameForSet(int slot, int set) const;
    // The caller supplies the down-level factor, a value like the one GetDownLevelAbilityScale
    // returns. The team-up and next-level variants have no such parameter.
    std::string GetNthAbilitySlotLocDesc(int slot, int xpLevel, int upgradeLevel, int set, float downLevelScale) const;
    // The same, as the ability reads when it is lent as a team-up (see `TeamUpDescriptionToken`).
    std::string GetNthAbilitySlotTeamUpLocDesc(int slot, int xpLevel, int upgradeLevel, int set) const;
    std::string GetNthAbilitySlotNextLevelLocDesc(int slot, int xpLevel, int upgradeLevel, int namedValueUpgradeLevel,
                                                  int set) const;
    // majorLevel is an output although it stands before the input set, so the call needs a
    // variable in that place.
    std::string GetNthAbilitySlotNextMajorUpgradeLevelLocDesc(int slot, int xpLevel, int upgradeLevel, int& majorLevel,
                                                              int set) const;

    // Colours and attack effects.
    const std::vector<ColorType>& GetColorAffinities() const { return colorAffinities; }
    // Not const, unlike the getters after it: it changes the definition itself, and with it the
    // answers for everyone who holds this character.
    void UseAbilityUpgradeStrength(std::string_view name);
    int GetAbilityUpgradeStrengthForColor(ColorType color) const;
    ColorType GetPrimaryAbilityUpgradeStrengthColor() const;
    int GetPrimaryAbilityUpgradeStrengthSlot() const;
    // The two sides have effect lists of their own, friendly and enemy, so team is needed to
    // choose between them. The lists can also be read whole through the getters below.
    const std::string& GetAttackEffect(int team, int cascade) const;
    const std::string& GetAttackTileEffect(int team, int cascade) const;
    const std::vector<HString>& GetFriendlyAttackEffects() const { return friendlyAttackEffects; }
    const std::vector<HString>& GetFriendlyAttackTileEffects() const { return friendlyAttackTileEffects; }
    const std::vector<HString>& GetEnemyAttackEffects() const { return enemyAttackEffects; }
    const std::vector<HString>& GetEnemyAttackTileEffects() const { return enemyAttackTileEffects; }

    // Pictures. A costume that is unknown, or lacks the picture, falls back to the character's own.
    FilePath GetGameBoardPortraitFilePath(HString costume, bool flipped) const;
    FilePath GetGameBoardAttackPoseFilePath(HString costume, bool flipped) const;
    FilePath GetFullBodyPortraitFilePath(HString costume, bool flipped) const;
    FilePath GetMissionInfoPortraitFilePath(HString costume) const;
    FilePath GetAlternateInfoPanelPortraitFilePath(HString costume) const;
    bool HasAlternateInfoPanelArt(HString costume) const;
    const SpriteReference& GetCharacterSelectPortraitFilePath(HString costume) const;
    const SpriteReference& GetIconFilePath() const { return art.icon.Get(); }
    // The overload without a costume reads the character's own icon directly; this one considers
    // the costume first.
    const SpriteReference& GetIconFilePath(HString costume) const;
    const SpriteReference& GetDefaultCostumeComicCoverWidgetFilePath() const;
    FilePath GetShardIconFilePath() const { return art.shardIcon; }
    FilePath GetSupportWidgetPortraitFilePath() const { return art.supportWidgetPortraitFilePath; }
    const SpriteReference& GetTileAbilityIconFilePath(ColorType color) const;
    const SpriteReference& GetTileAbilityIcon(ColorType color) const;  // Not set beyond the six basic colours.
    const std::vector<WeightedFullBodyPortraitPair>& GetWeightedFullBodyPortraitFilePaths(HString costume) const;
    FilePath GetWeightedFullBodyPortraitFilePath(HString costume) const;

    // Costumes.
    const CostumeData* GetCostumeData(HString costume) const;
    const CostumeData* GetCostumeData(std::string_view costume) const { return GetCostumeData(HString(costume)); }
    // Looks the costume up without a fallback, so an unknown identifier gives false here even
    // though the picture getters still return a picture for it.
    bool IsCostumeIdentiferValid(HString costume) const { return GetCostumeData(costume) != nullptr; }
    const SerializableDictionary<HString, CostumeData>& GetCostumes() const { return art.costumeData; }
    auto GetAllCostumeIdentifiers() const { return art.costumeData.Keys(); }
    std::string GetFXToUse(HString costume, std::string_view effectName) const;
    bool GetEffectSetChoiceIconFilePath(HString costume, std::string_view abilityId, int choice,
                                        SpriteReference& icon) const;
    bool GetEffectSetChoiceBackgroundFilePath(HString costume, std::string_view abilityId, FilePath& path) const;
    bool HasVisibleCostumes() const;
    bool CharacterHasCostume() const;
    static std::string AddCharacterIDToCostumeID(std::string_view characterId, std::string_view costumeId);

    // Selling.
    const TemplateData* GetCurrency(CurrencyType currency) const;
    bool HasSellResult(CurrencyType currency) const;
    int GetSellResultCurrency(int levelOrRank, CurrencyType currency) const;
    // The count table decides: an empty one means that selling gives no comic. Ask this before
    // GetSellResultItemComic, which returns a value and leaves no null to test.
    bool HasSellResultItemComic() const { return !sellResultItemComic.count.empty(); }
    SellResultItemComic GetSellResultItemComic(int level) const;

    // Champion status and life cycle.
    int GetChampionUnlockCostOrix() const { return championConfig.unlockCostOrix; }
    int GetChampionUnlockCostHeroPoints() const { return championConfig.unlockCostHeroPoints; }
    int GetChampionUnlockCostCommandPoints() const { return championConfig.unlockCostCommandPoints; }
    bool GetChampionUnlockCostInfo(bool& useOrix, bool& useHeroPoints, bool& useCommandPoints, int& cost) const;
    const std::string& GetChampionLevelReward(int index) const;
    // The version tag is the key of both retroactive tables in championConfig, so the rewards
    // depend on which tag is being granted as well as on the level reached.
    std::vector<std::string> GetRetroactiveChampionLevelRewardsToGrant(HString versionTag, int championLevel) const;
    bool CanEverBeChampion() const { return false; }
    CharacterCycleType GetCharacterCycleType() const;

    HString identifier;
    int currentHitPoints = 0;
    int currentLevel = 1;
    StatusType currentStatus{};
    HString characterName;
    HString subtitle;
    int latestEffectiveLevelVersion = 0;
    HString generalCategory;
    HString uniqueCategory;             // When set, the label of this character's content.
    HString characterRecruitmentGroup;  // Shared by all forms of one hero; empty for a group of its own.
    std::vector<HString> characterPlayGroups;
    bool isTutorialCharacter = false;
    std::vector<HString> characterCategories;
    std::vector<HString> visibleCategories;
    HString enemyMatchLostTip;
    bool canBeSoldBeforeBeingLeveled = true;
    Picture comicInfoPoseTextureDataSummary;
    Picture comicInfoPoseTextureDataCostumes;
    Picture shardIconTextureData;
    Picture characterUnlockTextureData;
    Picture storeBundleFeaturedComicTextureData;
    Picture teamUpTokenPoseSubstitution;
    Picture supportWidgetSubstitution;
    bool canSwapTiles = false;
    bool useAbilitySets = false;
    std::vector<AbilitySlot> abilitySlots;
    bool awardsRuckusPoints = false;
    bool initiallyUnlocked = false;
    bool isShapeshifter = false;
    bool canAscend = false;
    bool hideAscension = false;
    HString ascensionOverride;
    bool isAscended = false;
    HString ascensionBaseID;
    int ascensionLevelCoverCost = 0;
    HString timeAscendableAt;
    bool isMinion = false;
    std::vector<StatusType> statusImmunities;
    HString displayLevelCurve;
    int displayLevelCapGainPerAbilityUpgrade = 0;  // 0 lets the level tables decide the cap.
    int baseDisplayLevel = 0;
    std::vector<int> bestBuild;
    bool warnOnSellTeamUp = false;
    HString timeVisibleAt;  // A character without one is hidden.
    std::vector<HString> friendlyAttackEffects;
    std::vector<HString> enemyAttackEffects;
    std::vector<HString> friendlyAttackTileEffects;
    std::vector<HString> enemyAttackTileEffects;
    std::shared_ptr<TemplateData> cumulativeXPToReachLevel;           // From level 1.
    std::shared_ptr<TemplateData> cumulativeXPToReachEffectiveLevel;  // From effective level 1.
    std::vector<ColorType> colorAffinities;
    // These three start at 0, and the catalogue has a roster-wide default for each of them. A new
    // per-character number of this kind needs its default there too.
    int maxAffinityCharge = 0;
    int affinityTilesPerActionPointCharge = 0;
    int affinityChargingThreshold = 0;
    int characterInfoPanelPortraitOffsetX = 0;
    int characterInfoPanelPortraitOffsetY = 0;
    SellResultItemComicLevelConfig sellResultItemComic;
    ChampionConfig championConfig;
    CharacterArt art;
    // The order matters: an ability's index is its place here, so inserting or removing an entry
    // shifts the index of those behind it.
    std::vector<std::shared_ptr<AbilityBaseData>> abilities;
    HString requiredSupportedCharacterCategory;
    int startingSupportRank = 0;
    HString supportType;
    LifeCycleTimeline lifeCycleTimeline;
    // Holds the alternatives by name, whereas abilityUpgradeStrengthList is a single list without
    // one.
    SerializableDictionary<HString, std::vector<AbilityUpgradeStrength>> abilityUpgradeStrengthListAll;
    std::vector<AbilityUpgradeStrength> abilityUpgradeStrengthList;
    // The resolved curve, beside the name in levelConfigIdentifier. When a character gives no
    // name, the catalogue's TryGetBaseIdentifier supplies one from the identifier or its alias.
    std::shared_ptr<LevelConfig> levelConfig;
    HString levelConfigIdentifier;
    bool isLoaded = false;
    float recoveryFromDownedPctPerMinute = 0;  // As a fraction: 1 is all of it.
    // Tells whether the two cumulative tables are shared. Shared tables must not be edited in
    // place, since that would change the XP needs of other characters.
    bool usingSharedCumulativeXPTables = false;
    HString nameCaps;
    HString characterNameCaps;
    HString subtitleCaps;

    // Shorthands of a character's file, which the catalogue works into the members above.
    int rarity = 1;                          // Holds while no comic awards the character.
    std::vector<ColorType> strongestColors;  // Best first: deals the level curve's strengths out anew.
    // At 1 the curve's health is kept; a curve health of 200 at 1.5 comes to 300.
    float healthScale = 1;                   // Of the level curve's health.

private:
    // Returns a reference, so there is no answer for a character without a config: levelConfig has
    // to be set before anything that goes through here is called.
    const LevelConfig& Levels() const;
    const AbilitySlot& Slot(int slot) const;
    // Needs a valid slot and a set that exists in it, because a reference cannot report a missing
    // ability. GetNthAbilitySlotBaseData returns a pointer instead.
    const AbilityBaseData& AbilityIn(int slot, int set) const;
    // The last two parameters name fields of Portraits and not values. The same pair can therefore
    // be applied to a costume's portraits and to the character's own, which lets one routine serve
    // several pictures and their mirrored forms.
    FilePath InternalGetArtFilePath(HString costume, bool flipped, FilePath Portraits::* plain,
                                    FilePath Portraits::* mirrored) const;
    // T follows from the table passed in, so an int table gives an int and a float table a float,
    // with no conversion on the way.
    template <class T>
    T GetUnmodifiedSellResult(int levelOrRank, const std::vector<T>& table) const;

    OrderedSet<std::string> playGroupSet;  // Filled by PostDeserialize.
};

// A team-up stands on nobody's side of the board, so that what a lent ability does to its own hero it does to nobody.
// An ability whose text speaks of that has a team-up text of its own, under the token of its text followed by
// "_TeamUp"; the token of any other's is its text's own.
std::string TeamUpDescriptionToken(std::string_view token);

}  // namespace tsr
