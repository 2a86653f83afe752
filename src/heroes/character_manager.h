/*
 * Declares the single access point to the character catalogue, split into a loading half and a
 * query half. The component implements the preloader interface and holds the reference and handle
 * through which the catalogue asset is loaded. The queries are static: the inline ones mostly read
 * a field or lookup of Data(), while those that combine several records are defined out of line.
 * Getters that return references or pointers lend out the catalogue's own objects, so callers must
 * neither free them nor keep them longer than the catalogue.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_preloader.h"
#include "core/components/manager_behaviour.h"
#include "core/ids/hstring.h"
#include "engine/content/asset_reference.h"
#include "heroes/catalogue/character_manager_data.h"

namespace tsr {

// The two views and definitions are only named in declarations here, even inside std::optional, so
// callers that use the results must include the full types themselves.
class CharacterBaseData;
class CharacterBaseDataView;
// An opaque declaration with int as its implied underlying type; the real definition must keep
// that type or the two will conflict.
enum class CharacterCycleType;

// Answers the game's questions about character, support, hazard and costume definitions. The component loads the
// catalogue during the loading stage; the queries need no instance, and load it on the spot if they come first.
class CharacterManager : public ManagerBehaviour<CharacterManager>, public IContentPreloader {
public:
    using RetroactiveChampionRewardBand = tsr::RetroactiveChampionRewardBand;
    using AscendedBuffOffset = tsr::AscendedBuffOffset;
    using Currencies = SerializableDictionary<CurrencyType, int>;

    // Also initialises holderAddressable below, so changing the key changes which asset the
    // component refers to.
    static constexpr const char* kCatalogueKey = "characters/catalogue";

    float LoadingProgress() const override;
    float LoadingProgressWeight() const override { return 1; }
    bool RequiresContentAsset() const override { return true; }
    bool IsLoaded() const override;
    void StartLoading() override;

    static const CharacterManagerData& Data();

    // These log an unknown identifier, and give null.
    static CharacterBaseData* GetData(HString identifier);
    static CharacterBaseData* GetData(std::string_view identifier) { return GetData(HString::Create(identifier)); }
    // The same lookup as GetData under another name, so a miss is logged here as well.
    static CharacterBaseData* GetCharacter(HString identifier) { return GetData(identifier); }
    static CharacterBaseData* GetCharacter(std::string_view identifier) { return GetData(identifier); }

    // The validity checks below treat null from this lookup as the sign of an unknown identifier.
    static CharacterBaseData* TryGetData(HString identifier) { return Data().TryGetData(identifier); }
    static CharacterBaseData* TryGetData(std::string_view identifier) { return TryGetData(HString(identifier)); }
    // Looks up by comic instance number and not by definition identifier; only the integer
    // parameter tells it apart from the overloads above.
    static CharacterBaseData* GetCharacter(int64_t comicInstanceId);
    static bool IsCharacterIdentifierValid(HString identifier) { return TryGetData(identifier) != nullptr; }
    static bool IsCharacterIdentifierValid(std::string_view identifier) { return TryGetData(identifier) != nullptr; }
    // Tests the pointer alone and does not consult the catalogue, so it says nothing about whether
    // the definition is visible or playable.
    static bool IsCharacterValid(const CharacterBaseData* character) { return character != nullptr; }
    // A view is built from a reference and cannot stand for a missing definition, so absence has
    // to be carried by the optional. Test it before use.
    static std::optional<CharacterBaseDataView> GetCharacterBaseDataView(std::string_view identifier);
    static std::optional<CharacterBaseDataView> GetCharacterBaseDataViewFromInstanceID(int64_t comicInstanceId);
    static bool IsSupport(std::string_view identifier) { return Data().IsSupport(HString(identifier)); }
    static bool IsHazard(std::string_view identifier) { return Data().IsHazard(HString(identifier)); }
    static bool IsAscended(std::string_view identifier) { return Data().IsAscended(HString(identifier)); }
    static bool IsAscendedCharacterIdentifier(std::string_view identifier);
    static std::string GetAscendedCharacterBaseIdentifier(std::string_view identifier);
    static std::vector<std::string> GetAllIdentifiers(std::string_view baseIdentifier);  // It, then its aliases.
    // Returned by value, unlike the sets from the catalogue getters below, so the caller may
    // change or keep the result.
    static OrderedSet<std::string> GetCharacterIDs(bool includeNPCs);
    static std::vector<std::string> GetHazardList();

    // This getter and the similar ones after it return the catalogue's own list without copying;
    // copy it if it has to outlive the catalogue.
    static const std::vector<HString>& GetSortedCharacterData() { return Data().sortedCharacterData; }
    static const std::vector<HString>& GetDeprecatedCharacters() { return Data().deprecatedCharacters; }
    static const std::vector<HString>& GetOrderedPlayableCharacters() { return Data().orderedPlayableCharacters; }
    static const std::vector<HString>& GetSupportRecruitmentGroups() { return Data().supportRecruitmentGroups; }
    static const std::vector<HString>& GetRetroactiveChampionLevelRewardVersionTags();
    static const std::vector<HString>& GetSupportTutorialFirstBatchOfFreeSupports();
    static const std::vector<HString>& GetSupportTutorialSecondBatchOfFreeSupports();
    static const OrderedSet<std::string>& GetPlayableCharacterRecruitmentGroups();
    static const OrderedSet<std::string>& GetPlayableCharacterSet() { return Data().playableCharacterSet; }
    static const OrderedSet<std::string>& GetCharactersUsingStartingAbilitySetOverrides();
    static int GetEquipsPerSupportPerDay() { return Data().equipsPerSupportPerDay; }
    static int GetSupportedCharacterMinimumRarity() { return Data().supportedCharacterMinimumRarity; }
    static int GetMaxComicRarity() { return Data().maxComicRarity; }
    static CurrencyType GetCurrencyForSupportLevelUp() { return Data().supportLevelUpCurrency; }
    static int GetMaxEquippedSupports() { return Data().maxEquippedSupports; }
    static float GetWeakerAbilityFireChance() { return Data().weakerAbilityFireChance; }
    static const SpriteReference& GetEmptyTeamSlotPortraitFilePath() { return Data().emptyTeamSlotPortrait.Get(); }

    // Release dates.
    static bool IsCharacterBaseDataVisible(HString identifier);
    static bool IsCharacterBaseDataVisible(std::string_view id) { return IsCharacterBaseDataVisible(HString(id)); }
    static bool IsCharacterBaseDataVisibleAndNonLimited(HString identifier);
    // The return value reports whether there is an answer and the answer itself goes into the
    // reference, so read the type only after a true result.
    static bool GetCharacterCycleType(HString identifier, CharacterCycleType& type);
    static bool GetCharacterCycleType(std::string_view identifier, CharacterCycleType& type);
    static std::string GetCharacterDetailFrame(HString identifier);
    static bool IsCostumeBaseDataVisible(HString costume);
    static std::vector<std::string> GetPlayableCharactersByRarity(int rarity, bool baseCharacterOnly,
                                                                  bool checkIfVisible, bool checkIfLimited);

    // Recruitment groups and support ranks.
    static const std::vector<CharacterBaseData*>& GetCharacterDataListForRecruitmentGroup(std::string_view group);
    static const std::vector<CharacterBaseData*>& GetSupportDataListForRecruitmentGroup(std::string_view group);
    static bool IsSupportRecruitmentGroup(std::string_view group);
    static bool GetCharacterIdForRecruitmentGroupAndColor(std::string_view group, ColorType color, std::string& id);
    static bool GetSupportIdForRecruitmentGroupAndRank(HString group, int rank, HString& supportId);
    static bool CanEquipSupportToCharacter(HString supportId, HString characterId);
    // For an unknown group this limit and the maximum below span 0 to the largest int, so a range
    // check on the two numbers alone would accept any rank from 0 up. Check the group as well.
    static bool GetSupportMinRank(std::string_view group, int& minRank);  // 0 for an unknown group.
    static bool GetSupportMaxRank(std::string_view group, int& maxRank);  // The largest int for an unknown group.
    static bool GetMinRankSupportIdForRecruitmentGroup(HString group, HString& supportId);

    // Support levels and prices.
    static int GetSupportMaxLevelForRank(int rank);
    static int GetSupportMinRankForLevel(int level);
    static Currencies GetCostToLevelUpSupport(std::string_view support, int levelFrom, int levelTo);
    // The held currencies are taken by const reference: the call works out a level and spends
    // nothing.
    static int GetSupportMaxAffordableLevelForRank(int rank, int startLevel, std::string_view support,
                                                   const Currencies& held);
    static Currencies GetSellResultCurrencies(HString identifier, int levelOrRank);
    static bool GetSupportFoilArtByRank(int rank, SupportFoilArtType& foilArt);

    // Ability tables.
    static void GetNextAbilityLevelCostBasedOnRarity(int rarity, int currentLevel, int& orix, int& heroPoints,
                                                     int& commandPoints);
    static float GetAbilityPowerFactor(int rarity, int abilityLevel);
    static bool ApplyAbilityTemplateData(const SerializableDictionary<HString, HString>& namedValueTemplates,
                                         HString valueName, float baseValue, int xpLevel, float& value);
    // Returns a pointer where similar getters return a reference, so check it for null before
    // reading the factors.
    static const std::vector<float>* GetDownLevelFactors(int rarity, AbstractCharacterStatType stat);

    // Champions and ascension.
    static std::vector<int> GetRetroactiveChampionRewardIndices(HString bandId, int championLevel);
    static int GetMigrationTargetDisplayLevelsAwardedForChampionLevel(int rarity);
    // No buff at all when the table has no entry.
    static AscendedBuffOffset GetAscendedBuffOffset(int levelDeltaAdd, float levelDeltaMult, int newRarity);

    // Costumes.
    static bool IsCostumeIdentifierValid(std::string_view costume) { return TryGetCostumeData(HString(costume)); }
    // IsCostumeIdentifierValid reads this pointer as its answer, so null has to go on meaning an
    // unknown costume.
    static const CostumeData* TryGetCostumeData(HString costume) { return Data().costumes[costume]; }
    static CharacterBaseData* TryGetCharacterBaseDataForCostume(HString costume);
    static CharacterBaseData* TryGetCharacterBaseDataForCostume(std::string_view costume);
    static bool IsCostumeIdentifierValidForCharacter(HString costume, HString character);
    // The return type is deduced from Keys(), so the body must stay in the header, together with
    // the include that defines the catalogue's data.
    static auto GetAllCostumeIdentifiers() { return Data().costumes.Keys(); }

    static std::string GetHumanReadableCategoryName(std::string_view category, bool bForceNoCapsVersion = false);
    static void NotifyMissionCompleted(std::string_view) {}

private:
    TSR_REFLECTED(CharacterManager);

    void OnDataLoaded(CharacterManagerData* catalogue);
    // Takes the folder by value so that the routine has its own string; a reference could dangle
    // if the work goes on after the caller has returned.
    Routine OnDataLoadedAsync(std::string definitionsFolder);

    // How far the walk over the definitions has come, from 0 to 1.
    float LoadDataProgress() const;

    AssetReferenceOf<CharacterManagerData> holderAddressable{kCatalogueKey};
    // A member and not a local of StartLoading, so the handle remains available between the
    // separate calls of the loading interface.
    AssetHandle<CharacterManagerData> downloadAddressableOp;
};

}  // namespace tsr
