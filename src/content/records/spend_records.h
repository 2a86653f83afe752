#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "content/records/earned_from_data.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/ordered_set.h"

namespace tsr {

class GenericAnalyticsSource;

// What shards or covers were spent on.
enum class SpentOn { Unlock, Ability_level_up, Champion_level, Respec, Bank, AscensionLevel, SupportRank };

// The purpose of a spend.
struct SpentOnData {
    // "spent_on", and "spent_on_details" when there are details.
    void ExportForEvent(std::string_view eventName, GenericAnalyticsSource& record) const;

    SpentOn eSpentOn = SpentOn::Unlock;
    std::string sDetails;
};

// What only a spend of hero points reports.
struct HeroPointsSpentEventExtras {
    std::string packName;
    int packSize = 0;
    std::string storeType;
};

// What the spender knows about a spend. A number that does not apply is -1.
struct CurrencySpendParameters {
    std::string spentOn;
    std::string description;
    bool dailyDeal = false;
    bool dailyDealIsSet = false;
    int totalDraws = -1;
    int vaultUnclaimed = -1;
    bool sendAnalytics = true;
    std::string characterRecruitGroup;
    int characterRarity = -1;
    int startingLevel = -1;
    int finalLevel = -1;
    SerializableDictionary<int, OrderedSet<std::string>> featuredRecruitmentGroupsByRarity;
    HeroPointsSpentEventExtras eventExtras;
};

// One spend of a currency, as it is reported.
struct CurrencyEvent {
    std::string description;
    int64_t earned = 0;  // The part paid from earned currency.
    int64_t bought = 0;  // The part paid from bought currency.
    int64_t total = 0;
    bool purchaseSpend = false;
    int64_t purchaseSeconds = 0;  // Since the last purchase.
    std::string leaderboardGuid;
    std::string parentLeaderboardGuid;
    bool dailyDeal = false;
    bool dailyDealIsSet = false;
    int totalDraws = 0;
    int vaultUnclaimed = 0;
    int startingLevel = 0;
    int finalLevel = 0;
    SerializableDictionary<int, OrderedSet<std::string>> featuredRecruitmentGroupsByRarity;
    std::string characterRecruitGroup;
    int characterRarity = 0;
};

// Where added shards come from.
enum class ShardOrigin {
    Character,
    Wildcard,
    Bonus,
    Jackpot,
    JackpotPityCounter,
    DuplicateBreakdown,
    MaxSupportConversion
};

// A cover that was used up, as it is reported.
struct ConsumedCoverEvent {
    EarnedFromData earnedFrom;
    SpentOnData spentOn;
    std::string comicID;
    std::string recruitGroup;
    std::string character;
    int rarity = 0;
    bool isChampioned = false;
    bool isBanked = false;
    bool respec = false;
    int coverLevelBefore = 0;
    int abilityLevelBefore = 0;
    bool hasCharacter = false;
};

}  // namespace tsr
