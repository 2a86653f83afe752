/*
 * Describes a character definition for JSON, answers questions about its names, rarity, categories
 * and dates, and copies one definition into another. Names and categories are kept as tokens, and
 * the searches turn them into the player's language before they compare. PostDeserialize has to
 * run once the fields are read, because the capital-letter tokens and the play group set are
 * derived from them. Both ways of copying update the abilities through the copy helper rather than
 * by plain assignment, so that objects held elsewhere see the new values.
 */
#include <algorithm>
#include "content/localization/localization_manager.h"
#include "content/progression/level_config.h"
#include "core/collections/lists.h"
#include "core/json/converters.h"
#include "core/json/texture_converters.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/text/unicode.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/definition/rarity_names.h"
#include "heroes/hero_comics.h"
#include "heroes/status_type.h"

namespace tsr {

TSR_TYPE(CharacterBaseData::AbilityUpgradeStrength) {
    TSR_FIELD(color).With(EnumConverter());
    TSR_FIELD(strength);
}

TSR_TYPE(CharacterBaseData::ChampionConfig) {
    TSR_FIELD(unlockCostOrix).Key("UnlockCostOrix");
    TSR_FIELD(unlockCostHeroPoints).Key("UnlockCostHeroPoints");
    TSR_FIELD(unlockCostCommandPoints).Key("UnlockCostCommandPoints");
    TSR_FIELD(levelRewards).Key("LevelRewards");
    TSR_FIELD(retroactiveLevelRewards).Key("RetroactiveLevelRewards");
    TSR_FIELD(retroactiveRewardsV2).Key("RetroactiveLevelRewardsV2");
}

// The fields given a Key here are the ones that TransferJsonProperties copies, so a new one has to
// be added there too.
TSR_TYPE(CharacterBaseData) {
    const DynamicTextureConverter picture(TextureType::Character);
    // One converter serves both dates, so timeAscendableAt and timeVisibleAt share a format.
    const DateTimeConverter date(CharacterBaseData::kDateTimeStringFormat);
    TSR_FIELD(identifier);
    TSR_FIELD(characterName).Key("Name");
    TSR_FIELD(subtitle).Key("Subtitle");
    TSR_FIELD(latestEffectiveLevelVersion).Key("LatestEffectiveLevelVersion");
    TSR_FIELD(generalCategory).Key("GeneralCategory");
    TSR_FIELD(uniqueCategory).Key("UniqueCategory");
    TSR_FIELD(characterRecruitmentGroup).Key("CharacterRecruitmentGroup");
    TSR_FIELD(characterPlayGroups).Key("CharacterPlayGroups");
    TSR_FIELD(isTutorialCharacter).Key("IsTutorialCharacter");
    TSR_FIELD(characterCategories).Key("CharacterCategories");
    TSR_FIELD(visibleCategories).Key("VisibleCharacterCategories");
    TSR_FIELD(enemyMatchLostTip).Key("EnemyMatchLostTip");
    TSR_FIELD(canBeSoldBeforeBeingLeveled).Key("CanBeSoldBeforeBeingLeveled");
    TSR_FIELD(comicInfoPoseTextureDataSummary).Key("ComicInfoPoseSubstitutionSummary").With(picture);
    TSR_FIELD(comicInfoPoseTextureDataCostumes).Key("ComicInfoPoseTextureDataCostumes").With(picture);
    TSR_FIELD(shardIconTextureData).Key("ShardIconTextureData").With(picture);
    TSR_FIELD(characterUnlockTextureData).Key("CharacterUnlockTextureData").With(picture);
    TSR_FIELD(storeBundleFeaturedComicTextureData).Key("StoreBundleFeaturedComicTextureData").With(picture);
    TSR_FIELD(teamUpTokenPoseSubstitution).Key("TeamUpTokenPoseSubstitution").With(picture);
    TSR_FIELD(supportWidgetSubstitution).Key("SupportWidgetSubstitution").With(picture);
    TSR_FIELD(canSwapTiles).Key("CanSwapTiles");
    TSR_FIELD(useAbilitySets).Key("UseAbilitySets");
    TSR_FIELD(abilitySlots).Key("AbilitySlots");
    TSR_FIELD(awardsRuckusPoints).Key("AwardsRuckusPoints");
    TSR_FIELD(initiallyUnlocked).Key("InitiallyUnlocked");
    TSR_FIELD(isShapeshifter).Key("IsShapeshifter");
    TSR_FIELD(canAscend).Key("CanAscend");
    TSR_FIELD(hideAscension).Key("HideAscension");
    TSR_FIELD(ascensionOverride).Key("AscensionOverride");
    TSR_FIELD(ascensionBaseID);
    TSR_FIELD(ascensionLevelCoverCost).Key("AscensionLevelCoverCost");
    TSR_FIELD(timeAscendableAt).Key("TimeAscendableAt").With(date);
    TSR_FIELD(isMinion).Key("IsMinion");
    TSR_FIELD(statusImmunities).Key("StatusImmunities").With(EnumConverter());
    TSR_FIELD(displayLevelCurve).Key("DisplayLevelCurve");
    TSR_FIELD(displayLevelCapGainPerAbilityUpgrade).Key("DisplayLevelCapGainPerAbilityUpgrade");
    TSR_FIELD(baseDisplayLevel).Key("BaseDisplayLevel");
    TSR_FIELD(bestBuild).Key("BestBuild");
    TSR_FIELD(warnOnSellTeamUp).Key("WarnOnSellTeamUp");
    TSR_FIELD(timeVisibleAt).Key("TimeVisibleAt").With(date);
    TSR_FIELD(friendlyAttackEffects).Key("FriendlyAttackEffects");
    TSR_FIELD(enemyAttackEffects).Key("EnemyAttackEffects");
    TSR_FIELD(friendlyAttackTileEffects).Key("FriendlyAttackTileEffects");
    TSR_FIELD(enemyAttackTileEffects).Key("EnemyAttackTileEffects");
    TSR_FIELD(colorAffinities).Key("ColorAffinities").With(EnumConverter());
    TSR_FIELD(maxAffinityCharge);
    TSR_FIELD(affinityTilesPerActionPointCharge);
    TSR_FIELD(affinityChargingThreshold);
    TSR_FIELD(characterInfoPanelPortraitOffsetX).Key("CharacterInfoPanelPortraitOffsetX");
    TSR_FIELD(characterInfoPanelPortraitOffsetY).Key("CharacterInfoPanelPortraitOffsetY");
    TSR_FIELD(sellResultItemComic);
    TSR_FIELD(championConfig);
    TSR_FIELD(art);
    TSR_FIELD(abilities).Key("Abilities");
    TSR_FIELD(requiredSupportedCharacterCategory).Key("RequiredSupportedCharacterCategory");
    TSR_FIELD(startingSupportRank).Key("StartingSupportRank");
    TSR_FIELD(supportType).Key("SupportType");
    TSR_FIELD(lifeCycleTimeline).Key("LifeCycleTimeline");
    TSR_FIELD(abilityUpgradeStrengthListAll);
    TSR_FIELD(abilityUpgradeStrengthList).Key("AbilityUpgradeStrength");
    TSR_FIELD(levelConfigIdentifier);
    TSR_FIELD(recoveryFromDownedPctPerMinute);
    TSR_FIELD(rarity);
    TSR_FIELD(strongestColors).With(EnumConverter());
    TSR_FIELD(healthScale);
}

namespace {

// Uses Find and not Current so that a lookup made while there are no comics gives null.
const ComicBaseData* ComicThatAwards(std::string_view characterId) {
    const HeroComics* comics = HeroComics::Find();
    return comics ? comics->GetComicBaseDataThatAwardsCharacter(characterId) : nullptr;
}

// The text has to hold a date that parses. The result is in universal time, so it can be compared
// with other universal times.
DateTime ParseTime(HString text) {
    return Deref(DateTime::Parse(text.ToString())).ToUniversalTime();
}

// Category "Tech" is looked up as UI_CharacterVisibleCategory_Tech.
std::string LocalizeVisibleCategory(HString category) {
    return LocalizationManager::Localize(fmt::format("UI_CharacterVisibleCategory_{}", category));
}

}  // namespace

// Returns a token and not the text on screen. The capital-letter token is used only if the
// localization knows it; otherwise the normal name stands in. The check reads nameCaps and the
// result characterNameCaps, which PostDeserialize sets to the same value.
const std::string& CharacterBaseData::GetName(bool bAllCaps) const {
    return (bAllCaps && LocalizationManager::IsValidToken(nameCaps) ? characterNameCaps : characterName).ToString();
}

const std::string& CharacterBaseData::GetSubtitle(bool bAllCaps) const {
    return (bAllCaps && LocalizationManager::IsValidToken(subtitleCaps) ? subtitleCaps : subtitle).ToString();
}

std::string CharacterBaseData::GetLocalizedName() const {
    return LocalizationManager::GetString(characterName);
}

// A character with no group forms a group of its own, named by its identifier.
HString CharacterBaseData::GetCharacterRecruitmentGroupHString() const {
    return characterRecruitmentGroup.IsEmpty() ? identifier : characterRecruitmentGroup;
}

// The rarity of the comic that awards the character goes before the rarity field, which serves
// only when no such comic is found.
int CharacterBaseData::GetRarityValue() const {
    const ComicBaseData* comic = ComicThatAwards(GetIdentifier());
    // Current can be used here, because a comic is found only after Find has returned the comics.
    return comic ? HeroComics::Current().GetRarityValue(*comic) : rarity;
}

// For an ascended character this is the rarity of the character it ascended from, or 1 if that one
// is not known.
int CharacterBaseData::GetBaseRarityValue() const {
    if (!isAscended) {
        return GetRarityValue();
    }
    const CharacterBaseData* base = CharacterManager::TryGetData(ascensionBaseID);
    return base ? base->GetRarityValue() : 1;
}

// Finds the comic one step below an ascended character, and null for one that is not ascended.
const ComicBaseData* CharacterBaseData::GetDescendedComicData() const {
    if (!isAscended) {
        return nullptr;
    }
    const std::string& base = ascensionBaseID.ToString();
    const int lower = CharacterManagerData::GetAscendedCharacterRarity(GetIdentifier()) - 1;
    // At rarity 5 this asks for the comic of the same base at rarity 4. If that step has no comic,
    // the base character's own comic is used, as happens when the step below is the base itself.
    const ComicBaseData* comic = ComicThatAwards(CharacterManagerData::GetAscendedCharacterIDUsingRarity(base, lower));
    return comic ? comic : ComicThatAwards(base);
}

DateTime CharacterBaseData::GetTimeVisibleAt() const {
    return ParseTime(timeVisibleAt);
}

// An empty text means that no date is set, and it must not reach the parser.
std::optional<DateTime> CharacterBaseData::GetTimeAscendableAt() const {
    return timeAscendableAt.IsEmpty() ? std::nullopt : std::optional(ParseTime(timeAscendableAt));
}

const std::string& CharacterBaseData::GetRequiredSupportedCharacterCategory() const {
    return requiredSupportedCharacterCategory.ToString();
}

int CharacterBaseData::GetRosterDownedRecoverySeconds() const {
    // The rate is a share of full health per minute, where 1 is all of it. Dividing by 60 makes it
    // a share per second, and the inverse is the time for a full recovery: a rate of 15 gives 0.25
    // a second, so 4 seconds. The rate is a divisor and has to be above zero.
    return TruncateToInt(1.0f / (recoveryFromDownedPctPerMinute / 60.0f));
}

bool CharacterBaseData::IsInCategory(HString category) const {
    // A rarity's name ("Common" ... "Mythic"), as a war front's star limit lists them, takes in the heroes of that
    // rarity: no definition lists its own.
    if (IsRarityName(category)) {
        const std::vector<HString>& rarities = RarityNames();
        // Asks for the rarity that the comic gives, so this can differ from the rarity field that
        // the local name hides.
        const int rarity = GetRarityValue();
        // The rarity is itself the index into the names. Index 0 is not matched, and the upper
        // bound keeps a rarity without a name from reading past the end. When this fails the
        // listed categories are still searched.
        if (rarity > 0 && rarity < Count(rarities) && rarities[static_cast<size_t>(rarity)] == category) {
            return true;
        }
    }
    return ListExtension::Contains(characterCategories, category);
}

bool CharacterBaseData::IsInVisibleCategory(HString category) const {
    return ListExtension::Contains(visibleCategories, category);
}

// An empty list gives true, as there is nothing to be in. Rarity names count as categories here
// too, because the test goes through IsInCategory.
bool CharacterBaseData::IsNotInAnyCategory(std::span<const std::string> categories) const {
    return std::ranges::none_of(categories, [this](const std::string& category) { return IsInCategory(category); });
}

// An empty list gives false, so a caller that takes no categories to mean no limit has to test for
// that first.
bool CharacterBaseData::IsInAtLeastOneCategory(std::span<const HString> categories) const {
    return std::ranges::any_of(categories, [this](HString category) { return IsInCategory(category); });
}

OrderedSet<std::string> CharacterBaseData::GetCategories() const {
    OrderedSet<std::string> categories;
    for (const HString category : characterCategories) {
        categories.Add(category.ToString());
    }
    return categories;
}

// Each category is followed by the separator, the last one too: A and B give "A, B, ".
std::string CharacterBaseData::GetCharacterCategories() const {
    std::string text;
    for (const HString category : characterCategories) {
        text += category.ToString() + ", ";
    }
    return text;
}

std::string CharacterBaseData::GetLocalizedVisibleCategories() const {
    // Leaves before the header is added, so a character without visible categories shows no empty
    // frame.
    if (visibleCategories.empty()) {
        return {};
    }
    std::string text = LocalizationManager::Localize("UI_CharacterVisibleCategories_Header");
    for (size_t i = 0; i < visibleCategories.size(); ++i) {
        // The divider goes before each category but the first, so two categories get one divider
        // and a single one gets none.
        if (i > 0) {
            text += LocalizationManager::Localize("UI_CharacterVisibleCategories_Divider");
        }
        text += LocalizeVisibleCategory(visibleCategories[i]);
    }
    return text + LocalizationManager::Localize("UI_CharacterVisibleCategories_Footer");
}

bool CharacterBaseData::MatchesNameSearch(std::string_view searchTerm) const {
    return ContainsIgnoreCase(GetLocalizedName(), searchTerm);
}

bool CharacterBaseData::MatchesSubtitleSearch(std::string_view searchTerm) const {
    return ContainsIgnoreCase(LocalizationManager::Localize(subtitle), searchTerm);
}

// Compares with the category names as the player reads them, not with their identifiers. Only the
// visible categories count, so a search cannot turn up a character through a category that is not
// shown.
bool CharacterBaseData::MatchesAffiliationSearch(std::string_view searchTerm) const {
    return std::ranges::any_of(visibleCategories, [&](HString category) {
        return ContainsIgnoreCase(LocalizeVisibleCategory(category), searchTerm);
    });
}

// True as soon as one ability's description, in the player's language, holds the term.
bool CharacterBaseData::MatchesDescriptionSearch(std::string_view searchTerm) const {
    return std::ranges::any_of(abilities, [&](const auto& ability) {
        return ContainsIgnoreCase(LocalizationManager::Localize(Deref(ability).GetDescription()), searchTerm);
    });
}

// Derives the fields that depend on others and tells whether that changed something. A second run
// with the same data returns false. The play group set is rebuilt each time but does not count as
// a change.
bool CharacterBaseData::PostDeserialize() {
    const HString name = HString::Create(characterName.ToString() + "_CAPS");
    const HString sub = HString::Create(subtitle.ToString() + "_CAPS");
    // Compared before the assignments below, which would make the old and new values equal.
    const bool changed =
        nameCaps != name || characterNameCaps != name || subtitleCaps != sub || characterPlayGroups.empty();
    nameCaps = characterNameCaps = name;
    subtitleCaps = sub;
    // A character without play groups gets one of its own. This uses the identifier, which must be
    // set by now.
    if (characterPlayGroups.empty()) {
        characterPlayGroups.push_back(identifier);
    }
    // Cleared first, or groups from an earlier run would stay in the set.
    playGroupSet.Clear();
    for (const HString group : characterPlayGroups) {
        playGroupSet.Add(group.ToString());
    }
    return changed;
}

void CharacterBaseData::CopyFrom(const CharacterBaseData& other) {
    // Copying onto itself would move the art, abilities and levels out and then copy the emptied
    // members back.
    if (this == &other) {
        return;
    }
    // Whoever holds one of these objects must see the new values, so they are set aside and then updated in place.
    CharacterArt ownArt = std::move(art);
    auto ownAbilities = std::move(abilities);
    auto ownLevels = std::move(levelConfig);
    const HString ownLevelsIdentifier = levelConfigIdentifier;
    *this = other;
    // The old objects have to be back in place before the copies below, which write into them.
    art = std::move(ownArt);
    abilities = std::move(ownAbilities);
    levelConfig = std::move(ownLevels);
    levelConfigIdentifier = ownLevelsIdentifier;

    art.CopyFrom(other.art);
    ICopyableExtensions::CopyFrom(abilities, other.abilities);
    // When the other has no level config, the own one stays as it was. The levelConfigIdentifier
    // set aside above is kept in both cases.
    if (other.levelConfig) {
        SetLevelConfig(other.levelConfig);
    }
}

// Takes over the fields that the description reads under a Key, and currentHitPoints besides.
// Those without a Key, such as identifier, ascensionBaseID, rarity, art, championConfig and
// levelConfigIdentifier, keep the values of this object. The capital-letter tokens and the play
// group set are not copied either; PostDeserialize derives them from the names and groups.
void CharacterBaseData::TransferJsonProperties(const CharacterBaseData& jsonData) {
    currentHitPoints = jsonData.currentHitPoints;
    characterName = jsonData.characterName;
    subtitle = jsonData.subtitle;
    latestEffectiveLevelVersion = jsonData.latestEffectiveLevelVersion;
    generalCategory = jsonData.generalCategory;
    uniqueCategory = jsonData.uniqueCategory;
    characterRecruitmentGroup = jsonData.characterRecruitmentGroup;
    characterPlayGroups = jsonData.characterPlayGroups;
    isTutorialCharacter = jsonData.isTutorialCharacter;
    characterCategories = jsonData.characterCategories;
    visibleCategories = jsonData.visibleCategories;
    enemyMatchLostTip = jsonData.enemyMatchLostTip;
    canBeSoldBeforeBeingLeveled = jsonData.canBeSoldBeforeBeingLeveled;
    comicInfoPoseTextureDataSummary = jsonData.comicInfoPoseTextureDataSummary;
    comicInfoPoseTextureDataCostumes = jsonData.comicInfoPoseTextureDataCostumes;
    shardIconTextureData = jsonData.shardIconTextureData;
    characterUnlockTextureData = jsonData.characterUnlockTextureData;
    storeBundleFeaturedComicTextureData = jsonData.storeBundleFeaturedComicTextureData;
    teamUpTokenPoseSubstitution = jsonData.teamUpTokenPoseSubstitution;
    supportWidgetSubstitution = jsonData.supportWidgetSubstitution;
    canSwapTiles = jsonData.canSwapTiles;
    useAbilitySets = jsonData.useAbilitySets;
    abilitySlots = jsonData.abilitySlots;
    awardsRuckusPoints = jsonData.awardsRuckusPoints;
    initiallyUnlocked = jsonData.initiallyUnlocked;
    isShapeshifter = jsonData.isShapeshifter;
    canAscend = jsonData.canAscend;
    hideAscension = jsonData.hideAscension;
    ascensionOverride = jsonData.ascensionOverride;
    ascensionLevelCoverCost = jsonData.ascensionLevelCoverCost;
    timeAscendableAt = jsonData.timeAscendableAt;
    isMinion = jsonData.isMinion;
    statusImmunities = jsonData.statusImmunities;
    displayLevelCurve = jsonData.displayLevelCurve;
    displayLevelCapGainPerAbilityUpgrade = jsonData.displayLevelCapGainPerAbilityUpgrade;
    baseDisplayLevel = jsonData.baseDisplayLevel;
    bestBuild = jsonData.bestBuild;
    warnOnSellTeamUp = jsonData.warnOnSellTeamUp;
    timeVisibleAt = jsonData.timeVisibleAt;
    friendlyAttackEffects = jsonData.friendlyAttackEffects;
    enemyAttackEffects = jsonData.enemyAttackEffects;
    friendlyAttackTileEffects = jsonData.friendlyAttackTileEffects;
    enemyAttackTileEffects = jsonData.enemyAttackTileEffects;
    colorAffinities = jsonData.colorAffinities;
    characterInfoPanelPortraitOffsetX = jsonData.characterInfoPanelPortraitOffsetX;
    characterInfoPanelPortraitOffsetY = jsonData.characterInfoPanelPortraitOffsetY;
    requiredSupportedCharacterCategory = jsonData.requiredSupportedCharacterCategory;
    startingSupportRank = jsonData.startingSupportRank;
    supportType = jsonData.supportType;
    lifeCycleTimeline = jsonData.lifeCycleTimeline;
    abilityUpgradeStrengthList = jsonData.abilityUpgradeStrengthList;
    // The abilities are the one member here that is not simply assigned, since others may hold the
    // ability objects.
    ICopyableExtensions::CopyFrom(abilities, jsonData.abilities);
}

// Goes through the copy helper and not a pointer assignment, so that whoever holds the present
// level config gets the new values.
void CharacterBaseData::SetLevelConfig(const std::shared_ptr<LevelConfig>& config) {
    ICopyableExtensions::CopyFrom(levelConfig, config);
}

void CharacterBaseData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    // Falls back on the identifier, so the abilities and the art below are always handed a label.
    // The art depends on this, as it has no fallback of its own.
    const HString label = overrideLabel.value_or(identifier);
    for (const auto& ability : abilities) {
        Deref(ability).GetContent(outList, label);
    }
    art.GetContent(outList, label);
    // These are dynamic textures and not file paths, so they go through AddOverlays where the art
    // uses AddPictures. A new texture field has to be added to this array to be listed.
    AddOverlays(outList, label,
                std::array{comicInfoPoseTextureDataSummary, comicInfoPoseTextureDataCostumes, shardIconTextureData,
                           characterUnlockTextureData, storeBundleFeaturedComicTextureData, teamUpTokenPoseSubstitution,
                           supportWidgetSubstitution});
}

}  // namespace tsr
