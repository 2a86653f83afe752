/*
 * Waits for the hero sources, then sorts the whitelist into two tables by rarity, from which the
 * shard draws, the first favourites and the default comics are served. The player's own favourites
 * come first in a draw and the tables are the fallback, with the shard caps filtering the outcome.
 * The tables stay empty until StartLoading's routine has finished, so the queries that use them
 * belong after IsLoaded.
 */
#include "content/progression/personal_heroes_config.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/global_cache.h"
#include "content/progression/personal_heroes_sources.h"
#include "content/progression/shard_settings.h"
#include "content/records/global_cache_manager_data.h"
#include "content/records/kelm_feature.h"
#include "content/records/shard_type.h"
#include "content/settings_player.h"
#include "core/collections/lists.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/routines/routine.h"
#include "engine/routines/wait.h"
#include "engine/scene/component.h"
#include "engine/scene/fwd.h"
#include "engine/scene/random.h"
#include "engine/time/date_time.h"

namespace tsr {

namespace {

// Used for a draw count above every row, and when there are no rows.
constexpr float kDefaultBonusComicDropRate = 0.05f;
constexpr int kHighestRarity = 6;

SettingsPlayer& Player() {
    return SettingsPlayer::Get();
}

bool IsPlayerLoaded() {
    return Player().HasLoadedPlayer();
}

bool IsAtShardCap(ShardType shardType, const std::string& group) {
    return Player().GetShards(shardType, group) >= ShardSettingsManager::GetMaxShards(shardType);
}

}  // namespace

TSR_TYPE(PersonalHeroesConfigSettingsData) {
    TSR_FIELD(enabled).Key("Enabled");
    TSR_FIELD(minRarity).Key("MinRarity");
    TSR_FIELD(helpURL).Key("HelpURL");
    TSR_FIELD(HelpURL_IOS);
    TSR_FIELD(HelpURL_PC);
    TSR_FIELD(TutorialHelpURL);
    TSR_FIELD(TutorialHelpURL_IOS);
    TSR_FIELD(TutorialHelpURL_PC);
    TSR_FIELD(PerDrawCountDropRates);
    TSR_FIELD(minLevelToShowNoFavoriteHeroesWarning).Key("MinLevelToShowNoFavoriteHeroesWarning");
    TSR_FIELD(whiteList).Key("CharacterWhiteList");
}

TSR_TYPE(PersonalHeroesConfig, Component) {}

float PersonalHeroesConfigSettingsData::GetBonusComicDropRate(int drawCount) const {
    for (const std::vector<float>& row : PerDrawCountDropRates) {
        // The first row that is large enough wins, so the rows need ascending draw counts. With
        // rows [1, 0.1] and [10, 0.2], 5 draws give 0.2, and 11 draws fall through to 0.05.
        if (At(row, 0) >= static_cast<float>(drawCount)) {
            return At(row, 1);
        }
    }
    return kDefaultBonusComicDropRate;
}

PersonalHeroesConfigSettingsData& PersonalHeroesConfig::settings() {
    return Deref(global_cache::Data().personalHeroesData);
}

void PersonalHeroesConfig::StartLoading() {
    // Repeated calls do nothing while the routine runs or once it is done; a second run would
    // append every hero to the tables again.
    if (!isLoaded && !loading.IsRunning()) {
        loading = Routines::Run(Initialize());
    }
}

Routine PersonalHeroesConfig::Initialize() {
    while (!personal_heroes_sources::IsLoaded()) {
        co_await NextFrame();
    }
    for (const std::string& id : settings().whiteList) {
        const std::optional<personal_heroes_sources::PlayableHero> hero = personal_heroes_sources::Playable(id);
        // A hero who may not be played gets into neither table, so the random picks and the
        // fallback for draws never see that id.
        if (!hero) {
            continue;
        }
        // This table keeps the whitelisted id itself, while the cover table takes the ids of all
        // the members of its group.
        rarityToWhiteListedCharacterCache.GetOrAdd(hero->rarity).push_back(id);
        for (const std::string& member : hero->groupMembers) {
            rarityToCoverTable.GetOrAdd(hero->rarity).push_back(member);
        }
    }
    loadingProgress = 1;
    // Set after both tables are filled, with no wait in between, so a caller who sees it true
    // finds them complete.
    isLoaded = true;
}

bool PersonalHeroesConfig::Enabled(bool factorInPlayerLevel) {
    // The order matters: the feature is asked about only once the player has loaded.
    return settings().enabled && IsPlayerLoaded() &&
           (!factorInPlayerLevel || Player().IsFeatureUnlocked(KelmFeature::FavoriteHeroes));
}

bool PersonalHeroesConfig::IsEligiblePersonalHero(const std::string& character) {
    return settings().enabled && !character.empty() && ListExtension::Contains(settings().whiteList, character);
}

void PersonalHeroesConfig::GetPersonalHeroesForShardDraw(int rarity, std::vector<std::string>& heroes) const {
    heroes.clear();
    Player().GetSelectedPersonalHeroesForRarities({rarity}, heroes);
    if (heroes.empty()) {
        heroes = rarityToWhiteListedCharacterCache[rarity];
    }
    const auto isAtCap = [](const std::string& hero) { return IsAtShardCap(ShardType::Character, hero); };
    // Checked before erasing, so that a draw keeps its candidates when all are at the cap. If A is
    // at the cap and B is not, B remains; if both are, both remain.
    if (!std::ranges::all_of(heroes, isAtCap)) {
        std::erase_if(heroes, isAtCap);
    }
}

void PersonalHeroesConfig::GetFavoriteSupportsForShardDraw(std::vector<std::string>& supports) {
    const auto isAtCap = [](const std::string& support) { return IsAtShardCap(ShardType::Support, support); };
    Player().GetSelectedSupportFavorite(supports);
    // Unlike the heroes, favourite supports at the cap are dropped even if none remain; the groups
    // that can still rank up then step in.
    std::erase_if(supports, isAtCap);
    if (!supports.empty()) {
        return;
    }
    for (const std::string& group : personal_heroes_sources::GroupsBelowMaxRank(Player().GetAllSupportProgressData())) {
        // The fallback is held to the same cap, so the result may end up empty.
        if (!isAtCap(group)) {
            supports.push_back(group);
        }
    }
}

void PersonalHeroesConfig::SelectInitialPersonalHeroes(std::vector<std::string>& heroes) const {
    heroes.clear();
    if (!IsPlayerLoaded()) {
        return;
    }
    // Goes upwards by rarity and leaves out a rarity without a candidate. With a minimum of 3 the
    // list holds at most four heroes, and its positions do not tell their rarities.
    for (int rarity = settings().minRarity; rarity <= kHighestRarity; ++rarity) {
        if (std::string hero = SelectInitialPersonalHeroForRarity(rarity); !hero.empty()) {
            heroes.push_back(std::move(hero));
        }
    }
}

// The owned hero given XP most recently is preferred, the search starting from the earliest time. A search bounded
// below by the device's current time would admit only awards stamped after this moment, which server-stamped awards
// never are, and the tutorial's one preferred hero per rarity would become a random pick almost every time.
std::string PersonalHeroesConfig::SelectInitialPersonalHeroForRarity(int rarity) const {
    std::string preferred;
    DateTime latestAward = DateTime::MinValue();
    for (const personal_heroes_sources::OwnedHero& hero : personal_heroes_sources::OwnedHeroes()) {
        // Comparing with >= lets a hero whose award time is still the minimum qualify, and gives a
        // tie to the later hero in the list.
        if (hero.rarity == rarity && hero.lastAwardedXPAt >= latestAward &&
            ListExtension::Contains(settings().whiteList, hero.recruitmentGroup)) {
            preferred = hero.recruitmentGroup;
            latestAward = hero.lastAwardedXPAt;
        }
    }
    return preferred.empty() ? RetrieveValidRandomPersonalHeroForRarity(rarity) : preferred;
}

std::string PersonalHeroesConfig::RetrieveValidRandomPersonalHeroForRarity(int rarity) const {
    const std::vector<std::string>& heroes = rarityToWhiteListedCharacterCache[rarity];
    // The empty list is handled first, as there is no index to draw from it; the callers take the
    // empty string to mean nobody.
    return heroes.empty() ? "" : At(heroes, Random::Rules().Range(0, Count(heroes)));
}

void PersonalHeroesConfig::PopulateDefaultPersonalHeroComics(int rarity, std::vector<std::string>& comics) const {
    // Replaces whatever the caller's list held, also with nothing while the feature is locked or
    // the player has not loaded.
    comics = Enabled(true) ? rarityToCoverTable[rarity] : std::vector<std::string>();
}

}  // namespace tsr
