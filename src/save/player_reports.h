#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/time/date_time.h"

namespace tsr {

class Leaderboard;
class PlayerData;
struct CurrencyEvent;
struct EarnedFromData;
struct HeroPointsSpentEventExtras;
struct SpentOnData;
enum class AuthConnectType;
enum class AuthFlowEntryType;
enum class EarnedFrom;
enum class KelmLocalNotificationID;
enum class ShardOrigin;
enum class ShardType;

// What the player's record reports to analytics, and asks of the notifications, the achievements and the identity
// that the services hold. The record owns this, so that it includes none of the services above it; the services
// implement it, and set themselves up as the answer as the program starts. A report with nobody to answer it is a
// fault, and throws.
class PlayerReports {
public:
    // What a spend reports when it unlocks the season pass's premium tiers.
    static constexpr std::string_view kPurchaseSeasonPassPremium = "season_pass_premium";

    static PlayerReports& Get();
    static void SetAnswer(PlayerReports* answer);

    // Analytics: the account.
    virtual void SetAnalyticsUserID(std::string_view id) = 0;
    // Sets the user's properties, replacing those of the same keys.
    virtual void SetUserProperties(std::string_view userId,
                                   const OrderedMap<int, std::vector<std::string>>& properties) = 0;
    virtual void OnAuthFlowStart(AuthConnectType authType, AuthFlowEntryType entryType) = 0;
    virtual void OnAuthFlowEnd(AuthConnectType authType, bool loggedIn, bool recoveringSave,
                               AuthFlowEntryType entryType, bool serverError) = 0;
    virtual void OnSaveGameDiskSizeWarning(int64_t size, int64_t maxSize) = 0;
    virtual void OnSettings() = 0;
    virtual void SendInventory() = 0;

    // Analytics: currencies, shards and codes.
    virtual void OnOrixGained(int64_t amount, EarnedFrom source, int64_t firstTimestamp, int64_t lastTimestamp) = 0;
    virtual void OnHeroPointsGained(int64_t amount, const EarnedFromData& earnedFrom) = 0;
    virtual void OnCommandPointsGained(int64_t amount, const EarnedFromData& earnedFrom) = 0;
    virtual void OnRedOrixGained(int64_t amount, const EarnedFromData& earnedFrom) = 0;
    virtual void OnSeasonPassXPGained(int64_t amount, const EarnedFromData& earnedFrom) = 0;
    virtual void OnOrixSpent(std::string_view spentOn, const CurrencyEvent& spend) = 0;
    virtual void OnCommandPointsSpent(std::string_view spentOn, const CurrencyEvent& spend) = 0;
    virtual void OnRedOrixSpent(std::string_view spentOn, const CurrencyEvent& spend) = 0;
    virtual void OnHeroPointsSpent(std::string_view spentOn, const CurrencyEvent& spend,
                                   const HeroPointsSpentEventExtras& extras) = 0;
    virtual void OnOrixMultiplierExpired(std::string_view id, bool expiredByTime, int contents) = 0;
    virtual void OnVipExpired() = 0;
    virtual void OnCharacterShardsGained(ShardType type, int count, int lost, ShardOrigin origin,
                                         const EarnedFromData& earnedFrom, std::string_view character,
                                         bool hasCharacter) = 0;
    virtual void OnCharacterShardsSpent(int count, std::string_view character, const SpentOnData& spentOn,
                                        bool isChampioned) = 0;
    virtual void OnSpentSupportShards(int count, std::string_view support, const SpentOnData& spentOn) = 0;
    virtual void OnClaimRedeemableCode(std::string_view codeId) = 0;

    // Analytics: the season pass.
    virtual void OnSeasonPassTierReached(std::string_view passId, int tiersUnlocked) = 0;
    virtual void OnSeasonPassRewardClaimed(bool premium, bool overflow, int tier, int tiersUnlocked, int tiersClaimed,
                                           std::string_view reward) = 0;
    virtual void OnSeasonPassRewardsBulkClaimed(std::string_view passId, bool premium, int tiersUnlocked,
                                                int tiersClaimed, const std::vector<std::string>& rewards) = 0;
    virtual void OnUnlockSeasonPassPremium(std::string_view passId, int tiersUnlocked, int tiersClaimed) = 0;

    // Analytics: the roster.
    virtual void OnOnRecruitCharacter(const SpentOnData& spentOn, bool fromShards, int shardsTotalAfter,
                                      int shardsTotalBefore, int shardsStarNumRequired, std::string_view recruitGroup,
                                      std::string_view character, int characterRarity, bool purchased,
                                      bool hasCharacter, int xpEarned) = 0;
    virtual void OnOnRecruitSupport(std::string_view support, int supportRank, int xpEarned) = 0;
    virtual void OnGetCostume(const EarnedFromData& earnedFrom, std::string_view costume, bool isDuplicate,
                              std::string_view character, bool hasCharacter) = 0;
    virtual void OnCostumeEquipped(std::string_view costume, std::string_view costumePrevious,
                                   std::string_view character, int characterRarity) = 0;
    virtual void OnCoverSwap(std::string_view coverSourceId, std::string_view coverDestId, int coversSwapped,
                             int hpCost) = 0;
    virtual void OnRewardsCacheCapExceeded(int rewardsCacheCap, int rewardsCacheSize) = 0;

    // Analytics: events.
    virtual void OnEventEnded(const Leaderboard& leaderboard) = 0;
    virtual void OnAvAEventEnded(std::string_view operationId) = 0;

    // The identity that the services keep until a player is loaded.
    virtual void ApplyPlayer(PlayerData& player) = 0;
    virtual void ApplyGUID(std::string_view guid) = 0;
    virtual void ApplyCampaign(std::string_view campaign) = 0;
    virtual void ApplyDeviceToken(std::string_view token) = 0;

    // Notifications. Those of one kind are cancelled or scheduled only while the notification manager is in the
    // scenes; `HasNotificationManager` says whether it is.
    virtual bool HasAuthorizedNotifications() = 0;
    virtual bool IsPushNotificationsEnabled() = 0;
    virtual bool HasNotificationManager() = 0;
    virtual void CancelNotification(KelmLocalNotificationID id) = 0;
    virtual void ScheduleNotification(KelmLocalNotificationID id, DateTime utcFireTime, const std::string& text,
                                      const std::string& title) = 0;
    virtual void SchedulePlayWithMeLocalNotification() = 0;
    virtual void TryScheduleHealthPacksRecoveredNotification() = 0;
    virtual void TryScheduleTeamRecoveredNotification() = 0;

    // Achievements.
    virtual void UnlockAchievement(std::string_view id) = 0;

protected:
    ~PlayerReports() = default;
};

}  // namespace tsr
