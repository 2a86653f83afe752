/*
 * Answers questions about heroes, supports, costumes and their costs from one catalogue that the
 * whole process shares. StartLoading downloads the catalogue asset, its callback starts a routine
 * that loads the definitions ahead of time, and that routine ends in Data(), which builds the
 * tables. Data() also builds on demand, so a query that reaches it before the routine is done pays
 * for the whole build itself. The queries after that are lookups: many return a bool for whether
 * something was found and fill an out parameter with a fallback when nothing was.
 */
#include "heroes/character_manager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <ranges>
#include <stdexcept>

#include <fmt/format.h>

#include "assets/asset_reference_loader.h"
#include "content/game_settings/cover_swap_sources.h"
#include "content/localization/localization_manager.h"
#include "content/progression/template_data.h"
#include "content/records/currency_type.h"
#include "content/server_time.h"
#include "core/collections/lists.h"
#include "engine/base/log.h"
#include "engine/content/content.h"
#include "engine/reflect/describe.h"
#include "heroes/catalogue/catalogue_builder.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_cycle_type.h"
#include "heroes/hero_comics.h"
#include "heroes/hero_release.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

TSR_TYPE(CharacterManager, Component) {
    TSR_FIELD(holderAddressable);
}

namespace {

// Null until the first call of Data(), and set just before the build starts rather than after it.
// The object comes from Content; only its address is kept here.
constinit CharacterManagerData* loadedCatalogue = nullptr;

bool IsReleaseOffsetSet() {
    return hero_release::OffsetHours().has_value();
}

// Everything is visible until the server has told its release offset, which counts as days here.
bool HasBeenReleased(DateTime visibleAt) {
    const std::optional<int64_t> offset = hero_release::OffsetHours();
    if (!offset) {
        return true;
    }
    // The comparison is strict and a positive offset moves the limit into the future: with an
    // offset of 2, a date 47 hours ahead already counts as released, while one exactly 48 hours
    // ahead doesn't yet.
    return visibleAt < server_time::Now().AddDays(static_cast<double>(*offset));
}

// Turns a null pointer into an empty optional, so the result of a lookup can be passed in without
// a check of its own.
std::optional<CharacterBaseDataView> ViewOf(const CharacterBaseData* character) {
    return character ? std::optional(CharacterBaseDataView(*character)) : std::nullopt;
}

// The cover swap rules of the game's settings read when a hero is released through the interface that they own.
const bool kCatalogueAnswersTheCoverSwapRules = [] {
    // Runs during static initialisation, and the constant exists only to make that happen. The
    // lambda is merely stored at this point; the manager's instance is asked for when a rule needs
    // a date, and an unknown hero gives no date.
    cover_swap_sources::SetHeroVisibleAtAnswer([](HString hero) -> std::optional<DateTime> {
        const CharacterBaseData* character = Deref(CharacterManager::GetInstance()).TryGetData(hero);
        return character ? std::optional(character->GetTimeVisibleAt()) : std::nullopt;
    });
    return true;
}();

}  // namespace

// A call made from within BuildCatalogue finds the pointer already set and gets the catalogue as
// far as it is filled, instead of starting a second build.
const CharacterManagerData& CharacterManager::Data() {
    if (!loadedCatalogue) {
        // Set first: the definitions may ask for the shared tables as they are read.
        loadedCatalogue = &Content::Get<CharacterManagerData>(kCatalogueKey);
        BuildCatalogue(*loadedCatalogue);
    }
    return *loadedCatalogue;
}

// Already true while BuildCatalogue is still running, since the pointer is set before it.
bool CharacterManager::IsLoaded() const {
    return loadedCatalogue != nullptr;
}

float CharacterManager::LoadingProgress() const {
    constexpr float kDownloadShare = 0.75f;
    constexpr float kWalkShare = 0.25f;
    if (IsLoaded()) {
        return 1;
    }
    // The handle isn't valid until StartLoading has stored one, which counts as no progress.
    const float download = downloadAddressableOp.IsValid() ? downloadAddressableOp.PercentComplete() : 0;
    return download * kDownloadShare + LoadDataProgress() * kWalkShare;
}

