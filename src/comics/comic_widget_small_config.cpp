/*
 * Fills in what the small comic widget shows, from a comic definition, shards, a currency, a
 * character, an owned hero or another player's roster entry. Definitions go through
 * InitFromComicBaseData, which sets the shared fields and then branches on the kind of comic; hero
 * and roster constructors first build the catalogue view of the character and then overwrite it
 * with actual progress. Order matters throughout: the image symbol and icon path must be set
 * before the cover art is registered, and the group, base rarity and support flag before the
 * player's shards are read.
 */
#include <algorithm>
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_owner.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/progression/shard_settings.h"
#include "content/records/rarity.h"
#include "content/ui_requests.h"
#include "engine/reflect/enum.h"
#include "engine/text/unicode.h"
#include "heroes/character_base_data.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "heroes/hero_comics.h"
#include "heroes/hero_owner.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/remote_player_data.h"
#include "heroes/progress/support_progress_data.h"

namespace tsr {

namespace {

// The levels shown for the first three slots of an ascended form, whatever the definition says.
// The table is read with at(), which throws beyond the third slot, so a widget with more slots
// needs more entries here.
constexpr std::array kAscendedAbilityLevels = {5, 5, 3};

// Limits slot loops to what the abilities array can hold; further slots of a character are not
// shown.
int NumFlags(const CharacterBaseData& character) {
    return std::min(character.GetNumAbilitySlots(), ComicWidgetSmallConfig::kNumAbilities);
}

// For identifiers that must be in the catalogue, since the result is a reference and cannot
// express a missing character.
const CharacterBaseData& Definition(std::string_view characterId) {
    return Deref(CharacterManager::GetCharacter(characterId));
}

}  // namespace

std::shared_ptr<ComicWidgetSmallConfig> CharacterProgressData::GetConfig(std::string_view textureSymbol) const {
    return std::make_shared<ComicWidgetSmallConfig>(*this, textureSymbol);
}

ComicWidgetSmallConfig::ComicWidgetSmallConfig(const ComicBaseData* comic, std::string_view textureSymbol,
                                               int overrideRewardAmount) {
    InitFromComicBaseData(comic, textureSymbol, overrideRewardAmount);
}

ComicWidgetSmallConfig::ComicWidgetSmallConfig(ShardType shardType, std::string_view recruitmentGroup, int amount,
                                               std::string_view textureSymbol) {
    // Other shard types leave the config at its defaults.
    if (shardType != ShardType::Character && shardType != ShardType::Support) {
        return;
    }
    const ComicManager& comics = Deref(ComicManager::GetInstance());
    // The amount travels inside the definition, because the manager returns one whose count is
    // already set, so no override is passed. A group without a shard comic gives null, which
    // leaves the config at its defaults.
    InitFromComicBaseData(shardType == ShardType::Support
                              ? comics.GetComicBaseDataForSupportShards(recruitmentGroup, amount)
                              : comics.GetComicBaseDataForCharacterShards(recruitmentGroup, amount),
                          textureSymbol, kNoAmountOverride);
}

ComicWidgetSmallConfig::ComicWidgetSmallConfig(CurrencyType currency, int64_t amount, std::string_view textureSymbol) {
    InitFromCurrencyAmount(currency, amount, textureSymbol);
}

ComicWidgetSmallConfig::ComicWidgetSmallConfig(const CharacterBaseData& character, std::string_view textureSymbol) {
    const ComicManager* comics = ComicManager::GetInstance();
    // The comic that awards the character is preferred, since it brings its own name, cover and
    // rarity. The fields below are filled straight from the character when there is no manager or
    // no such comic, and comicBaseData is then not set.
    if (const ComicBaseData* comic =
            comics ? comics->GetComicBaseDataThatAwardsCharacter(character.GetIdentifier()) : nullptr) {
        InitFromComicBaseData(comic, textureSymbol, kNoAmountOverride);
        return;
    }
    identifier = character.GetIdentifier();
    name = LocalizationManager::Localize(character.GetName());
    nameCaps = ToUpper(name);
    if (!character.GetSubtitle().empty()) {
        subTitle = LocalizationManager::Localize(character.GetSubtitle());
        subTitleCaps = ToUpper(subTitle);
    }
    rarity = character.GetRarityValue();
    baseRarity = character.GetBaseRarityValue();
    ascended = CharacterManager::IsAscendedCharacterIdentifier(identifier);
    imageSymbol = textureSymbol;
    coverIconFilePath = character.GetCharacterSelectPortraitFilePath({});
    // Must follow the two assignments above, because it reads both the symbol and the path.
    RegisterCoverArt();
    // Comes last because it replaces the base rarity and reads the player's shards with it.
    InitFromCharacter(character, character.GetMinDisplayLevel());
}

ComicWidgetSmallConfig::ComicWidgetSmallConfig(const CharacterProgressData& progress, std::string_view textureSymbol)
    : ComicWidgetSmallConfig(Definition(progress.GetIdentifier()), textureSymbol) {
    const CharacterBaseData& character = Definition(progress.GetIdentifier());
    const ComicOwner* player = ComicOwner::Find();
    // Keeps a plain pointer without ownership, so the progress must outlive this config and its
    // copies.
    characterProgressData = &progress;
    champion = progress.IsChampionStatusUnlocked();
    instanceID = progress.GetComicInstanceID();
    characterXPLevel = character.GetDisplayLevelForEffectiveLevel(progress.GetCurrentEffectiveLevel());
    // Without a ComicOwner the hero shows as having no support equipped. The instance ID must
    // already be set above.
    supportEquipped = player && player->HasSupportEquippedToCharacter(instanceID);
    owned = true;
    // Overwrites each shown slot, including those that the catalogue view left alone because the
    // cover does not strengthen their colour.
    for (int slot = 0; slot < NumFlags(character); ++slot) {
        abilities.at(slot) = {character.GetNthAbilitySlotColor(slot),
                              progress.GetAbilitySlotUpgradeLevelVisualOnly(slot), slot};
    }
}

ComicWidgetSmallConfig::ComicWidgetSmallConfig(const RemoteRosterData& entry, std::string_view textureSymbol)
    : ComicWidgetSmallConfig(Definition(entry.characterIdentifier), textureSymbol) {
    const CharacterBaseData& character = Definition(entry.characterIdentifier);
    champion = entry.isChampion;
    // Taken from the entry, replacing the value that was derived from the identifier.
    ascended = entry.isAscended;
    instanceID = entry.instanceId;
    // The floor keeps an entry with a very low effective level from showing less than the
    // character's minimum: a converted 1 against a minimum of 15 shows 15.
    characterXPLevel =
        std::max(character.GetDisplayLevelForEffectiveLevel(entry.effectiveLevel), character.GetMinDisplayLevel());
    // The delegated constructor looked this up for the local player, and the entry belongs to a
    // remote roster, so it is cleared.
    favoriteHero = false;
    owned = true;
    // Clears the catalogue levels first, because the entry may list fewer abilities than the
    // character has. With two listed levels and three slots, the third shows 0 instead of a
    // leftover starting level.
    for (ComicWidgetSmallConfigAbility& ability : abilities) {
        ability.level = 0;
    }
    for (int slot = 0; slot < std::min(NumFlags(character), Count(entry.abilityLevels)); ++slot) {
        // Roster entries carry stored levels, which need the same conversion that an owned hero's
        // levels get.
        const int level = CharacterProgressData::TryConvertAbilityLevelToScaledAbility(entry.abilityLevels.at(slot));
        abilities.at(slot) = {character.GetNthAbilitySlotColor(slot), level, slot};
    }
}

void ComicWidgetSmallConfig::InitFromComicBaseData(const ComicBaseData* comic, std::string_view textureSymbol,
                                                   int overrideRewardAmount) {
    // A null definition changes nothing, which lets constructors pass on the result of a failed
    // lookup.
    if (!comic) {
        return;
    }
    comicBaseData = comic;
    identifier = comic->GetIdentifier();
    name = comic->GetLocalizedName();
    nameCaps = ToUpper(name);
    subTitle = comic->DisplaySubtitleOnSmallComic() ? comic->GetLocalizedSubtitle() : "";
    subTitleCaps = ToUpper(subTitle);
    rarity = comic->GetRarityValue();
    baseRarity = comic->GetBaseRarityValue();
    sellResultCurrencyType = comic->GetSellResultCurrencyDisplayType(1);
    imageSymbol = textureSymbol;
    ascended = CharacterManager::IsAscendedCharacterIdentifier(identifier);
    specialEdition = comic->specialEdition;
    coverIconFilePath = comic->GetCoverIconFilePath();

    // Items leave before the cover art is registered, because InitFromItem decides that by item
    // type. The shared fields above must be set by then, as it reads the image symbol and the
    // subtitle.
    if (const auto* item = dynamic_cast<const ComicBaseDataItem*>(comic)) {
        InitFromItem(*item, overrideRewardAmount);
        return;
    }
    RegisterCoverArt();
    if (const auto* hero = dynamic_cast<const ComicBaseDataCharacter*>(comic)) {
        // The starting level comes from the comic's definition here, while the constructor that
        // falls back to the character uses the character's own.
        InitFromCharacter(Definition(hero->GetCharacterIdentifier()), hero->GetMinDisplayLevel());
    } else if (const auto* mystery = dynamic_cast<const ComicBaseDataMystery*>(comic)) {
        type = ComicKind::Mystery;
        itemType = mystery->GetDisplayItemTypeOverride();
        characterXPLevel = mystery->GetFirstCharacterMinDisplayLevel();
    } else if (dynamic_cast<const ComicBaseDataSimple*>(comic)) {
        type = ComicKind::Simple;
        // A single number can stand for one currency only. With two or more, or none, the count is
        // left as it was.
        if (const auto currencies = comic->GetSellResultCurrencies(1); currencies.Count() == 1) {
            const auto& [currency, amount] = *currencies.begin();
            count = amount;
        }
    }
}

void ComicWidgetSmallConfig::InitFromCurrencyAmount(CurrencyType currency, int64_t amount,
                                                    std::string_view textureSymbol) {
    // The enumerator's name forms the localization key: Orix gives "Currency_Orix", and its name
    // is read from "Currency_Orix_Name". Renaming an enumerator therefore needs new text keys.
    identifier = "Currency_" + EnumName(currency);
    // In capitals as a comic's name is, so that a row of rewards writes every name alike.
    name = LocalizationManager::Localize(identifier + "_Name");
    nameCaps = ToUpper(name);
    type = ComicKind::Simple;
    imageSymbol = textureSymbol;
    sellResultCurrencyType = currency;
    ascended = specialEdition = false;
    count = amount;
    FilePath icon;
    // The icon comes back through the second argument, so the path can be read only after this
    // call.
    GameSettingsManager::settings().GetCurrencyIcon(currency, icon);
    coverIconFilePath = icon.Get();
    RegisterCoverArt();
}

void ComicWidgetSmallConfig::InitFromItem(const ComicBaseDataItem& item, int overrideRewardAmount) {
    type = ComicKind::Item;
    // The branches below compare the enumerator's name as text, so renaming an item type would
    // silently send it to the last branch.
    itemType = EnumName(item.itemType);
    count = item.GetCount();
    if (itemType == "Shard") {
        // Shards get a config of their own, built with the same image symbol, and do not register
        // cover art here. Team-ups do not either.
        shardConfig = ShardWidgetConfig(&item, imageSymbol);
        if (item.shardType == ShardType::Character) {
            coverDetailFrame =
                CharacterManager::GetCharacterDetailFrame(HString::Create(item.shardIdentifier.ToString()));
        }
        // The amount is written only for an override of 2 or more, and only where the definition
        // gave no subtitle. An override of 25 puts 25 into the text, while 1 or -1 adds nothing.
        if (overrideRewardAmount > 1 && subTitle.empty()) {
            subTitle = LocalizationManager::LocalizeAndReplaceNumber("UI_RewardAmount", "${RewardAmount}",
                                                                     overrideRewardAmount);
        }
    } else if (itemType == "TeamUp") {
        // A team-up shows one ability of the character it names, so that character must be in the
        // catalogue. Name and colour are read from the same slot.
        const CharacterBaseData& character = Definition(item.GetTeamUpCharacterIdentifier());
        teamUpDisplayLevel = item.teamUpCharacterDisplayLevel;
        teamUpAbilityLevel = item.GetTeamUpAbilityLevel();
        teamUpAbilityName = character.GetNthAbilitySlotDefaultLocName(item.GetTeamUpAbilitySlot());
        teamUpAbilityColor = character.GetNthAbilitySlotColor(item.GetTeamUpAbilitySlot());
    } else {
        if (itemType == "Costume") {
            costumeID = item.costumeID.ToString();
        }
        // Reached by costumes and by the item types not handled above.
        RegisterCoverArt();
    }
}

void ComicWidgetSmallConfig::InitFromCharacter(const CharacterBaseData& character, int minDisplayLevel) {
    const bool isAscendedForm = CharacterManager::IsAscended(character.GetIdentifier());
    type = ComicKind::Character;
    // An ascended form shows its highest possible level, or the given minimum if that is higher;
    // other characters start at the minimum.
    characterXPLevel =
        isAscendedForm ? std::max(minDisplayLevel, character.GetMaxPossibleDisplayLevel()) : minDisplayLevel;
    baseRarity = character.GetBaseRarityValue();
    characterRecruitGroup = character.GetCharacterRecruitmentGroup();
    coverDetailFrame = CharacterManager::GetCharacterDetailFrame(character.GetCharacterRecruitmentGroupHString());
    isSupport = CharacterManager::IsSupport(character.GetIdentifier());
    hasCostumes = character.CharacterHasCostume();
    // Without a player, as when the catalogue is shown before one exists, the favourite and shard
    // fields keep their values. ReadPlayerShards relies on the group, base rarity and support flag
    // set above.
    if (const HeroOwner* player = HeroOwner::Find()) {
        favoriteHero = player->IsPersonalHero(characterRecruitGroup);
        favoriteHeroEligible = PersonalHeroesConfig::IsEligiblePersonalHero(characterRecruitGroup);
        ReadPlayerShards();
    }
    for (int slot = 0; slot < NumFlags(character); ++slot) {
        const ColorType color = character.GetNthAbilitySlotColor(slot);
        // Ascended forms fill each shown slot from the fixed table. For others the config shows
        // what one cover gives: strengths of 1, 0 and 1 put level 1 in slots 0 and 2 and leave
        // slot 1 untouched.
        if (isAscendedForm) {
            abilities.at(slot) = {color, kAscendedAbilityLevels.at(slot), slot};
        } else if (character.GetAbilityUpgradeStrengthForColor(color) > 0) {
            abilities.at(slot) = {color, 1, slot};
        }
    }
}

void ComicWidgetSmallConfig::ReadPlayerShards() {
    HeroOwner& player = HeroOwner::Current();
    const ShardSettingsData& settings = ShardSettingsManager::settings();
    const ShardType shardType = isSupport ? ShardType::Support : ShardType::Character;
    const int shards = player.GetShards(shardType, characterRecruitGroup);
    if (isSupport) {
        const auto support = player.GetSupportProgressData(characterRecruitGroup);
        // The cost depends on the current rank, so a support at rank 2 needs the price listed for
        // 2. A support that is not owned, has rank 0 or is at the maximum is not ready, however
        // many shards there are; the checks run first so that the price is not asked for such
        // ranks.
        characterReadyToUseShards = support && support->rank > 0 && support->rank < KelmConstants::kRaritySupportsMax &&
                                    shards >= settings.GetSupportRankUpSpendCost(support->rank);
    } else {
        // Priced by base rarity, not by the rarity shown.
        characterReadyToUseShards = shards >= settings.GetSpendActionCost(baseRarity);
    }
    characterAcknowledgedShards = ComicOwner::Current().HasAcknowledgedShardCount(shardType, characterRecruitGroup);
}

void ComicWidgetSmallConfig::RegisterCoverArt() const {
    // An empty symbol names no texture to replace, so such a config keeps its icon path without
    // telling the interface.
    if (!imageSymbol.empty()) {
        ui_requests::UpdateTextureReplacement(imageSymbol, coverIconFilePath);
    }
}

ComicWidgetSmallConfig CharacterBaseDataView::GetConfig(std::string_view textureSymbol) const {
    constexpr int kNoRewardAmountOverride = -1;
    const ComicBaseData* comic = Deref(HeroComics::Find()).GetComicBaseDataThatAwardsCharacter(GetIdentifier());
    // A character that no comic awards gets a default config; unlike the constructor that takes a
    // character, this does not fall back to the character's own data.
    return comic ? ComicWidgetSmallConfig(comic, textureSymbol, kNoRewardAmountOverride) : ComicWidgetSmallConfig();
}

}  // namespace tsr
