/*
 * Describes how the roster catalogue and its small value types are read from JSON, then implements
 * the catalogue's copying, content listing and lookups. The registrations name the fields a file
 * can supply; tables such as characterData, supportData and ascendedCharacterIdentifiers are not
 * among them and have to be filled before a lookup can find anything. The lookups are const and
 * read those tables, and the static functions at the end work on the text of an identifier alone.
 */
#include "heroes/catalogue/character_manager_data.h"
#include <algorithm>
#include "content/progression/level_config.h"
#include "content/records/currency_type.h"
#include "core/collections/lists.h"
#include "core/json/converters.h"
#include "core/json/texture_converters.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/registered_type.h"
#include "heroes/character_base_data.h"

namespace tsr {

TSR_ENUM(SupportFoilArtType, None, Beginner, Advanced, Master);

TSR_TYPE(RetroactiveChampionRewardBand) {
    TSR_FIELD(bandStartIndices).Key("BandStartIndices");
    TSR_FIELD(rewardIndices).Key("RewardIndices");
}

TSR_TYPE(AscendedBuffOffset) {
    TSR_FIELD(rarity);
    TSR_FIELD(levelBuffAdd);
    TSR_FIELD(levelBuffMult);
}

TSR_TYPE(AbilityLevelCost) {
    TSR_FIELD(heroPoints);
    TSR_FIELD(orix);
    TSR_FIELD(commandPoints);
}

TSR_TYPE(PerRarityAbilityLevelCosts) {
    TSR_FIELD(costs);
}

TSR_TYPE(CharacterManagerTemplateData) {
    TSR_FIELD(sharedLevelFloatProperties);
    TSR_FIELD(sharedLevelUIntProperties);
    // Ability definitions are the battle's, which registers the types of these tables.
    TSR_REGISTERED_FIELD(allAbilityLevelData);
    TSR_REGISTERED_FIELD(allAbilityCoreData);
    // The outer list starts at rarity 1, so the costs for rarity 3 are in element 2.
    TSR_FIELD(abilLevelCosts);
}

TSR_TYPE(CharacterManagerData) {
    TSR_FIELD(definitionsFolder);
    TSR_FIELD(defaultTimeVisibleAt).With(DateTimeConverter(CharacterBaseData::kDateTimeStringFormat));
    TSR_FIELD(orderedPlayableCharacters).Key("OrderedPlayableCharacters");
    TSR_FIELD(deprecatedCharacters).Key("DeprecatedCharacters");
    TSR_FIELD(nonPlayableCharacters).Key("NonPlayableCharacters");
    TSR_FIELD(hazards).Key("Hazards");
    TSR_FIELD(supports).Key("Supports");
    TSR_FIELD(baseCharacterIdentifiers).Key("BaseCharacterIdentifiers");
    TSR_FIELD(baseSupportIdentifiers).Key("BaseSupportIdentifiers");
    TSR_FIELD(defaultRecoveryFromDownedPctPerMinute);
    TSR_FIELD(defaultMaxAffinityCharge);
    TSR_FIELD(defaultAffinityTilesPerActionPointCharge);
    TSR_FIELD(defaultAffinityChargingThreshold);
    TSR_FIELD(weakerAbilityFireChance);
    TSR_FIELD(maxComicRarity);
    TSR_FIELD(retroactiveChampionLevelRewardVersionTags).Key("RetroactiveChampionLevelRewardVersionTags");
    TSR_FIELD(retroactiveChampionRewardBands).Key("RetroactiveChampionRewardBands");
    // The key has "Level" where the member has "Levels", so it cannot be derived from the member's
    // name.
    TSR_FIELD(displayLevelsAwardedForChampionLevelsByRarity).Key("DisplayLevelsAwardedForChampionLevelByRarity");
    TSR_FIELD(categoryNamesTable).Key("CategoryNamesTable");
    TSR_FIELD(characterAliasTable).Key("CharacterAliasTable");
    TSR_FIELD(ascendedBuffOffsets).Key("AscendedBuffOffsets");
    TSR_FIELD(maxAbilitySlotsSupport).Key("MaxAbilitySlotsSupport");
    TSR_FIELD(maxAbilitySlotsCharacter).Key("MaxAbilitySlotsCharacter");
    TSR_FIELD(maxEquippedSupports).Key("MaxEquippedSupports");
    TSR_FIELD(supportedCharacterMinimumRarity).Key("SupportedCharacterMinimumRarity");
    TSR_FIELD(equipsPerSupportPerDay).Key("EquipsPerSupportPerDay");
    TSR_FIELD(supportMaxLevelByRank).Key("SupportMaxLevelByRank");
    TSR_FIELD(supportLevelUpCurrency).Key("SupportLevelUpCurrency").With(EnumConverter());
    TSR_FIELD(supportRankUpSellResultMultiplier).Key("SupportRankUpSellResultMultiplier");
    TSR_FIELD(supportTutorialFirstBatchOfFreeSupports).Key("SupportTutorialFirstBatchOfFreeSupports");
    TSR_FIELD(supportTutorialSecondBatchOfFreeSupports).Key("SupportTutorialSecondBatchOfFreeSupports");
    TSR_FIELD(effectiveLevelAndXPToCacheCumulativeXPFor).Key("EffectiveLevelAndXPToCacheCumulativeXPFor");
    TSR_FIELD(templateData);
    TSR_FIELD(abilLevelPowerFactors);
    TSR_FIELD(starRatingStatScalars);
    TSR_FIELD(supportFoilArtByRank).Key("SupportFoilArtByRank");
    TSR_FIELD(emptyTeamSlotPortrait)
        .Key("EmptyTeamSlotPortraitFilePath")
        .With(AssetLocatorConverter(TextureType::Character));
}

// Copies field by field, so anything not assigned keeps the value this object already had, for
// example definitionsFolder, templateData and starRatingStatScalars. A new field that should
// travel with the rest needs a line here as well as its registration.
void CharacterManagerData::TransferJsonProperties(const CharacterManagerData& jsonData) {
    orderedPlayableCharacters = jsonData.orderedPlayableCharacters;
    deprecatedCharacters = jsonData.deprecatedCharacters;
    nonPlayableCharacters = jsonData.nonPlayableCharacters;
    hazards = jsonData.hazards;
    supports = jsonData.supports;
    baseCharacterIdentifiers = jsonData.baseCharacterIdentifiers;
    retroactiveChampionLevelRewardVersionTags = jsonData.retroactiveChampionLevelRewardVersionTags;
    retroactiveChampionRewardBands = jsonData.retroactiveChampionRewardBands;
    displayLevelsAwardedForChampionLevelsByRarity = jsonData.displayLevelsAwardedForChampionLevelsByRarity;
    categoryNamesTable = jsonData.categoryNamesTable;
    characterAliasTable = jsonData.characterAliasTable;
    ascendedBuffOffsets = jsonData.ascendedBuffOffsets;
    maxAbilitySlotsSupport = jsonData.maxAbilitySlotsSupport;
    maxAbilitySlotsCharacter = jsonData.maxAbilitySlotsCharacter;
    maxEquippedSupports = jsonData.maxEquippedSupports;
    supportedCharacterMinimumRarity = jsonData.supportedCharacterMinimumRarity;
    equipsPerSupportPerDay = jsonData.equipsPerSupportPerDay;
    supportMaxLevelByRank = jsonData.supportMaxLevelByRank;
    supportLevelUpCurrency = jsonData.supportLevelUpCurrency;
    supportRankUpSellResultMultiplier = jsonData.supportRankUpSellResultMultiplier;
    supportTutorialFirstBatchOfFreeSupports = jsonData.supportTutorialFirstBatchOfFreeSupports;
    supportTutorialSecondBatchOfFreeSupports = jsonData.supportTutorialSecondBatchOfFreeSupports;
    effectiveLevelAndXPToCacheCumulativeXPFor = jsonData.effectiveLevelAndXPToCacheCumulativeXPFor;
    supportFoilArtByRank = jsonData.supportFoilArtByRank;
    emptyTeamSlotPortrait = jsonData.emptyTeamSlotPortrait;
}

// The label passed in is ignored and one is chosen per definition. A character goes under its
// uniqueCategory, or under its identifier when that is empty; a support goes under its recruitment
// group, so supports of one group share a label.
void CharacterManagerData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    for (const auto& [id, character] : characterData) {
        Deref(character).GetContent(outList, character->uniqueCategory.IsEmpty() ? id : character->uniqueCategory);
    }
    for (const CharacterBaseData* support : supportData.Values()) {
        Deref(support).GetContent(outList, support->GetCharacterRecruitmentGroupHString());
    }
}