// The walk over the definitions builds the whole catalogue in one step, on its first use.
float CharacterManager::LoadDataProgress() const {
    return IsLoaded() ? 1 : 0;
}

void CharacterManager::StartLoading() {
    if (!IsLoaded()) {
        downloadAddressableOp = AssetReferenceLoader::Load<CharacterManagerData>(
            holderAddressable, {this, &CharacterManager::OnDataLoaded});
    }
}

// With a null catalogue no routine starts, and the build is left to the first query that calls
// Data().
void CharacterManager::OnDataLoaded(CharacterManagerData* catalogue) {
    if (catalogue) {
        StartRoutine(OnDataLoadedAsync(catalogue->definitionsFolder));
    }
}

// The folder is taken by value because a coroutine keeps its parameters in its own frame across
// the co_await; a reference could outlive the string it was made from.
Routine CharacterManager::OnDataLoadedAsync(std::string definitionsFolder) {
    // Workers fetch and parse the definitions' files, which leaves little for the frame that builds the catalogue.
    if (Content::Contains(definitionsFolder)) {
        co_await Content::LoadAll({definitionsFolder});
    }
    // Called for its effect, the build. If a query has built the catalogue during the wait, this
    // returns at once.
    Data();
}

// A miss is logged as an error but still returns null, so callers have to check the result.
// TryGetData suits identifiers that may well be unknown.
CharacterBaseData* CharacterManager::GetData(HString identifier) {
    CharacterBaseData* character = TryGetData(identifier);
    if (!character) {
        Log::Error(
            "Trying to get character base data for {}, but it wasn't already loaded. This should NEVER happen! Have "
            "you "
            "added it to the list of playable or non-playable characters in Characters.json? Or is this character base "
            "data no longer used?",
            identifier);
    }
    return character;
}

// Goes from the comic's instance to its progress data and from there to the identifier that the
// catalogue knows. Null means that there is no such comic or that its identifier isn't in the
// catalogue.
CharacterBaseData* CharacterManager::GetCharacter(int64_t comicInstanceId) {
    const HeroComics& comics = Deref(HeroComics::Find());
    const auto comic = comics.GetCharacterComic(comicInstanceId);
    return comic ? TryGetData(Deref(comics.GetCharacterProgressData(*comic)).identifier) : nullptr;
}

std::optional<CharacterBaseDataView> CharacterManager::GetCharacterBaseDataView(std::string_view identifier) {
    return ViewOf(TryGetData(identifier));
}

std::optional<CharacterBaseDataView> CharacterManager::GetCharacterBaseDataViewFromInstanceID(int64_t comicInstanceId) {
    return ViewOf(GetCharacter(comicInstanceId));
}

bool CharacterManager::IsAscendedCharacterIdentifier(std::string_view identifier) {
    return CharacterManagerData::IsAscendedCharacterIdentifier(identifier);
}

std::string CharacterManager::GetAscendedCharacterBaseIdentifier(std::string_view identifier) {
    return CharacterManagerData::GetAscendedCharacterBaseID(identifier);
}

// The given identifier comes first, whether or not the catalogue knows it, followed by the aliases
// that point straight at it. With A and B both standing for X, asking for X gives X, A and B, the
// aliases in the table's order.
std::vector<std::string> CharacterManager::GetAllIdentifiers(std::string_view baseIdentifier) {
    std::vector<std::string> identifiers = {std::string(baseIdentifier)};
    const HString base(baseIdentifier);
    for (const auto& [alias, real] : Data().characterAliasTable) {
        if (real == base) {
            identifiers.push_back(alias.ToString());
        }
    }
    return identifiers;
}

OrderedSet<std::string> CharacterManager::GetCharacterIDs(bool includeNPCs) {
    OrderedSet<std::string> ids;
    ids.AddAll(Data().baseCharacterIdentifiers | std::views::transform(&HString::ToString));
    if (includeNPCs) {
        ids.AddAll(Data().nonPlayableCharacters | std::views::transform(&HString::ToString));
    }
    return ids;
}

std::vector<std::string> CharacterManager::GetHazardList() {
    const auto texts = Data().hazards | std::views::transform(&HString::ToString);
    return {texts.begin(), texts.end()};
}

