/*
 * Turns comic definitions into what the game uses: localized texts, sale proceeds, owned comics
 * with their progress records, and drawn heroes. The registrations at the top tie data keys to
 * fields; the methods read those fields, and the character, mystery and simple kinds override the
 * steps where they differ. The sale totals go through the virtual GetSellResultCurrency, so a
 * character's own amounts take effect in the shared helper. The view at the end wraps a definition
 * pointer that may be null and then answers with an empty or false result.
 */
#include "comics/comic_base_data.h"

#include <algorithm>

#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/comic_progress_data.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/progression/shard_settings.h"
#include "core/json/texture_converters.h"
#include "core/random/random_picks.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_owner.h"

namespace tsr {

TSR_ENUM(MysteryType, None, ComicSet, Rarity);

// The strings are keys of the stored data, so a field that has a Key can be renamed while its
// string must stay. identifier and cachedCurrency are not registered; the latter is computed from
// the amounts on demand.
TSR_TYPE(ComicBaseData) {
    type.Polymorphic();
    TSR_FIELD(name).Key("Name");
    TSR_FIELD(subtitle).Key("Subtitle");
    TSR_FIELD(typeDescription).Key("TypeDescription");
    TSR_FIELD(attributionLine1).Key("AttributionLine1");
    TSR_FIELD(attributionLine2).Key("AttributionLine2");
    TSR_FIELD(attributionLine3).Key("AttributionLine3");
    TSR_FIELD(story).Key("Story");
    TSR_FIELD(rarityValue).Key("RarityValue");
    TSR_FIELD(specialEdition).Key("SpecialEdition");
    TSR_FIELD(isConsolationPrize).Key("IsConsolationPrize");
    TSR_FIELD(canExpire).Key("CanExpire");
    TSR_FIELD(friendShareCount).Key("FriendShareCount");
    const AssetLocatorConverter picture(TextureType::Comic);
    TSR_FIELD(coverFilePath).Key("CoverFilePath").With(picture);
    TSR_FIELD(coverIconFilePath).Key("CoverIconFilePath").With(picture);
    TSR_FIELD(iconFilePath).Key("IconFilePath").With(picture);
    TSR_FIELD(rewardSmallIconFilePath).Key("RewardSmallIconFilePath").With(picture);
    TSR_FIELD(rewardLargeIconFilePath).Key("RewardLargeIconFilePath").With(picture);
    TSR_FIELD(SellResultOrix);
    TSR_FIELD(SellResultHeroPoints);
    TSR_FIELD(SellResultSupportPoints);
    TSR_FIELD(SellResultEventReplayTickets);
    TSR_FIELD(SellResultCommandPoints);
    TSR_FIELD(SellResultSeasonPassXP);
    TSR_FIELD(SellResultVIP);
    TSR_FIELD(sellResultItemComic).Key("SellResultItemComic");
}

TSR_TYPE(ComicBaseDataCharacter, ComicBaseData) {
    TSR_FIELD(includeInBuffList).Key("IncludeInBuffList");
}

TSR_TYPE(ComicBaseDataMystery, ComicBaseData) {
    TSR_FIELD(mysteryRewardType).Key("MysteryRewardType");
    TSR_FIELD(mysteryComicSet).Key("MysteryComicSet");
    TSR_FIELD(displayItemTypeOverride).Key("DisplayItemTypeOverride");
}

TSR_TYPE(ComicBaseDataSimple, ComicBaseData) {}

namespace {

using enum CurrencyType;

// The order decides how the proceeds of a sale are listed.
constexpr CurrencyType kFlatSellOrder[] = {Orix, SupportPoints, CommandPoints, HeroPoints, EventReplayTickets,
                                           VIP,  SeasonPassXP};
// The first currency here with a positive amount becomes the display type. A comic that sells for
// 5 SupportPoints and 10 HeroPoints displays HeroPoints, although kFlatSellOrder lists
// SupportPoints first.
constexpr CurrencyType kAllCurrencies[] = {Orix,          HeroPoints,         CommandPoints, VIP,
                                           SupportPoints, EventReplayTickets, Free,          SeasonPassXP};

// Leaves out amounts of zero or less, so an empty result means that the comic sells for nothing;
// ComicBaseDataSimple::IsACurrencyComic relies on that.
ComicBaseData::Currencies SellAmounts(const ComicBaseData& comic, int level, const auto& order) {
    ComicBaseData::Currencies amounts;
    for (const CurrencyType currency : order) {
        if (const int amount = comic.GetSellResultCurrency(currency, level); amount > 0) {
            amounts.Add(currency, amount);
        }
    }
    return amounts;
}

// With allCaps, a token "Foo" is looked up as "Foo_CAPS" if the texts have that token, and as
// "Foo" otherwise. An empty token ends early, as it would otherwise turn into the lookup of a bare
// "_CAPS".
std::string LocalizeToken(HString token, bool allCaps) {
    if (token.IsEmpty()) {
        return {};
    }
    const std::string capitals = token.ToString() + "_CAPS";
    return LocalizationManager::Localize(allCaps && LocalizationManager::IsValidToken(capitals) ? capitals
                                                                                                : token.ToString());
}

template <class Record>
std::shared_ptr<ComicProgressData> MakeRecord(HString identifier) {
    auto record = std::make_shared<Record>();
    record->SetBaseIdentifier(identifier.ToString());
    return record;
}

}  // namespace

// A label is required despite the optional type: value() throws std::bad_optional_access when none
// is given.
void ComicBaseData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    for (const FilePath picture :
         {coverFilePath, coverIconFilePath, iconFilePath, rewardSmallIconFilePath, rewardLargeIconFilePath}) {
        AddPicture(outList, overrideLabel.value(), picture);
    }
}