// Characters come first, so an identifier present in both tables gives the character. The answer
// from supportData is returned as it is, and callers have to test it for null.
CharacterBaseData* CharacterManagerData::TryGetData(HString id) const {
    CharacterBaseData* character = characterData[id];
    return character ? character : supportData[id];
}

// Searches the supports list, not the supportData table, so the answer depends on what was listed
// and not on what was loaded.
bool CharacterManagerData::IsSupport(HString id) const {
    return ListExtension::Contains(supports, id);
}

bool CharacterManagerData::IsHazard(HString id) const {
    return ListExtension::Contains(hazards, id);
}

bool CharacterManagerData::IsAscended(HString id) const {
    return ListExtension::Contains(ascendedCharacterIdentifiers, id);
}

bool CharacterManagerData::IsSupportRecruitmentGroup(std::string_view group) const {
    return supportDataByRecruitmentGroup.ContainsKey(group);
}

bool CharacterManagerData::GetSupportIdForRecruitmentGroupAndRank(HString group, int rank, HString& supportId) const {
    return supportIdByRecruitGroupAndRank[group].TryGetValue(rank, supportId);
}

// Both definitions must be found and the character must reach the minimum rarity: with a minimum
// of 3, rarity 2 is refused and rarity 3 goes on. A support without a required category then fits;
// otherwise the character has to be in that category.
bool CharacterManagerData::CanEquipSupportToCharacter(HString supportId, HString characterId) const {
    const CharacterBaseData* character = TryGetData(characterId);
    const CharacterBaseData* support = TryGetData(supportId);
    if (!character || !support || character->GetRarityValue() < supportedCharacterMinimumRarity) {
        return false;
    }
    return !support->HasRequiredSupportedCharacterCategory() ||
           character->IsInCategory(support->requiredSupportedCharacterCategory);
}