const std::vector<HString>& CharacterManager::GetRetroactiveChampionLevelRewardVersionTags() {
    return Data().retroactiveChampionLevelRewardVersionTags;
}

const std::vector<HString>& CharacterManager::GetSupportTutorialFirstBatchOfFreeSupports() {
    return Data().supportTutorialFirstBatchOfFreeSupports;
}

const std::vector<HString>& CharacterManager::GetSupportTutorialSecondBatchOfFreeSupports() {
    return Data().supportTutorialSecondBatchOfFreeSupports;
}

const OrderedSet<std::string>& CharacterManager::GetPlayableCharacterRecruitmentGroups() {
    return Data().playableCharacterRecruitmentGroups;
}

const OrderedSet<std::string>& CharacterManager::GetCharactersUsingStartingAbilitySetOverrides() {
    return Data().charactersUsingStartingAbilitySetOverrides;
}

// A hero without a date is never visible, not even while the release offset is unknown. The empty
// check has to stay ahead of GetTimeVisibleAt, so that no date is asked for where none was given.
bool CharacterManager::IsCharacterBaseDataVisible(HString identifier) {
    const CharacterBaseData* character = TryGetData(identifier);
    return character && !character->timeVisibleAt.IsEmpty() && HasBeenReleased(character->GetTimeVisibleAt());
}

bool CharacterManager::IsCharacterBaseDataVisibleAndNonLimited(HString identifier) {
    // This test must come first: it is false for an unknown hero, which keeps the dereference
    // after it from meeting a null pointer.
    return IsCharacterBaseDataVisible(identifier) &&
           TryGetData(identifier)->GetCharacterCycleType() != CharacterCycleType::Limited;
}

// The type is written in either case; for an unknown hero it becomes Classic, so only the return
// value tells that apart from a real Classic hero.
bool CharacterManager::GetCharacterCycleType(HString identifier, CharacterCycleType& type) {
    const CharacterBaseData* character = TryGetData(identifier);
    type = character ? character->GetCharacterCycleType() : CharacterCycleType::Classic;
    return character != nullptr;
}

bool CharacterManager::GetCharacterCycleType(std::string_view identifier, CharacterCycleType& type) {
    return GetCharacterCycleType(HString(identifier), type);
}

std::string CharacterManager::GetCharacterDetailFrame(HString identifier) {
    const auto view = ViewOf(TryGetData(identifier));
    return view ? view->GetLifecycleBanner() : std::string();
}

bool CharacterManager::IsCostumeBaseDataVisible(HString costumeId) {
    const CostumeData* costume = TryGetCostumeData(costumeId);
    // Until the offset is known, a costume is visible as soon as it exists and its date isn't even
    // parsed. A date that can't be read therefore throws only once the offset has arrived.
    if (!costume || !IsReleaseOffsetSet()) {
        return costume != nullptr;
    }
    const std::optional<DateTime> visibleAt = DateTime::Parse(costume->timeVisibleAt);
    if (!visibleAt) {
        throw std::invalid_argument(
            fmt::format("The costume {} is visible from \"{}\", which is no date.", costumeId, costume->timeVisibleAt));
    }
    return HasBeenReleased(*visibleAt);
}

// The identifiers come in the order of characterData. Each of the three flags adds a filter, while
// being playable and having the wanted base rarity are required in any case.
std::vector<std::string> CharacterManager::GetPlayableCharactersByRarity(int rarity, bool baseCharacterOnly,
                                                                         bool checkIfVisible, bool checkIfLimited) {
    constexpr int kLimitedRarity = 6;
    std::vector<std::string> found;
    for (const auto& [id, character] : Data().characterData) {
        if ((baseCharacterOnly && !ListExtension::Contains(Data().baseCharacterIdentifiers, id)) ||
            !GetPlayableCharacterSet().Contains(id.ToString()) || character->GetBaseRarityValue() != rarity ||
            (checkIfVisible && !IsCharacterBaseDataVisible(id))) {
            continue;
        }
        // Compares two truths, so the check works both ways: at rarity 6 only Limited heroes stay,
        // and at any other rarity only those that aren't Limited. Without checkIfLimited both
        // kinds are kept.
        if (!checkIfLimited ||
            (character->GetCharacterCycleType() == CharacterCycleType::Limited) == (rarity == kLimitedRarity)) {
            found.push_back(id.ToString());
        }
    }
    return found;
}