std::string ComicBaseData::GetLocalizedName(bool bAllCaps) const {
    return LocalizeToken(name, bAllCaps);
}

std::string ComicBaseData::GetLocalizedSubtitle(bool bAllCaps) const {
    return LocalizeToken(subtitle, bAllCaps);
}

std::string ComicBaseData::GetLocalizedTypeDescription(bool bAllCaps) const {
    return LocalizeToken(typeDescription, bAllCaps);
}

// Without a subtitle the name stands alone, which avoids an empty pair of brackets.
std::string ComicBaseData::GetLocalizedCombinedName(bool bAllCaps) const {
    const std::string second = GetLocalizedSubtitle(bAllCaps);
    return second.empty() ? GetLocalizedName(bAllCaps) : CombineNameAndSubtitle(GetLocalizedName(bAllCaps), second);
}

std::string ComicBaseData::GetLocalizedAttributionLine1() const {
    return LocalizeToken(attributionLine1, false);
}

std::string ComicBaseData::GetLocalizedAttributionLine2() const {
    return LocalizeToken(attributionLine2, false);
}

std::string ComicBaseData::GetLocalizedAttributionLine3() const {
    return LocalizeToken(attributionLine3, false);
}

std::string ComicBaseData::GetLocalizedStory() const {
    return LocalizeToken(story, false);
}

HString ComicBaseData::GetName(bool bAllCaps) const {
    return bAllCaps && LocalizationManager::IsValidToken(nameCaps()) ? HString::Create(nameCaps()) : name;
}

std::string ComicBaseData::GetSubtitle(bool bAllCaps) const {
    return bAllCaps && LocalizationManager::IsValidToken(subtitleCaps()) ? subtitleCaps() : subtitle.ToString();
}

std::string ComicBaseData::GetTypeDescription(bool bAllCaps) const {
    return bAllCaps && LocalizationManager::IsValidToken(typeDescriptionCaps()) ? typeDescriptionCaps()
                                                                                : typeDescription.ToString();
}

// If an ascended hero has rarity 6 and its base hero 5, the answer is 5. When the base hero has no
// data, the comic's own rarity is used.
int ComicBaseData::GetBaseRarityValue() const {
    if (!IsCharacterComic() || !CharacterManager::IsAscendedCharacterIdentifier(GetIdentifier())) {
        return rarityValue;
    }
    const CharacterBaseData* base =
        CharacterManager::TryGetData(HString(CharacterManager::GetAscendedCharacterBaseIdentifier(GetIdentifier())));
    return base ? base->GetRarityValue() : rarityValue;
}

