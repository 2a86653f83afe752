/*
 * Loads the comic catalogue and answers look-ups in it. Data() fetches the holder on first use,
 * derives the reverse tables (which comic awards a given character, costume, ally or shard) and
 * keeps the pointer for later calls. A comic identifier usually passes through the conversion
 * table, then the catalogue itself, and last through the parser for identifiers that carry an
 * amount, whose items are made on demand and kept. The second half picks content by day or date:
 * daily rewards, milestones and season passes that may repeat in rounds, and Orix canisters.
 */
#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "assets/asset_reference_loader.h"
#include "comics/comic_base_data.h"
#include "comics/comic_holders.h"
#include "comics/comic_manager.h"
#include "comics/comic_owner.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/progression/shard_settings.h"
#include "content/records/currency_type.h"
#include "content/server_time.h"
#include "engine/base/log.h"
#include "engine/content/content.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"

namespace tsr {

TSR_TYPE(ComicConversionData) {
    TSR_FIELD(identifier);
    TSR_FIELD(orixReward);
    // CheckAndConvertComicIdentifier returns this in place of the identifier that was asked for.
    TSR_FIELD(awardComicReplacement);
}

TSR_TYPE(ChoiceRewardData) {
    TSR_FIELD(rewardID);
    TSR_FIELD(displayName);
}

TSR_TYPE(MonetizerDropTableEntry) {
    TSR_FIELD(comicID).Key("ComicID");
    TSR_FIELD(weight).Key("Weight");
}

TSR_TYPE(DisplayProbabilityEntry) {
    TSR_FIELD(viewCount).Key("ViewCount");
    TSR_FIELD(probability).Key("Probability");
}

TSR_TYPE(DailyRewardsData) {
    TSR_FIELD(basicRewards);
    TSR_FIELD(milestoneRewards);
    TSR_FIELD(choiceRewards);
    TSR_FIELD(milestoneRewardsRepeat);
    // Replaces single milestones in the rounds after the first, so it has an effect only while
    // milestoneRewardsRepeat is set.
    TSR_FIELD(laterRoundMilestoneRewards);
}

namespace {

constexpr const char* kCatalogueKey = "comics/catalogue";
// TryCreateDynamicBaseDataIdentifier writes this marker and
// TryGetDynamicComicBaseDataItemIdAndAmount searches for it, so both have to share the one
// constant.
constexpr std::string_view kAmountMarker = "_Amount_";

// Null until Data() has run once, which also makes it the flag behind IsLoaded. The holder comes
// from Content and isn't freed here.
constinit ComicDataHolder* loadedCatalogue = nullptr;

// An item goes into one table at most. Types without a branch, such as boosts and wildcard shards,
// aren't indexed, since they name no single costume or character to look up.
void IndexItem(ComicDataHolder& holder, const ComicBaseDataItem& item, const RefPointer<ComicBaseData>& entry) {
    if (item.IsACostumeComic()) {
        holder.baseDataThatAwardsCostume.TryAdd(item.costumeID, entry);
    } else if (item.itemType == ItemComicType::TeamUp) {
        holder.baseDataThatAwardsTeamUpCharacter.TryAdd(item.teamUpCharacterID, entry);
    } else if (item.itemType == ItemComicType::Shard && item.shardType == ShardType::Character) {
        holder.shardComicBaseDataThatAwardsCharacter.TryAdd(item.shardIdentifier, entry);
    } else if (item.itemType == ItemComicType::Shard && item.shardType == ShardType::Support) {
        // A support's shards are filed under its group followed by "_01".
        holder.shardComicBaseDataThatAwardsSupport.TryAdd(
            HString::Create(std::string(item.shardIdentifier.ToString()).append("_01")), entry);
    }
}

// The hero points that the premium track's tiers pay, the figure that the pass's banner promises. A file that still
// gives one by hand is taken at the tiers' word, and told of when it disagrees.
void DerivePremiumHeroPoints(SeasonPassBaseData& pass) {
    // Summed in 64 bits and narrowed to int only when stored at the end.
    int64_t total = 0;
    for (const std::string& reward : pass.premiumTiers) {
        // This look-up enters Data() again while the tables are still being derived, which works
        // because Data() has already set its pointer. Tiers that name no known comic add nothing.
        if (const ComicBaseData* comic = ComicManager::GetComicBaseData(reward, true)) {
            total += comic->GetSellResultCurrencies(1).GetValueOrDefault(CurrencyType::HeroPoints);
        }
    }
    // Zero counts as "not given by hand" and raises no message. With 500 in the file and tiers
    // that pay 450, the error is logged and 450 is stored.
    if (pass.premiumHPReward != 0 && pass.premiumHPReward != total) {
        Log::Error(
            "The season pass {} gives PremiumHPRewardTotal {}, but its premium tiers pay {} hero points; it shows {}",
            pass.identifier, pass.premiumHPReward, total, total);
    }
    pass.premiumHPReward = static_cast<int>(total);
}

void DeriveTables(ComicDataHolder& holder) {
    for (const auto& [id, entry] : holder.baseData) {
        if (!entry) {
            continue;
        }
        // The catalogue key is the authority for the identifier, which CharacterOf later reads
        // from the definition to find the character.
        entry->identifier = id;
        if (entry->IsCharacterComic()) {
            // A character comic is filed under its own key, so the comic and the character it
            // awards share one identifier.
            holder.baseDataThatAwardsCharacter.TryAdd(id, entry);
        } else if (const auto* item = As<ComicBaseDataItem>(entry.Value)) {
            IndexItem(holder, *item, entry);
        }
    }
    if (!holder.dailyRewardsData) {
        holder.dailyRewardsData = std::make_shared<DailyRewardsData>();
    }
    for (SeasonPassBaseData& pass : holder.seasonPassBaseData.Values()) {
        DerivePremiumHeroPoints(pass);
    }
}

// The item that an identifier with an amount names. It is kept, because owned comics point to their definitions.
ComicBaseDataItem* FindItemWithAmount(std::string_view comicId) {
    std::string baseId;
    int amount = 0;
    if (!ComicManager::TryGetDynamicComicBaseDataItemIdAndAmount(comicId, baseId, amount)) {
        return nullptr;
    }
    const std::shared_ptr<ComicBaseDataItem> base = ComicManager::GetItemComicBaseData(baseId);
    // One item per identifier for the life of the process. The table holds shared pointers, so a
    // raw pointer handed out earlier stays valid when the table grows.
    static SerializableDictionary<std::string, std::shared_ptr<ComicBaseDataItem>> made;
    std::shared_ptr<ComicBaseDataItem>& item = made.GetOrAdd(comicId);
    if (!item) {
        // Works on a copy, since setting the count on the catalogue's own definition would change
        // it for every other user of the base comic.
        item = std::make_shared<ComicBaseDataItem>(*base);
        item->identifier = HString::Create(comicId);
        item->count = amount;
    }
    return item.get();
}

// Null unless the comic awards a character that the game knows.
const CharacterBaseData* CharacterOf(std::string_view comicId) {
    // The character is looked up by the definition's identifier and not by the argument, so a
    // converted identifier leads to the character of its replacement.
    const ComicBaseData* comic = ComicManager::GetComicBaseData(comicId, true);
    return comic && comic->IsCharacterComic() ? CharacterManager::TryGetData(comic->identifier) : nullptr;
}

}  // namespace

const ComicDataHolder& ComicManager::Data() {
    if (!loadedCatalogue) {
        // The pointer must be set before DeriveTables runs. Deriving the season passes calls
        // GetComicBaseData, which calls Data() again; with the pointer still null, that would
        // start the derivation over without end.
        loadedCatalogue = &Content::Get<ComicDataHolder>(kCatalogueKey);
        DeriveTables(*loadedCatalogue);
    }
    return *loadedCatalogue;
}

bool ComicManager::IsLoaded() const {
    return loadedCatalogue != nullptr;
}

// Gives 1 once the catalogue is in use, the load's own figure while there is a valid load, and 0
// before one has started.
float ComicManager::LoadingProgress() const {
    return IsLoaded() ? 1 : catalogueLoad.IsValid() ? catalogueLoad.PercentComplete() : 0;
}

// Does nothing once the catalogue is loaded. The result arrives in OnCompleted.
void ComicManager::StartLoading() {
    if (!IsLoaded()) {
        catalogueLoad = AssetReferenceLoader::Load<ComicDataHolder>(AssetReferenceOf<ComicDataHolder>(kCatalogueKey),
                                                                    {this, &ComicManager::OnCompleted});
    }
}

void ComicManager::OnCompleted(ComicDataHolder* holder) {
    // A null holder leaves the catalogue pointer as it was, so a failed load doesn't make IsLoaded
    // true.
    if (holder) {
        // Goes through Data() and not the holder at hand, because that call derives the reverse
        // tables and sets the loaded flag. Warming the holder directly would index the award
        // tables before they are filled.
        PreloadAllSerializableDictionaries(Data());
    }
}

// Index warm-ups run on the main thread, inside the loading stage, so that no look-up races a table being built.
void ComicManager::PreloadAllSerializableDictionaries(const ComicDataHolder& holder) {
    holder.orixMultiplierBaseData.BuildKeyIndexTable();
    holder.OrixCanisterBaseData.BuildKeyIndexTable();
    holder.seasonPassBaseData.BuildKeyIndexTable();
    holder.comicConversionBaseData.BuildKeyIndexTable();
    holder.baseDataThatAwardsCharacter.BuildKeyIndexTable();
    holder.baseDataThatAwardsTeamUpCharacter.BuildKeyIndexTable();
    holder.baseDataThatAwardsCostume.BuildKeyIndexTable();
    holder.shardComicBaseDataThatAwardsCharacter.BuildKeyIndexTable();
    holder.shardComicBaseDataThatAwardsSupport.BuildKeyIndexTable();
    holder.baseData.BuildKeyIndexTable();
    holder.evolvedCharacterBaseData.BuildKeyIndexTable();
    if (const DailyRewardsData* daily = holder.dailyRewardsData.get()) {
        daily->basicRewards.BuildKeyIndexTable();
        daily->choiceRewards.BuildKeyIndexTable();
        daily->milestoneRewards.BuildKeyIndexTable();
        daily->laterRoundMilestoneRewards.BuildKeyIndexTable();
    }
    // The VIP data is optional, so each part is warmed only if the content has it.
    if (holder.vipRewardsData) {
        holder.vipRewardsData->initialRewards.BuildKeyIndexTable();
    }
    if (holder.vipSettingsData) {
        holder.vipSettingsData->localStreakRewards.BuildKeyIndexTable();
    }
}

// Converts one step only: the replacement isn't looked up again. An identifier without a
// conversion comes back unchanged.
std::string ComicManager::CheckAndConvertComicIdentifier(std::string_view comicId) {
    const auto& conversion = Data().comicConversionBaseData[HString(comicId)];
    return conversion ? conversion->awardComicReplacement.ToString() : std::string(comicId);
}

// Accepts a catalogue key or a base with an amount inside the limit. The second test also makes
// and keeps the item, so a later GetComicBaseData finds it ready.
bool ComicManager::IsValidComicIdentifier(std::string_view comicId) {
    const std::string id = CheckAndConvertComicIdentifier(comicId);
    return Data().baseData.ContainsKey(HString(id)) || FindItemWithAmount(id);
}

// Stricter than IsValidComicIdentifier: an item that takes an amount is valid under its bare
// identifier, but can be received only with an amount attached, as the bare form doesn't say how
// much to grant.
bool ComicManager::CanPlayerReceiveComic(std::string_view comicId) {
    const std::string id = CheckAndConvertComicIdentifier(comicId);
    const auto* entry = Data().baseData.Lookup(HString(id));
    if (!entry) {
        return FindItemWithAmount(id) != nullptr;
    }
    const auto* item = As<ComicBaseDataItem>(entry->Value);
    return !item || !item->TakesAmount();
}

// Returns null when neither the catalogue nor the amount parser knows the identifier. The parser
// calls back here for the base, but with a shorter identifier each time, so the recursion ends.
// The pointer belongs to the catalogue or to the table of made items; callers must not delete it.
ComicBaseData* ComicManager::GetComicBaseData(std::string_view comicId, bool checkConvertedIds) {
    const std::string id = checkConvertedIds ? CheckAndConvertComicIdentifier(comicId) : std::string(comicId);
    const auto* entry = Data().baseData.Lookup(HString(id));
    return entry ? entry->GetValue() : FindItemWithAmount(id);
}

// Two kinds of miss look different to the caller. An unknown identifier yields a fresh default
// item, while a known comic that isn't an item yields a null pointer, so the result still needs a
// null test.
std::shared_ptr<ComicBaseDataItem> ComicManager::GetItemComicBaseData(std::string_view comicId) {
    if (IsValidComicIdentifier(comicId)) {
        if (ComicBaseData* definition = GetComicBaseData(comicId, true)) {
            // The catalogue keeps its definitions for the life of the process: the pointer owns nothing.
            return {std::shared_ptr<void>(), As<ComicBaseDataItem>(definition)};
        }
    }
    return std::make_shared<ComicBaseDataItem>();
}

bool ComicManager::IsConsolationPrize(std::string_view comicId) {
    const ComicBaseData* definition = GetComicBaseData(comicId, true);
    return definition && definition->IsConsolationPrize();
}

std::optional<ComicBaseDataView> ComicManager::GetComicBaseDataView(std::string_view comicId) {
    const ComicBaseData* definition = GetComicBaseData(comicId, true);
    return definition ? std::optional(ComicBaseDataView(definition)) : std::nullopt;
}

// Takes a character's identifier, not a comic's, and so skips the conversion table.
ComicBaseData* ComicManager::GetComicBaseDataThatAwardsCharacter(std::string_view characterId) {
    return Data().baseDataThatAwardsCharacter[HString(characterId)].GetValue();
}

// Walks the identifiers of the base character and takes the first whose primary upgrade strength
// slot matches. Null when none does.
ComicBaseData* ComicManager::GetComicBaseDataThatAwardsCharacter(std::string_view baseCharacterId,
                                                                 int startingAbilitySlot) {
    for (const std::string& id : CharacterManager::GetAllIdentifiers(baseCharacterId)) {
        const CharacterBaseData* character = CharacterManager::TryGetData(id);
        if (character && character->GetPrimaryAbilityUpgradeStrengthSlot() == startingAbilitySlot) {
            return GetComicBaseDataThatAwardsCharacter(id);
        }
    }
    return nullptr;
}

ComicBaseData* ComicManager::GetComicBaseDataThatAwardsCostume(std::string_view costumeId) {
    return Data().baseDataThatAwardsCostume[HString(costumeId)].GetValue();
}

// Splits an identifier at its last marker: "Hero_Amount_50" has it at position 4, which gives the
// base "Hero" and the amount 50. The outputs are cleared before parsing, so a failure leaves an
// empty string and 0; for the same reason comicIdentifier must not be a view into the string
// passed as baseComicIdentifier.
bool ComicManager::TryGetDynamicComicBaseDataItemIdAndAmount(std::string_view comicIdentifier,
                                                             std::string& baseComicIdentifier, int& amount) {
    baseComicIdentifier.clear();
    amount = 0;
    const size_t marker = comicIdentifier.rfind(kAmountMarker);
    if (marker == std::string_view::npos) {
        return false;
    }
    // A missing or unreadable number becomes 0, which the range test below turns down.
    const int parsed = ParseInt(comicIdentifier.substr(marker + kAmountMarker.size())).value_or(0);
    const std::string_view baseId = comicIdentifier.substr(0, marker);
    const auto* base = As<ComicBaseDataItem>(GetComicBaseData(baseId, true));
    if (!base || !base->TakesAmount()) {
        return false;
    }
    // Shards have their own limit; other items that take an amount share the experience limit.
    // With a limit of 100, an amount of 100 passes and 101 fails.
    const int most = base->itemType == ItemComicType::Shard ? ShardSettingsManager::GetMaxShardsPerComic()
                                                            : GameSettingsManager::settings().maxExperiencePerComic;
    // An amount from outside may carry a sign: only 1 up to the limit grants anything.
    if (parsed < 1 || parsed > most) {
        return false;
    }
    // The base is returned as written, before conversion, so callers that look it up have to
    // convert it again.
    baseComicIdentifier = baseId;
    amount = parsed;
    return true;
}

// Makes a new item on each call, which the caller owns and may change, whereas GetComicBaseData
// hands out one kept item per identifier. On failure the definition is null.
bool ComicManager::TryCreateDynamicComicBaseDataItem(std::string_view comicId,
                                                     std::shared_ptr<ComicBaseDataItem>& definition) {
    definition.reset();
    std::string baseId;
    int amount = 0;
    if (!TryGetDynamicComicBaseDataItemIdAndAmount(comicId, baseId, amount)) {
        return false;
    }
    definition = std::make_shared<ComicBaseDataItem>(Deref(GetItemComicBaseData(baseId)));
    // The item keeps the full identifier with its amount, not the base's, so that it can be looked
    // up again by the same text.
    definition->identifier = HString::Create(comicId);
    definition->count = amount;
    return true;
}

// Reads the rarity after the last underscore: "Hero_3" gives "Hero" and 3. As with amounts, the
// outputs are cleared first and filled only on success.
bool ComicManager::TryGetDynamicComicBaseDataCharacterIdAndRarity(std::string_view comicIdentifier,
                                                                  std::string& baseComicIdentifier, int& uRarity) {
    baseComicIdentifier.clear();
    uRarity = 0;
    const size_t split = comicIdentifier.rfind('_');
    if (split == std::string_view::npos) {
        return false;
    }
    const int rarity = ParseInt(comicIdentifier.substr(split + 1)).value_or(0);
    const std::string_view baseId = comicIdentifier.substr(0, split);
    const auto* hero = TryGetComicBaseData<ComicBaseDataCharacter>(baseId);
    // A suffix that isn't a number has become 0 and fails here. The base must be a character comic
    // whose character identifier is itself a key of the catalogue.
    if (rarity == 0 || !hero || !Data().baseData.ContainsKey(HString(hero->GetCharacterIdentifier()))) {
        return false;
    }
    baseComicIdentifier = baseId;
    uRarity = rarity;
    return true;
}

bool ComicManager::TryCreateDynamicComicBaseData_Character(std::string_view comicId,
                                                           std::shared_ptr<ComicBaseDataCharacter>& definition) {
    definition.reset();
    std::string baseId;
    int rarity = 0;
    if (!TryGetDynamicComicBaseDataCharacterIdAndRarity(comicId, baseId, rarity)) {
        return false;
    }
    // The constructor takes the whole identifier; the base was needed only to check that it can be
    // made.
    definition = std::make_shared<ComicBaseDataCharacter>(rarity, comicId);
    return true;
}

// The flag switches tables and doesn't widen the search: with true, only the conversion table is
// asked, and a plain catalogue comic gives false.
bool ComicManager::HasComicBaseData(std::string_view comicId, bool bCheckConversionComics) {
    return bCheckConversionComics ? Data().comicConversionBaseData.ContainsKey(HString(comicId))
                                  : Data().baseData.ContainsKey(HString(comicId));
}

// Looks only at the second to last character, so "Hero_1" passes and "Hero_12" doesn't. The last
// character isn't checked to be a digit, and at least one character must stand before the
// underscore.
bool ComicManager::HasIdentifierCountSuffix(std::string_view comicId) {
    return comicId.size() > 2 && comicId[comicId.size() - 2] == '_';
}

// On failure pOutComicBaseData may still hold a comic, one that isn't a known character's, while
// the other two outputs are null. They are set only once both checks have passed.
bool ComicManager::GetComicAndCharBaseData(std::string_view comicId, ComicBaseData*& pOutComicBaseData,
                                           ComicBaseDataCharacter*& pOutCharComicBaseData,
                                           const CharacterBaseData*& pOutCharBaseData) {
    pOutComicBaseData = GetComicBaseData(comicId, true);
    pOutCharComicBaseData = nullptr;
    pOutCharBaseData = nullptr;
    auto* hero = dynamic_cast<ComicBaseDataCharacter*>(pOutComicBaseData);
    if (!hero || !CharacterManager::IsCharacterIdentifierValid(hero->GetCharacterIdentifier())) {
        return false;
    }
    pOutCharComicBaseData = hero;
    pOutCharBaseData = CharacterManager::TryGetData(hero->GetCharacterIdentifier());
    return true;
}

// The returned bool can be ignored, because a failure leaves the character comic null.
// GetCharBaseDataWithComicId relies on the same rule.
ComicBaseDataCharacter* ComicManager::GetCharComicBaseData(std::string_view comicId) {
    ComicBaseData* comic = nullptr;
    ComicBaseDataCharacter* hero = nullptr;
    const CharacterBaseData* character = nullptr;
    GetComicAndCharBaseData(comicId, comic, hero, character);
    return hero;
}

const CharacterBaseData* ComicManager::GetCharBaseDataWithComicId(std::string_view comicId) {
    ComicBaseData* comic = nullptr;
    ComicBaseDataCharacter* hero = nullptr;
    const CharacterBaseData* character = nullptr;
    GetComicAndCharBaseData(comicId, comic, hero, character);
    return character;
}

// Appends to the list without clearing it. Entries of any kind are included as long as they hold a
// definition.
void ComicManager::GetItemComicIdentifierList(std::vector<std::string>& list) {
    for (const auto& [id, entry] : Data().baseData) {
        if (entry.GetValue()) {
            list.push_back(id.ToString());
        }
    }
}

// Goes by the key alone: a comic is listed when its identifier is that of a support. Appends as
// above.
void ComicManager::GetSupportComicIdentifierList(std::vector<std::string>& list) {
    for (const HString id : Data().baseData.Keys()) {
        if (CharacterManager::IsSupport(id.ToString())) {
            list.push_back(id.ToString());
        }
    }
}

// Only reports whether the identifier has a conversion; nothing is granted here.
bool ComicManager::TryAwardDeprecatedOrixComicFromProgressData(std::string_view baseIdentifier) {
    return HasComicBaseData(baseIdentifier, true);
}

// The check is made on the converted comic, but the text keeps the identifier as given, which the
// parser converts again: "Hero" and 50 make "Hero_Amount_50". The amount isn't checked here, so
// one outside the limit makes an identifier that the parser rejects.
std::optional<std::string> ComicManager::TryCreateDynamicBaseDataIdentifier(std::string_view comicId, int amount) {
    const auto* item = As<ComicBaseDataItem>(Data().baseData[HString(CheckAndConvertComicIdentifier(comicId))].Value);
    if (!item || !item->TakesAmount()) {
        return std::nullopt;
    }
    return fmt::format("{}{}{}", comicId, kAmountMarker, amount);
}

// CharacterOf finds supports as well, so they have to be ruled out for the two kinds to stay
// apart.
bool ComicManager::IsCharComic(std::string_view comicId) {
    return CharacterOf(comicId) && !IsSupportComic(comicId);
}

bool ComicManager::IsSupportComic(std::string_view comicId) {
    const CharacterBaseData* character = CharacterOf(comicId);
    return character && CharacterManager::IsSupport(character->GetIdentifier());
}

bool ComicManager::IsTeamUpComic(std::string_view comicId) {
    const std::shared_ptr<ComicBaseDataItem> item = GetItemComicBaseData(comicId);
    // The null test matters: a known comic that isn't an item comes back as a null pointer.
    return item && item->itemType == ItemComicType::TeamUp &&
           CharacterManager::IsCharacterIdentifierValid(item->teamUpCharacterID);
}

bool ComicManager::IsShareableComic(std::string_view comicId) {
    const ComicBaseData* comic = GetComicBaseData(comicId, true);
    // A share count of 0 rules a comic out. The rarity cap binds character comics only and
    // includes the cap itself: with a cap of 3, a hero of rarity 3 can be shared and one of 4
    // can't.
    return comic && comic->friendShareCount != 0 &&
           (!comic->IsCharacterComic() || comic->rarityValue <= Data().comicSharingMaxCharacterRarity);
}

std::string ComicManager::TryGetRecruitGroupForComicID(std::string_view comicId) {
    const CharacterBaseData* character = CharacterOf(comicId);
    return character ? character->GetCharacterRecruitmentGroup() : std::string();
}

// Dereferenced without a test, as DeriveTables has made sure that the daily rewards exist.
const SerializableDictionary<int, HString>& ComicManager::GetMilestoneDailyRewards() {
    return Data().dailyRewardsData->milestoneRewards;
}

const SerializableDictionary<int, std::vector<ChoiceRewardData>>& ComicManager::GetChoiceDailyRewards() {
    return Data().dailyRewardsData->choiceRewards;
}

namespace {

// The entry of the highest threshold that the player's battle days have reached, else that of day 0.
template <class List>
const List& ReachedDailyEntry(const SerializableDictionary<int, List>& table) {
    // Returned by reference when nothing fits, so it must outlive the call.
    static const List none;
    const int days = ComicOwner::Current().GetTotalUniqueDaysPlayedABattle();
    const List* reached = table.Lookup(0);
    int best = 0;
    // Goes through the whole table, so the order of its keys doesn't matter. With thresholds 0, 7
    // and 30 and 10 days played, 7 replaces 0 and 30 is passed over.
    for (const auto& [threshold, list] : table) {
        if (best < threshold && threshold <= days) {
            reached = &list;
            best = threshold;
        }
    }
    return reached ? *reached : none;
}

DateTime ContentDate(std::string_view text) {
    // Text that can't be parsed becomes a default DateTime instead of an error, and the
    // comparisons that use it still run.
    return DateTime::Parse(text).value_or(DateTime());
}

}  // namespace

const std::vector<HString>& ComicManager::FindBasicDailyRewards() {
    return ReachedDailyEntry(Data().dailyRewardsData->basicRewards);
}

const std::vector<ChoiceRewardData>& ComicManager::FindChoiceDailyRewards() {
    return ReachedDailyEntry(Data().dailyRewardsData->choiceRewards);
}

namespace {

// The largest day stands for "none" in the milestone table: it is never reached, and no round is measured by it.
bool IsMilestoneDay(int day) {
    return day != std::numeric_limits<int>::max();
}

// The length of a round of milestones, the table's last day; 0 when they do not repeat.
int MilestoneRoundLength(const DailyRewardsData& daily) {
    // Days 7, 14 and 28 make a round of 28. A table without a positive day gives 0 as well, so
    // callers must test for 0 before they divide by the length.
    if (!daily.milestoneRewardsRepeat) {
        return 0;
    }
    int last = 0;
    for (const int day : daily.milestoneRewards.Keys()) {
        if (IsMilestoneDay(day)) {
            last = std::max(last, day);
        }
    }
    return last;
}

// The milestone of a day of play: the table's own up to its last day, then that of the same day of its round, or
// what a later round gives in its place.
const HString* MilestoneOfDay(const DailyRewardsData& daily, int length, int day) {
    if (day <= 0 || !IsMilestoneDay(day)) {
        return nullptr;
    }
    if (length == 0 || day <= length) {
        return daily.milestoneRewards.Lookup(day);
    }
    // Counts from 0 for the remainder and back to 1 after it, so that a round's last day doesn't
    // turn into 0. With a length of 28, day 29 is day 1 and day 56 is day 28.
    const int dayOfRound = (day - 1) % length + 1;
    // The later table goes first, since it overrides the same day of the main table; days it
    // doesn't list keep their usual milestone.
    if (const HString* later = daily.laterRoundMilestoneRewards.Lookup(dayOfRound)) {
        return later;
    }
    return daily.milestoneRewards.Lookup(dayOfRound);
}

}  // namespace

// Null on a day without a milestone. Otherwise the pointer leads into the catalogue.
const HString* ComicManager::FindMilestoneReward(int day) {
    const DailyRewardsData& daily = *Data().dailyRewardsData;
    return MilestoneOfDay(daily, MilestoneRoundLength(daily), day);
}

// Gives the first day of the round that holds the day. With a length of 28, day 28 gives 1, day 29
// gives 29 and day 60 gives 57. Without repeats, the answer is 1 for any day.
int ComicManager::GetMilestoneRoundStart(int day) {
    const int length = MilestoneRoundLength(*Data().dailyRewardsData);
    return length == 0 || day <= length ? 1 : (day - 1) / length * length + 1;
}

std::optional<std::pair<int, std::string>> ComicManager::GetNextMilestoneReward(int iAfterDay) {
    const DailyRewardsData& daily = *Data().dailyRewardsData;
    std::optional<std::pair<int, std::string>> next;
    for (const auto& [day, comic] : daily.milestoneRewards) {
        // Takes the smallest day past iAfterDay, whatever the order of the table.
        if (day > iAfterDay && IsMilestoneDay(day) && (!next || day < next->first)) {
            next.emplace(day, comic.ToString());
        }
    }
    const int length = MilestoneRoundLength(daily);
    if (next || length == 0) {
        return next;
    }
    // Past the table, a whole round from the next day holds every day of a round once.
    const int64_t first = std::max<int64_t>(iAfterDay, 0) + 1;
    // Counts in 64 bits, so that adding a round near the top of int can't overflow, and stops
    // before the largest int, which means "none". With a length of 28, a milestone on day 7 and
    // iAfterDay at 28, the first hit is day 35.
    for (int64_t day = first; day < first + length && day < std::numeric_limits<int>::max(); ++day) {
        if (const HString* comic = MilestoneOfDay(daily, length, static_cast<int>(day))) {
            return std::pair<int, std::string>(static_cast<int>(day), comic->ToString());
        }
    }
    // Reached only when the int limit cuts the search short, since the last day of a round has a
    // milestone by definition.
    return std::nullopt;
}

// Both ends of the range are included. The table's own days are gathered first, then those of
// later rounds.
SerializableDictionary<int, std::string> ComicManager::GetMilestoneRewardsInDayRange(int iStart, int iEnd) {
    const DailyRewardsData& daily = *Data().dailyRewardsData;
    const int length = MilestoneRoundLength(daily);
    std::vector<std::pair<int, std::string>> days;
    for (const auto& [day, comic] : daily.milestoneRewards) {
        // In a repeating table, the length test also keeps out the day that stands for "none".
        if (iStart <= day && day <= iEnd && (length == 0 || day <= length)) {
            days.emplace_back(day, comic.ToString());
        }
    }
    if (length > 0 && iEnd > length) {
        // The later rounds that the range meets, each from its first day: the days of a round that have a milestone,
        // in either table, moved by whole rounds.
        std::vector<int> daysOfRound;
        // Both tables are needed, as a later round may pay on a day that has no milestone in the
        // first. A day in both is gathered twice, but MilestoneOfDay gives the same comic each
        // time, so the duplicate is harmless.
        for (const auto* table : {&daily.milestoneRewards, &daily.laterRoundMilestoneRewards}) {
            for (const int day : table->Keys()) {
                if (0 < day && day <= length) {
                    daysOfRound.push_back(day);
                }
            }
        }
        // Starts after the first round, whose days have been added above.
        const int64_t from = std::max<int64_t>(iStart, length + 1);
        // roundStart is the day before a round begins, so adding a day of the round gives the
        // actual day. For days 30 to 60 with a length of 28 it takes the values 28 and 56;
        // milestones on days 7 and 28 then give 35 and 56, while 63 and 84 fall outside.
        for (int64_t roundStart = (from - 1) / length * length; roundStart < iEnd; roundStart += length) {
            for (const int dayOfRound : daysOfRound) {
                const int64_t day = roundStart + dayOfRound;
                // The range test comes before the cast, so only a day that fits in an int is
                // narrowed.
                const HString* comic =
                    from <= day && day <= iEnd ? MilestoneOfDay(daily, length, static_cast<int>(day)) : nullptr;
                if (comic) {
                    days.emplace_back(static_cast<int>(day), comic->ToString());
                }
            }
        }
    }
    // Days were added table by table, in no promised order. Sorting fills the result by ascending
    // day and puts duplicates next to each other.
    std::ranges::sort(days);
    SerializableDictionary<int, std::string> found;
    for (auto& [day, comic] : days) {
        found.TryAdd(day, std::move(comic));
    }
    return found;
}

// Needs the VIP settings to be present, as does the downed multiplier below. The getters after
// them have a fallback.
float ComicManager::GetVipHealthRecoveryTimeMultiplier() {
    return Deref(Data().vipSettingsData).healthRecoveryTimeMultiplier;
}

float ComicManager::GetVipDownedRecoveryTimeMultiplier() {
    return Deref(Data().vipSettingsData).downedRecoveryTimeMultiplier;
}

int ComicManager::GetOldFTUEVipEnabledMinPlayerAgeDays() {
    return Data().vipSettingsData ? Data().vipSettingsData->oldFTUEEnabledMinPlayerAgeDays : 0;
}

int64_t ComicManager::GetVipUpsellMinPlayerAgeDays() {
    return Data().vipSettingsData ? Data().vipSettingsData->upsellMinPlayerAgeDays : 0;
}

int64_t ComicManager::GetVipUpsellIntervalDays() {
    // Without settings, this falls back to the default that VipSettingsData itself declares, not
    // to 0 like its neighbours.
    return Data().vipSettingsData ? Data().vipSettingsData->upsellIntervalDays : VipSettingsData().upsellIntervalDays;
}

float ComicManager::GetVipStreakRewardExpirationDays() {
    return Data().vipSettingsData ? Data().vipSettingsData->streakRewardExpirationDays : 0;
}

// Returns a copy, so the caller may change the list without touching the catalogue. Without VIP
// settings the list is empty.
std::vector<HString> ComicManager::GetVipLocalStreakRewards(std::string_view key) {
    return Data().vipSettingsData ? Data().vipSettingsData->localStreakRewards[HString::Create(key)]
                                  : std::vector<HString>();
}

std::vector<HString> ComicManager::GetInitialVipRewards(std::string_view key) {
    return Data().vipRewardsData ? Data().vipRewardsData->initialRewards[HString::Create(key)] : std::vector<HString>();
}

std::vector<HString> ComicManager::GetVipRewards() {
    return Data().vipRewardsData ? Data().vipRewardsData->rewards : std::vector<HString>();
}

std::vector<HString> ComicManager::GetVipDisplayedUpsellCovers() {
    return Data().vipRewardsData ? Data().vipRewardsData->displayedUpsellCovers : std::vector<HString>();
}

namespace {

// The rounds of the seasons: the first season's start, and each round's length, from that start to a second past the
// last season's end; none without seasons, or when they do not repeat.
struct SeasonRounds {
    DateTime first;
    TimeSpan length;
};

std::optional<SeasonRounds> RoundsOf(const ComicDataHolder& data) {
    if (!data.seasonPassesRepeat || data.seasonPassBaseData.IsEmpty()) {
        return std::nullopt;
    }
    // Starting from the two extremes lets the first pass set both ends, so no special case is
    // needed.
    DateTime first = DateTime::MaxValue();
    DateTime last = DateTime::MinValue();
    for (const SeasonPassBaseData& pass : data.seasonPassBaseData.Values()) {
        first = std::min(first, ContentDate(pass.startDate));
        last = std::max(last, ContentDate(pass.endDate));
    }
    // An end date belongs to its season, so the next round has to begin a second later. Seasons
    // from 1 January 00:00:00 to 31 March 23:59:59 in a common year make exactly 90 days, and the
    // next round starts on 1 April at 00:00:00.
    const TimeSpan length = last - first + TimeSpan::FromSeconds(1);
    // Dates whose last end isn't after the first start give no rounds, which also keeps RoundAt
    // from dividing by zero or by a negative length.
    return length > TimeSpan::FromSeconds(1) ? std::optional(SeasonRounds{first, length}) : std::nullopt;
}

// The round (from 0, the content's own dates) that a time falls in; -1 before the first season.
int64_t RoundAt(const SeasonRounds& rounds, DateTime when) {
    // The case before the first season is needed because integer division rounds toward zero: a
    // moment just before the start would otherwise land in round 0.
    return when < rounds.first ? -1 : (when - rounds.first).Ticks() / rounds.length.Ticks();
}

}  // namespace

const SeasonPassBaseData* ComicManager::GetActiveSeasonPass() {
    // By the server's time on the device's calendar, as the season's countdowns read it: a season that ends gives way
    // to the next as its countdown ends.
    const DateTime now = server_time::OnDeviceCalendar();
    // The content's own dates are tried first, with both ends included. Should seasons overlap,
    // the first in the table wins.
    for (const SeasonPassBaseData& pass : Data().seasonPassBaseData.Values()) {
        if (ContentDate(pass.startDate) <= now && now <= ContentDate(pass.endDate)) {
            return &pass;
        }
    }
    const std::optional<SeasonRounds> rounds = RoundsOf(Data());
    const int64_t round = rounds ? RoundAt(*rounds, now) : -1;
    // Round 0 is the content's own dates, which the loop above has already tried. The upper bound
    // keeps round + 1 within an int for InRound.
    if (round < 1 || round >= std::numeric_limits<int>::max()) {
        return nullptr;
    }
    const TimeSpan shift = rounds->length * round;
    for (const SeasonPassBaseData& pass : Data().seasonPassBaseData.Values()) {
        // The seasons are compared with their dates moved by whole rounds. A moment in a gap
        // between seasons matches none, and the result is null.
        if (ContentDate(pass.startDate) + shift <= now && now <= ContentDate(pass.endDate) + shift) {
            // Made once for each round, and kept, as the menu asks many times a second.
            auto& kept = Data().seasonPassRounds;
            // Rounds count from 0 in the code but from 1 in the identifier, so the first repeat of
            // a pass ends in "-2".
            const std::string id = fmt::format("{}-{}", pass.identifier, round + 1);
            auto found = kept.find(id);
            if (found == kept.end()) {
                // Writes to the catalogue although Data() returns it as const, so this getter
                // isn't a pure read. The pointer returned below leads into this table, so its
                // entries must stay in place while passes are in use.
                found = kept.emplace(id, pass.InRound(static_cast<int>(round) + 1, shift)).first;
            }
            return &found->second;
        }
    }
    return nullptr;
}

std::optional<DateTime> ComicManager::GetNextSeasonPassStart(DateTime after) {
    const std::optional<SeasonRounds> rounds = RoundsOf(Data());
    // A season of the content's own dates, else of the round of that time or the next.
    std::vector<TimeSpan> shifts{TimeSpan::Zero()};
    if (rounds) {
        // A time before the first season counts as round 0, so that no season is moved backwards.
        const int64_t round = std::max<int64_t>(RoundAt(*rounds, after), 0);
        shifts.push_back(rounds->length * round);
        // The next round is needed when the time lies past the last start of its own round. With
        // seasons starting on days 0 and 45 of a 90-day round, day 60 finds its next start on day
        // 90.
        shifts.push_back(rounds->length * (round + 1));
    }
    std::optional<DateTime> next;
    for (const TimeSpan shift : shifts) {
        for (const SeasonPassBaseData& pass : Data().seasonPassBaseData.Values()) {
            const DateTime start = ContentDate(pass.startDate) + shift;
            // A season that starts exactly at the given time doesn't count as next.
            if (start > after && (!next || start < *next)) {
                next = start;
            }
        }
    }
    return next;
}

bool ComicManager::IsCodeRedemptionIdentifier(std::string_view code) {
    return Data().codeRedemptionRewardBaseData.ContainsKey(HString(code));
}

// Returned by value, so the caller holds a copy of its own.
CodeRedemptionRewardBaseData ComicManager::GetCodeRedemptionBaseData(std::string_view code) {
    return Data().codeRedemptionRewardBaseData[HString(code)];
}

// The pointer leads into the catalogue and is null for an unknown identifier, as in
// FindOrixCanister. No conversion is applied.
const OrixMultiplierBaseData* ComicManager::FindOrixMultiplier(std::string_view id) {
    return Data().orixMultiplierBaseData.Lookup(HString(id));
}

const OrixCanisterBaseData* ComicManager::FindOrixCanister(std::string_view id) {
    return Data().OrixCanisterBaseData.Lookup(HString(id));
}

// Returns the first canister whose dates, both ends included, hold the current time. If none does,
// the result is null unless forceOrixAvailable is set.
const OrixCanisterBaseData* ComicManager::GetActiveOrixCanister() {
    for (const OrixCanisterBaseData& canister : Data().OrixCanisterBaseData.Values()) {
        // By the clock the running canister ends by, so that one ended is not taken up again.
        const DateTime now = server_time::OnDeviceCalendar();
        if (ContentDate(canister.startDate.ToString()) <= now && now <= ContentDate(canister.endDate.ToString())) {
            return &canister;
        }
    }
    if (!forceOrixAvailable) {
        return nullptr;
    }
    // Static because its address is returned. Each call that gets here refills the same object
    // with an hour that starts now, so a pointer from an earlier call sees the new dates too.
    static OrixCanisterBaseData test;
    const DateTime start = Clock::LocalNow();
    test = {.identifier = HString::Create("OrixCanister_Test"),
            .capacity = 115000,
            .multiplier = 2.25f,
            .startDate = HString::Create(start.ToIsoString()),
            .endDate = HString::Create(start.AddHours(1).ToIsoString()),
            .isIAP = true,
            .storeBundleID = HString::Create("OrixCanister_StoreBundle"),
            .purchasePrice = 0};
    return &test;
}

}  // namespace tsr