const std::vector<CharacterBaseData*>& CharacterManager::GetCharacterDataListForRecruitmentGroup(
    std::string_view group) {
    return Data().characterDataByRecruitmentGroup[group];
}

const std::vector<CharacterBaseData*>& CharacterManager::GetSupportDataListForRecruitmentGroup(std::string_view group) {
    return Data().supportDataByRecruitmentGroup[group];
}

bool CharacterManager::IsSupportRecruitmentGroup(std::string_view group) {
    return Data().IsSupportRecruitmentGroup(group);
}

// The first pair with the color wins. Without one, id is emptied rather than left with the
// caller's old value.
bool CharacterManager::GetCharacterIdForRecruitmentGroupAndColor(std::string_view group, ColorType color,
                                                                 std::string& id) {
    const auto& pairs = Data().characterIdByRecruitGroupAndColor[HString(group)];
    const auto pair = std::ranges::find(pairs, color, &CharacterManagerData::ColorIdentifierPair::color);
    id = pair != pairs.end() ? pair->identifier.ToString() : std::string();
    return pair != pairs.end();
}

bool CharacterManager::GetSupportIdForRecruitmentGroupAndRank(HString group, int rank, HString& supportId) {
    return Data().GetSupportIdForRecruitmentGroupAndRank(group, rank, supportId);
}

bool CharacterManager::CanEquipSupportToCharacter(HString supportId, HString characterId) {
    return Data().CanEquipSupportToCharacter(supportId, characterId);
}

// An empty list gives 0 here and the largest int in GetSupportMaxRank, both with false, so a
// caller that ignores the result gets a range that shuts no rank out. For supports starting at
// ranks 2, 3 and 5 the two give 2 and 5.
bool CharacterManager::GetSupportMinRank(std::string_view group, int& minRank) {
    const auto& ranks = GetSupportDataListForRecruitmentGroup(group);
    minRank =
        ranks.empty() ? 0 : std::ranges::min(ranks, {}, &CharacterBaseData::startingSupportRank)->startingSupportRank;
    return !ranks.empty();
}

bool CharacterManager::GetSupportMaxRank(std::string_view group, int& maxRank) {
    const auto& ranks = GetSupportDataListForRecruitmentGroup(group);
    maxRank = ranks.empty() ? std::numeric_limits<int>::max()
                            : std::ranges::max(ranks, {}, &CharacterBaseData::startingSupportRank)->startingSupportRank;
    return !ranks.empty();
}

bool CharacterManager::GetMinRankSupportIdForRecruitmentGroup(HString group, HString& supportId) {
    // Cleared first because the second lookup is skipped when the group has no supports, and the
    // caller would otherwise keep an old identifier.
    supportId = {};
    int rank = 0;
    return GetSupportMinRank(group.ToString(), rank) && GetSupportIdForRecruitmentGroupAndRank(group, rank, supportId);
}

int CharacterManager::GetSupportMaxLevelForRank(int rank) {
    const std::vector<int>& caps = Data().supportMaxLevelByRank;
    // Ranks count from 1 and the list from 0. With caps of 10, 20 and 30, rank 2 gives 20, rank 7
    // is held at the last entry and gives 30, and rank 0 gives 0.
    return rank < 1 || caps.empty() ? 0 : caps[std::min(rank, Count(caps)) - 1];
}

int CharacterManager::GetSupportMinRankForLevel(int level) {
    const std::vector<int>& caps = Data().supportMaxLevelByRank;
    const auto cap = std::ranges::find_if(caps, [level](int maxLevel) { return maxLevel >= level; });
    // With caps of 10, 20 and 30, level 15 first fits under 20, which is rank 2. Level 35 fits
    // under none, so the search ends at 4 and is held at rank 3. An empty list gives 0.
    return std::min(static_cast<int>(cap - caps.begin()) + 1, Count(caps));
}