std::string ComicBaseData::CombineNameAndSubtitle(std::string_view name, std::string_view subtitle) {
    return LocalizationManager::LocalizeAndReplace("UI_ComicInfo_CharcterNameAndSubtitleFormat", "{$CharacterName}",
                                                   name, "{$CharacterSubtitle}", subtitle);
}

SpriteReference ComicBaseData::GetCoverFilePath() const {
    return coverFilePath.Get();
}

SpriteReference ComicBaseData::GetCoverIconFilePath() const {
    return coverIconFilePath.Get();
}

SpriteReference ComicBaseData::GetIconFilePath() const {
    return iconFilePath.Get();
}

SpriteReference ComicBaseData::GetRewardSmallIconFilePath() const {
    return rewardSmallIconFilePath.Get();
}

// The level is ignored because these amounts are flat; ComicBaseDataCharacter overrides this where
// the level counts. A currency without a field, such as Free, gives 0.
int ComicBaseData::GetSellResultCurrency(CurrencyType currency, int) const {
    switch (currency) {
        case Orix: return SellResultOrix;
        case HeroPoints: return SellResultHeroPoints;
        case CommandPoints: return SellResultCommandPoints;
        case VIP: return SellResultVIP;
        case SupportPoints: return SellResultSupportPoints;
        case EventReplayTickets: return SellResultEventReplayTickets;
        case SeasonPassXP: return SellResultSeasonPassXP;
        default: return 0;
    }
}

// An empty cache also stands for "not computed yet", so a comic that sells for nothing is worked
// out again on each call, with the same result. Once the cache is filled, later changes to the
// SellResult fields no longer show here.
ComicBaseData::Currencies ComicBaseData::GetSellResultCurrencies(int level) const {
    if (cachedCurrency.IsEmpty()) {
        cachedCurrency = SellAmounts(*this, level, kFlatSellOrder);
    }
    return cachedCurrency;
}

// Computes the amounts afresh instead of reading cachedCurrency, since the order of kAllCurrencies
// matters here and a character's amounts vary with the level.
CurrencyType ComicBaseData::GetSellResultCurrencyDisplayType(int level) const {
    const Currencies amounts = SellAmounts(*this, level, kAllCurrencies);
    return amounts.IsEmpty() ? CurrencyType::None : amounts.PairAt(0).key;
}

std::shared_ptr<Comic> ComicBaseData::MakeComic(std::shared_ptr<ComicProgressData> progress) {
    return std::make_shared<Comic>(this, std::move(progress));
}

// Heroes whose shards are full are skipped only while somebody else remains. If A and B are the
// candidates and only A is full, B is drawn; if both are full, wanted ends up empty and the draw
// goes back to the whole list.
std::string ComicBaseData::PickRandomHero(int rarity, bool baseCharacterOnly, bool skipCharactersWithFullShards,
                                          bool checkIfVisible) {
    const auto heroes =
        CharacterManager::GetPlayableCharactersByRarity(rarity, baseCharacterOnly, checkIfVisible, true);
    std::vector<std::string> wanted = heroes;
    if (skipCharactersWithFullShards) {
        std::erase_if(wanted, [](const std::string& hero) {
            return HeroOwner::Current().GetShards(ShardType::Character, hero) >=
                   ShardSettingsManager::GetMaxShards(ShardType::Character);
        });
    }
    return ListExtension::GetRandom(wanted.empty() ? heroes : wanted);
}

std::string ComicBaseData::PickRandomFavoriteHero(int rarity) {
    std::vector<std::string> heroes;
    if (const PersonalHeroesConfig* favourites = PersonalHeroesConfig::GetInstance()) {
        favourites->GetPersonalHeroesForShardDraw(rarity, heroes);
    }
    return GetRandomFavoriteHeroFromList(heroes);
}

