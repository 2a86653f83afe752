/*
 * Works out what a character sells for, what its champion unlock costs, which champion rewards it
 * gives, and where it stands in its lifecycle. Sell results come from tables in the level config,
 * picked by currency and read through one shared lookup that checks the level. Champion rewards
 * are a list from index 0, while the champion levels that point into it count from 1.
 */
#include <algorithm>
#include "content/progression/level_config.h"
#include "content/records/comic_content_records.h"
#include "content/records/currency_type.h"
#include "content/server_time.h"
#include "engine/base/math.h"
#include "heroes/character_base_data.h"
#include "heroes/character_cycle_type.h"
#include "heroes/character_manager.h"
#include "heroes/hero_release.h"

namespace tsr {

// Null means that the currency has no sell table, so callers test the result before they use it.
const TemplateData* CharacterBaseData::GetCurrency(CurrencyType currency) const {
    switch (currency) {
        case CurrencyType::Orix: return Levels().sellResultOrix.get();
        case CurrencyType::HeroPoints: return Levels().sellResultHeroPoints.get();
        case CurrencyType::CommandPoints: return Levels().sellResultCommandPoints.get();
        case CurrencyType::SupportPoints: return Levels().sellResultSupportPoints.get();
        default: return nullptr;
    }
}

bool CharacterBaseData::HasSellResult(CurrencyType currency) const {
    const TemplateData* table = GetCurrency(currency);
    return table && table->GetSize() > 0;
}

// Gives 0 for an empty table or a level outside 1 to the highest allowed.
template <class T>
T CharacterBaseData::GetUnmodifiedSellResult(int levelOrRank, const std::vector<T>& table) const {
    int highest = GetMaxLoadedXPLevel();
    if (CharacterManager::Data().IsSupport(identifier)) {
        // A support goes by rank, so the limit of its recruitment group takes the place of the XP
        // level.
        CharacterManager::GetSupportMaxRank(GetCharacterRecruitmentGroup(), highest);
    }
    if (table.empty() || levelOrRank < 1 || levelOrRank > highest) {
        return 0;
    }
    // A short table repeats its last entry: with 3 entries, level 5 reads index 2.
    return table[std::min(levelOrRank, Count(table)) - 1];
}

int CharacterBaseData::GetSellResultCurrency(int levelOrRank, CurrencyType currency) const {
    const TemplateData* table = GetCurrency(currency);
    // The level is capped to the table first; an empty table caps it to 0, which the lookup
    // answers with 0.
    return table ? TruncateToInt(GetUnmodifiedSellResult(std::min(levelOrRank, table->GetSize()), table->data)) : 0;
}

SellResultItemComic CharacterBaseData::GetSellResultItemComic(int level) const {
    return {GetUnmodifiedSellResult(level, sellResultItemComic.count), sellResultItemComic.id.ToString()};
}

// Takes the first price of at least 1, in the order Orix, hero points, command points. Prices 0, 5
// and 3 set only useHeroPoints and a cost of 5. With no price it returns false and leaves cost as
// it was.
bool CharacterBaseData::GetChampionUnlockCostInfo(bool& useOrix, bool& useHeroPoints, bool& useCommandPoints,
                                                  int& cost) const {
    useOrix = useHeroPoints = useCommandPoints = false;
    const auto offer = [&cost](int price, bool& isUsed) {
        isUsed = price >= 1;
        cost = isUsed ? price : cost;
        return isUsed;
    };
    return offer(championConfig.unlockCostOrix, useOrix) || offer(championConfig.unlockCostHeroPoints, useHeroPoints) ||
           offer(championConfig.unlockCostCommandPoints, useCommandPoints);
}

const std::string& CharacterBaseData::GetChampionLevelReward(int index) const {
    const std::vector<HString>& rewards = championConfig.levelRewards;
    return (IsValidIndex(rewards, index) ? rewards[index] : HString()).ToString();
}

std::vector<std::string> CharacterBaseData::GetRetroactiveChampionLevelRewardsToGrant(HString versionTag,
                                                                                      int championLevel) const {
    std::vector<int> levels = championConfig.retroactiveLevelRewards[versionTag];
    // The second table counts only when the first has no levels for this version.
    if (const HString* band = championConfig.retroactiveRewardsV2.Lookup(versionTag); band && levels.empty()) {
        levels = CharacterManager::GetRetroactiveChampionRewardIndices(*band, championLevel);
    }
    std::vector<std::string> rewards;
    for (const int level : levels) {
        // With levels 3 and 8 and champion level 5, only the reward at index 2 is granted.
        if (level <= championLevel && IsValidIndex(championConfig.levelRewards, level - 1)) {
            rewards.push_back(GetChampionLevelReward(level - 1));
        }
    }
    return rewards;
}

CharacterCycleType CharacterBaseData::GetCharacterCycleType() const {
    DateTime now = server_time::Now();
    if (const std::optional<int64_t> offset = hero_release::OffsetHours()) {
        now = now.AddHours(static_cast<double>(*offset));
    }
    // A timeline that leaves a moment out has it behind it.
    const auto hasPassed = [now](const std::optional<LifeCycleEntry>& entry) {
        // A predicted entry never counts as passed, even when its time is over.
        return !entry || (!entry->isPrediction && entry->time < now);
    };
    if (lifeCycleTimeline.limited) {
        return CharacterCycleType::Limited;
    }
    // Classic is tested before latest, since a character past both moments must count as classic.
    if (hasPassed(lifeCycleTimeline.classicEntry)) {
        return CharacterCycleType::Classic;
    }
    return hasPassed(lifeCycleTimeline.latestEntry) ? CharacterCycleType::Latest : CharacterCycleType::New;
}

}  // namespace tsr