// Prices the climb as the difference of two cumulative XP values, one unit of currency for each
// point. The target is limited to the cap of the highest starting rank in the support's group:
// with a cap of 30, going from 10 to 40 costs the same as going from 10 to 30. An unknown support,
// or a start at or above the cap, gives an empty cost.
CharacterManager::Currencies CharacterManager::GetCostToLevelUpSupport(std::string_view supportId, int levelFrom,
                                                                       int levelTo) {
    const CharacterBaseData* support = TryGetData(supportId);
    int maxRank = 0;
    if (!support || !GetSupportMaxRank(support->GetCharacterRecruitmentGroup(), maxRank)) {
        return {};
    }
    Currencies cost;
    if (const int maxLevel = GetSupportMaxLevelForRank(maxRank); levelFrom < maxLevel) {
        cost.Add(GetCurrencyForSupportLevelUp(),
                 support->GetCumulativeXPToReachEffectiveLevel(std::min(levelTo, maxLevel)) -
                     support->GetCumulativeXPToReachEffectiveLevel(levelFrom));
    }
    return cost;
}

int CharacterManager::GetSupportMaxAffordableLevelForRank(int rank, int startLevel, std::string_view support,
                                                          const Currencies& held) {
    const CurrencyType currency = GetCurrencyForSupportLevelUp();
    const int cap = GetSupportMaxLevelForRank(rank);
    int level = startLevel;
    // Each round prices the whole way from startLevel, not just the last step, because held has to
    // cover the total. If levels 2, 3 and 4 cost 100, 250 and 450 in total from level 1, holding
    // 300 ends at 3. A start at or above the cap comes back unchanged.
    while (level < cap && GetCostToLevelUpSupport(support, startLevel, level + 1)[currency] <= held[currency]) {
        ++level;
    }
    return level;
}

CharacterManager::Currencies CharacterManager::GetSellResultCurrencies(HString identifier, int levelOrRank) {
    Currencies result;
    if (const CharacterBaseData* character = TryGetData(identifier)) {
        // Walks the enum by number and relies on SeasonPassXP having the highest one; a currency
        // numbered after it would be left out of the result.
        for (int number = 0; number <= static_cast<int>(CurrencyType::SeasonPassXP); ++number) {
            const auto currency = static_cast<CurrencyType>(number);
            if (const int amount = character->GetSellResultCurrency(levelOrRank, currency); amount > 0) {
                result.Add(currency, amount);
            }
        }
    }
    return result;
}

bool CharacterManager::GetSupportFoilArtByRank(int rank, SupportFoilArtType& foilArt) {
    const SupportFoilArtType* found = Data().supportFoilArtByRank.Lookup(rank);
    foilArt = found ? *found : SupportFoilArtType::Beginner;
    return found != nullptr;
}

void CharacterManager::GetNextAbilityLevelCostBasedOnRarity(int rarity, int currentLevel, int& orix, int& heroPoints,
                                                            int& commandPoints) {
    AbilityLevelCost cost;
    if (const auto& rows = Data().templateData.abilLevelCosts; !rows.empty()) {
        // Rarity counts from 1 and is clamped to the rows: with five rows, 0 reads the first and 7
        // the last. The level is used as an index as it is, and levels past the end keep the last
        // cost. An empty table or row leaves the cost at its defaults.
        const std::vector<AbilityLevelCost>& costs = rows[std::clamp(rarity, 1, Count(rows)) - 1].costs;
        if (!costs.empty()) {
            cost = At(costs, std::min(currentLevel, Count(costs) - 1));
        }
    }
    orix = cost.orix;
    heroPoints = cost.heroPoints;
    commandPoints = cost.commandPoints;
}

float CharacterManager::GetAbilityPowerFactor(int rarity, int abilityLevel) {
    const auto& rows = Data().abilLevelPowerFactors;
    // Here rarity is the row's index itself, without the step down by one that the level costs
    // use. Outside the table the factor is 0.
    return IsValidIndex(rows, rarity) && IsValidIndex(rows[rarity], abilityLevel) ? rows[rarity][abilityLevel] : 0;
}