std::string ComicBaseData::PickRandomFavoriteSupport() {
    std::vector<std::string> supports;
    PersonalHeroesConfig::GetFavoriteSupportsForShardDraw(supports);
    return GetRandomFavoriteHeroFromList(supports);
}

std::string ComicBaseData::GetRandomFavoriteHeroFromList(const std::vector<std::string>& vFavoriteHeroes) {
    // An empty list must leave here, because the modulo below would divide by zero.
    if (vFavoriteHeroes.empty()) {
        return {};
    }
    // The range starts at 0, so the cast to an unsigned type cannot wrap. The modulo then brings
    // the draw into the list: 17 with five heroes picks index 2.
    const int r = Random::Rules().Range(0, 2147483647);
    return vFavoriteHeroes[static_cast<size_t>(r) % vFavoriteHeroes.size()];
}

// The rarity and identifier belong to the base class, so they are assigned in the body; an
// initializer list can name only this class's own members.
ComicBaseDataCharacter::ComicBaseDataCharacter(int uRarity, std::string_view sIdentifier) : includeInBuffList(false) {
    rarityValue = uRarity;
    identifier = HString::Create(sIdentifier);
}

int ComicBaseDataCharacter::GetMinEffectiveLevel() const {
    const CharacterBaseData* character = CharacterManager::TryGetData(identifier);
    return character ? character->GetMinEffectiveLevel() : 0;
}

// Answers 0 for an unknown character like GetMinEffectiveLevel, but also logs an error.
int ComicBaseDataCharacter::GetMinDisplayLevel() const {
    const CharacterBaseData* character = CharacterManager::TryGetData(identifier);
    if (!character) {
        Log::Error("GetMinDisplayLevel-> Could not find character with identifier {}", identifier);
        return 0;
    }
    return character->GetMinDisplayLevel();
}

bool ComicBaseDataCharacter::ShouldBeVisible() const {
    return CharacterManager::IsCharacterBaseDataVisible(identifier);
}

// The choice is made for each currency on its own. If the character defines Orix but not VIP, Orix
// comes from the character at this level and VIP from SellResultVIP. An unknown character sells
// for 0, whatever the flat fields say.
int ComicBaseDataCharacter::GetSellResultCurrency(CurrencyType currency, int level) const {
    const CharacterBaseData* character = CharacterManager::TryGetData(identifier);
    if (!character) {
        return 0;
    }
    return character->HasSellResult(currency) ? character->GetSellResultCurrency(level, currency)
                                              : ComicBaseData::GetSellResultCurrency(currency, level);
}

// Bypasses cachedCurrency, which has no notion of level: amounts stored for level 1 would
// otherwise be returned for level 50 as well.
ComicBaseData::Currencies ComicBaseDataCharacter::GetSellResultCurrencies(int level) const {
    return SellAmounts(*this, level, kAllCurrencies);
}

// Unlike the currencies, an unknown character still yields the item set on this definition.
SellResultItemComic ComicBaseDataCharacter::GetSellResultItemComic(int level) const {
    const CharacterBaseData* character = CharacterManager::TryGetData(identifier);
    return character && character->HasSellResultItemComic() ? character->GetSellResultItemComic(level)
                                                            : sellResultItemComic;
}

std::shared_ptr<Comic> ComicBaseDataCharacter::MakeComic(std::shared_ptr<ComicProgressData> progress) {
    return std::make_shared<ComicCharacter>(this, std::move(progress));
}

std::shared_ptr<ComicProgressData> ComicBaseDataCharacter::MakeProgressData() const {
    return MakeRecord<ComicProgressDataCharacter>(identifier);
}

// A Rarity card draws among visible heroes of its own rarity and keeps those with full shards in
// the draw. A ComicSet card draws from its set, and None gives the empty text.
std::string ComicBaseDataMystery::GetMysteryComic() const {
    if (mysteryRewardType == MysteryType::Rarity) {
        return PickRandomHero(rarityValue, false, false, true);
    }
    return mysteryRewardType == MysteryType::ComicSet
               ? ComicPackManager::DrawAwardFromComicSet(mysteryComicSet.ToString(), false)
               : std::string();
}