// An identifier with a level curve of its own is its own answer. The alias table is read only when
// there is none, so an alias for an identifier in levelConfigLookupTable has no effect.
const std::string& CharacterManagerData::TryGetBaseIdentifier(HString id) const {
    return (levelConfigLookupTable.ContainsKey(id) ? id : characterAliasTable[id]).ToString();
}

// The pointer is borrowed: the table's shared_ptr owns the data, so do not keep the pointer across
// a rebuild of the table.
const TemplateData* CharacterManagerData::GetCumulativeXPToReachLevelData(CumulativeXPKey key) const {
    return cumulativeXPToReachLevel[key].get();
}

const TemplateData* CharacterManagerData::GetCumulativeXPToReachEffectiveLevelData(CumulativeXPKey key) const {
    return cumulativeXPToReachEffectiveLevel[key].get();
}

// The key is text and has to match the file's spelling: add 5 and multiplier 1.5 give "5_1.50",
// and 1.254 is rounded to 1.25. Of the offsets under that key, the first with the requested rarity
// wins. The result points into the table.
const AscendedBuffOffset* CharacterManagerData::FindAscendedBuffOffset(int add, float multiplier, int newRarity) const {
    const auto& offsets = ascendedBuffOffsets[HString(fmt::format("{}_{:.2f}", add, multiplier))];
    const auto offset = std::ranges::find(offsets, newRarity, &AscendedBuffOffset::rarity);
    return offset != offsets.end() ? &*offset : nullptr;
}

// The zeros are needed because the struct's own defaults, rarity 1 and multiplier 1, would look
// like a real entry that changes nothing.
AscendedBuffOffset CharacterManagerData::GetAscendedBuffOffset(int add, float multiplier, int newRarity) const {
    const AscendedBuffOffset* offset = FindAscendedBuffOffset(add, multiplier, newRarity);
    return offset ? *offset : AscendedBuffOffset{0, 0, 0};
}

// Tests the last character but one: "Name_4" counts, "Name" does not. The size test must come
// first, since size() - 2 would wrap round to a huge index for shorter text.
bool CharacterManagerData::IsAscendedCharacterIdentifier(std::string_view id) {
    return id.size() >= 2 && id[id.size() - 2] == '_';
}

std::string CharacterManagerData::GetAscendedCharacterBaseID(std::string_view id) {
    return std::string(IsAscendedCharacterIdentifier(id) ? id.substr(0, id.size() - 2) : id);
}

// Reads the final character alone, so "Name_4" gives '4' - '0' = 4; empty text or a last character
// that is no digit gives 0.
int CharacterManagerData::GetAscendedCharacterRarity(std::string_view id) {
    return !id.empty() && id.back() >= '0' && id.back() <= '9' ? id.back() - '0' : 0;
}

// Appends without removing, so pass a base identifier: "Name_4" with rarity 5 becomes "Name_4_5".
// The rarity has to be one digit, because after "_10" the underscore is no longer where
// IsAscendedCharacterIdentifier looks.
std::string CharacterManagerData::GetAscendedCharacterIDUsingRarity(std::string_view id, int rarity) {
    return fmt::format("{}_{}", id, rarity);
}

}  // namespace tsr