bool CharacterManager::ApplyAbilityTemplateData(const SerializableDictionary<HString, HString>& namedValueTemplates,
                                                HString valueName, float baseValue, int xpLevel, float& value) {
    // Level 0 has no curve, and levels from 1 up read the entry one below, so level 3 reads entry
    // 2. A base value of 10 and an entry of 1.5 give 15. Without a curve the value is 0 rather
    // than baseValue, so callers must look at the result before using it.
    const HString* name = xpLevel == 0 ? nullptr : namedValueTemplates.Lookup(valueName);
    const TemplateData* curve = name ? Data().templateData.sharedLevelFloatProperties[*name].get() : nullptr;
    value = curve ? baseValue * curve->GetDataOrLast(xpLevel - 1) : 0;
    return curve != nullptr;
}

// Null when the rarity has no factors for the stat. Otherwise the pointer leads into the
// catalogue's own table, not to a copy.
const std::vector<float>* CharacterManager::GetDownLevelFactors(int rarity, AbstractCharacterStatType stat) {
    return Data().starRatingStatScalars[rarity].Lookup(stat);
}

std::vector<int> CharacterManager::GetRetroactiveChampionRewardIndices(HString bandId, int championLevel) {
    const RetroactiveChampionRewardBand& bands = Data().retroactiveChampionRewardBands[bandId];
    // Finds the first band that starts above the level, so the one before it holds the level; this
    // needs the starts in ascending order. With starts of 1, 10 and 20, rewards at 5, 10, 15 and
    // 20, and level 17, the band starts at 10 and the result is 10 and 15. Rewards of earlier
    // bands are left out.
    const auto nextStart = std::ranges::upper_bound(bands.bandStartIndices, championLevel);
    std::vector<int> levels;
    // A level below the first start has no band, and stepping back from begin() would leave the
    // list.
    if (championLevel >= 1 && nextStart != bands.bandStartIndices.begin()) {
        std::ranges::copy_if(bands.rewardIndices, std::back_inserter(levels),
                             [&](int level) { return level >= *(nextStart - 1) && level <= championLevel; });
    }
    return levels;
}

int CharacterManager::GetMigrationTargetDisplayLevelsAwardedForChampionLevel(int rarity) {
    // At least one level is awarded, even where the table holds 0.
    return std::max(Data().displayLevelsAwardedForChampionLevelsByRarity[rarity], 1);
}

AscendedBuffOffset CharacterManager::GetAscendedBuffOffset(int levelDeltaAdd, float levelDeltaMult, int newRarity) {
    const AscendedBuffOffset* offset = Data().FindAscendedBuffOffset(levelDeltaAdd, levelDeltaMult, newRarity);
    return offset ? *offset : AscendedBuffOffset();
}

CharacterBaseData* CharacterManager::TryGetCharacterBaseDataForCostume(HString costume) {
    return Data().costumesToCharacters[costume];
}

CharacterBaseData* CharacterManager::TryGetCharacterBaseDataForCostume(std::string_view costume) {
    return TryGetCharacterBaseDataForCostume(HString(costume));
}

bool CharacterManager::IsCostumeIdentifierValidForCharacter(HString costume, HString characterId) {
    // Uses the lookup that logs, so an unknown hero leaves an error in the log as well as giving
    // false.
    const CharacterBaseData* character = GetData(characterId);
    return character && character->IsCostumeIdentiferValid(costume);
}

std::string CharacterManager::GetHumanReadableCategoryName(std::string_view category, bool bForceNoCapsVersion) {
    constexpr std::string_view kCapsEnding = "_CAPS";
    const HString* entry = Data().categoryNamesTable.Lookup(HString(category));
    if (!entry) {
        return {};
    }
    std::string_view token = entry->ToString();
    // The ending is cut before the text is looked up, so the shorter token must have a text of its
    // own: HERO_CAPS is localized as HERO. A token without the ending is used as it stands.
    if (bForceNoCapsVersion && token.ends_with(kCapsEnding)) {
        token.remove_suffix(kCapsEnding.size());
    }
    return LocalizationManager::Localize(token);
}

}  // namespace tsr