// A set called "Comic_Mystery_Foo" gives "Foo". The result need not be a real character, so
// callers have to check it, as ShouldBeVisible does.
std::string ComicBaseDataMystery::BaseCharacterID() const {
    return LocalizationManager::Replace(mysteryComicSet.ToString(), "Comic_Mystery_", "");
}

// A set that cannot be found gives false, while one that exists but has no entries gives true. The
// check stops at the first comic that cannot be received, so a call logs at most one error.
bool ComicBaseDataMystery::CanPlayerReceiveComic() const {
    const auto* entries = ComicPackManager::GetComicSet(mysteryComicSet.ToString());
    return entries && std::ranges::all_of(*entries, [&](const ComicSetEntry& entry) {
               const bool receivable = ComicManager::CanPlayerReceiveComic(entry.comicID.ToString());
               if (!receivable) {
                   Log::Error("Player cannot receive the comic '{}' within the '{}' Comic Set", entry.comicID,
                              mysteryComicSet);
               }
               return receivable;
           });
}

// Comic ids are looked up directly as hero ids, which works because a character comic shares its
// hero's identifier. Entries that are not heroes are passed over.
int ComicBaseDataMystery::GetFirstCharacterMinDisplayLevel() const {
    const auto* entries =
        mysteryComicSet.IsEmpty() ? nullptr : ComicPackManager::GetComicSet(mysteryComicSet.ToString());
    // The conditional yields a temporary vector, which the loop keeps alive until it ends; a null
    // entries pointer means no iterations.
    for (const ComicSetEntry& entry : entries ? *entries : std::vector<ComicSetEntry>{}) {
        if (const CharacterBaseData* hero = CharacterManager::TryGetData(entry.comicID)) {
            return hero->GetMinDisplayLevel();
        }
    }
    return 0;
}

// Only a set named after a hidden hero is hidden. A set whose remaining name is no character, such
// as one for a whole group, stays visible.
bool ComicBaseDataMystery::ShouldBeVisible() const {
    const std::string character = BaseCharacterID();
    return !CharacterManager::IsCharacterIdentifierValid(character) ||
           CharacterManager::IsCharacterBaseDataVisible(character);
}

std::shared_ptr<ComicProgressData> ComicBaseDataSimple::MakeProgressData() const {
    return MakeRecord<ComicProgressDataSimple>(identifier);
}

}  // namespace tsr

namespace tsr {

bool ComicBaseDataView::IsCharacterComic() const {
    return definition && definition->IsCharacterComic();
}

// Gives the identifier for a definition of any kind, so IsCharacterComic has to be asked first to
// know that it names a hero.
std::string ComicBaseDataView::GetCharacterIdentifier() const {
    return definition ? definition->GetIdentifier() : std::string();
}

// The cast of a null definition is null as well, so it needs no check of its own. A team-up item
// without a character gives an empty string, not nullopt.
std::optional<std::string> ComicBaseDataView::GetTeamUpCharacterIdentifier() const {
    const auto* item = dynamic_cast<const ComicBaseDataItem*>(definition);
    if (!item || item->itemType != ItemComicType::TeamUp) {
        return std::nullopt;
    }
    return item->GetTeamUpCharacterIdentifier();
}

SpriteReference ComicBaseDataView::GetRewardLargeIconFilePath() const {
    return definition ? definition->rewardLargeIconFilePath.Get() : SpriteReference();
}

SpriteReference ComicBaseDataView::GetRewardSmallIconFilePath() const {
    return definition ? definition->GetRewardSmallIconFilePath() : SpriteReference();
}

// Callers must be ready for null, which is the answer when there is no definition.
std::shared_ptr<ComicWidgetSmallConfig> ComicBaseDataView::GetWidgetSmallConfig() const {
    if (!definition) {
        return nullptr;
    }
    return std::make_shared<ComicWidgetSmallConfig>(definition, definition->GetIdentifier(),
                                                    ComicWidgetSmallConfig::kNoAmountOverride);
}

}  // namespace tsr
