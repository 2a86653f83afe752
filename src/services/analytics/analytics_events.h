#pragma once

#include "content/progression/player_xp_types.h"
#include "core/dictionary/serializable_dictionary.h"
#include "save/shard_type.h"
#include "services/analytics/economy_records.h"

namespace tsr {

class Mission;
struct BattleEndState;
struct BattleStartState;

// One operation for each event that the game reports.
class AnalyticsEvents {
public:
    static void OnFirstExperience();
    static void OnNewUser();
    static void OnOrixGained(int64_t amount, EarnedFrom source, int64_t firstTimestamp, int64_t lastTimestamp);
    static void OnHeroPointsGained(int64_t amount, const EarnedFromData& earnedFrom);
    static void OnCommandPointsGained(int64_t amount, const EarnedFromData& earnedFrom);
    static void OnRedOrixGained(int64_t amount, const EarnedFromData& earnedFrom);
    static void OnSeasonPassXPGained(int64_t amount, const EarnedFromData& earnedFrom);
    static void OnOrixSpent(std::string_view spentOn, const CurrencyEvent& spend);
    static void OnCommandPointsSpent(std::string_view spentOn, const CurrencyEvent& spend);
    static void OnRedOrixSpent(std::string_view spentOn, const CurrencyEvent& spend);
    static void OnHeroPointsSpent(std::string_view spentOn, const CurrencyEvent& spend,
                                  const HeroPointsSpentEventExtras& extras);
    static void OnOrixMultiplierExpired(std::string_view id, bool expiredByTime, int contents);
    static void OnCharacterShardsGained(ShardType type, int count, int lost, ShardOrigin origin,
                                        const EarnedFromData& earnedFrom, std::string_view character,
                                        bool hasCharacter);
    static void OnCharacterShardsSpent(int count, std::string_view character, const SpentOnData& spentOn,
                                       bool isChampioned);
    static void OnSpentSupportShards(int count, std::string_view support, const SpentOnData& spentOn);
    static void OnConsumeCover(const ConsumedCoverEvent& cover);
    static void OnGetComicPackCharacter(const AwardedComicEvent& comic);
    static void OnChampionLevel(int rewardEarned, int64_t rewardAmount, std::string_view screenUsed,
                                std::string_view character, std::string_view coverUsed, int levelFinal, bool usedBanked,
                                int xpEarned);
    static void OnChampionXPGained(std::string_view character, int characterRarity, int xpEarned);
    static void OnAscensionXPGained(std::string_view character, int characterRarity, int xpEarned);
    static void OnSupportEquipped(std::string_view support, std::string_view flowType, int supportLevel,
                                  int supportRank, std::string_view character, std::string_view characterDetails,
                                  int characterRarity);
    static void OnSupportPromoted(std::string_view support, int startingRank, int endingRank);
    static void OnPlayerFirstPVEBattle();
    static void OnPlayerFirstPVPBattle();
    static void OnBattleStart(const BattleStartState& battle);
    static void OnBattleEnd(const BattleEndState& battle);
    static void OnAvAFrontCaptured(const Mission& mission, bool isCheat);
    static void OnPlayerLevelUp(int level, int orixReward, const SerializableDictionary<PlayerXPEvent, int>& xpBySource,
                                int daysInLastLevel);
    static void OnGameEnded();

    static void SendInventory();
    static void OnOnRecruitCharacter(const SpentOnData& spentOn, bool fromShards, int shardsTotalAfter,
                                     int shardsTotalBefore, int shardsStarNumRequired, std::string_view recruitGroup,
                                     std::string_view character, int characterRarity, bool purchased, bool hasCharacter,
                                     int xpEarned);
    static void OnOnRecruitSupport(std::string_view support, int supportRank, int xpEarned);
    static void OnGetCostume(const EarnedFromData& earnedFrom, std::string_view costume, bool isDuplicate,
                             std::string_view character, bool hasCharacter);
    static void OnCostumeEquipped(std::string_view costume, std::string_view costumePrevious,
                                  std::string_view character, int characterRarity);
    static void OnCoverSwap(std::string_view coverSourceId, std::string_view coverDestId, int coversSwapped,
                            int hpCost);
    static void OnRewardsCacheCapExceeded(int rewardsCacheCap, int rewardsCacheSize);
};

}  // namespace tsr
