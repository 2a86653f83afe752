/*
 * Passes what the player's record reports and asks to analytics, the identity latch, notifications
 * and achievements. Gameplay and currency events go to AnalyticsEvents, while the analytics user,
 * sign-in, save size and redeemed code reports go to Analytics. The Apply methods store into the
 * shared PlayerIdentityLatch, which publishes later. Notification requests go either to the
 * manager, with the caller's own time and texts, or to NotificationUtil, which works those out
 * itself. The object is registered with PlayerReports during static initialisation.
 */
#include "content/records/auth_types.h"
#include "save/player_reports.h"
#include "services/achievement_manager.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_events.h"
#include "services/notification_manager.h"
#include "services/notification_util.h"
#include "services/player_identity_latch.h"

namespace tsr {
namespace {

// The services answer what the player's record reports and asks, each with the operation of its own that the record
// called before it owned the interface.
class ServicesPlayerReports final : public PlayerReports {
public:
    void SetAnalyticsUserID(std::string_view id) override { Analytics::SetAnalyticsUserID(id); }
    void SetUserProperties(std::string_view userId,
                           const OrderedMap<int, std::vector<std::string>>& properties) override {
        // The update operation is fixed at Set; the record cannot choose another through this
        // interface.
        Analytics::SetUserProperties(userId, properties, AnalyticsProfileUpdateOp::Set);
    }
    void OnAuthFlowStart(AuthConnectType authType, AuthFlowEntryType entryType) override {
        Analytics::OnAuthFlowStart(authType, entryType);
    }
    void OnAuthFlowEnd(AuthConnectType authType, bool loggedIn, bool recoveringSave, AuthFlowEntryType entryType,
                       bool serverError) override {
        // Of the three bools, loggedIn and recoveringSave stand side by side, so the compiler
        // would not notice them being swapped; serverError comes last, after the entry type.
        Analytics::OnAuthFlowEnd(authType, loggedIn, recoveringSave, entryType, serverError);
    }
    void OnSaveGameDiskSizeWarning(int64_t size, int64_t maxSize) override {
        Analytics::OnSaveGameDiskSizeWarning(size, maxSize);
    }
    void OnSettings() override { AnalyticsEvents::OnSettings(); }
    void SendInventory() override { AnalyticsEvents::SendInventory(); }

    // Unlike the other currency gains, this one takes a bare EarnedFrom with a first and a last
    // timestamp instead of an EarnedFromData.
    void OnOrixGained(int64_t amount, EarnedFrom source, int64_t firstTimestamp, int64_t lastTimestamp) override {
        AnalyticsEvents::OnOrixGained(amount, source, firstTimestamp, lastTimestamp);
    }
    void OnHeroPointsGained(int64_t amount, const EarnedFromData& earnedFrom) override {
        AnalyticsEvents::OnHeroPointsGained(amount, earnedFrom);
    }
    void OnCommandPointsGained(int64_t amount, const EarnedFromData& earnedFrom) override {
        AnalyticsEvents::OnCommandPointsGained(amount, earnedFrom);
    }
    void OnRedOrixGained(int64_t amount, const EarnedFromData& earnedFrom) override {
        AnalyticsEvents::OnRedOrixGained(amount, earnedFrom);
    }
    void OnSeasonPassXPGained(int64_t amount, const EarnedFromData& earnedFrom) override {
        AnalyticsEvents::OnSeasonPassXPGained(amount, earnedFrom);
    }
    void OnOrixSpent(std::string_view spentOn, const CurrencyEvent& spend) override {
        AnalyticsEvents::OnOrixSpent(spentOn, spend);
    }
    void OnCommandPointsSpent(std::string_view spentOn, const CurrencyEvent& spend) override {
        AnalyticsEvents::OnCommandPointsSpent(spentOn, spend);
    }
    void OnRedOrixSpent(std::string_view spentOn, const CurrencyEvent& spend) override {
        AnalyticsEvents::OnRedOrixSpent(spentOn, spend);
    }
    void OnHeroPointsSpent(std::string_view spentOn, const CurrencyEvent& spend,
                           const HeroPointsSpentEventExtras& extras) override {
        // Hero points are the one currency here whose spending carries extras beside the
        // CurrencyEvent.
        AnalyticsEvents::OnHeroPointsSpent(spentOn, spend, extras);
    }
    void OnOrixMultiplierExpired(std::string_view id, bool expiredByTime, int contents) override {
        AnalyticsEvents::OnOrixMultiplierExpired(id, expiredByTime, contents);
    }
    void OnVipExpired() override { AnalyticsEvents::OnVipExpired(); }
    void OnCharacterShardsGained(ShardType type, int count, int lost, ShardOrigin origin,
                                 const EarnedFromData& earnedFrom, std::string_view character,
                                 bool hasCharacter) override {
        // count and lost are neighbouring ints, so their order matters: 10 gained with 3 lost is
        // passed as 10, 3.
        AnalyticsEvents::OnCharacterShardsGained(type, count, lost, origin, earnedFrom, character, hasCharacter);
    }
    void OnCharacterShardsSpent(int count, std::string_view character, const SpentOnData& spentOn,
                                bool isChampioned) override {
        AnalyticsEvents::OnCharacterShardsSpent(count, character, spentOn, isChampioned);
    }
    void OnSpentSupportShards(int count, std::string_view support, const SpentOnData& spentOn) override {
        AnalyticsEvents::OnSpentSupportShards(count, support, spentOn);
    }
    // Goes to Analytics, not to AnalyticsEvents like the events around it, so a change made to
    // AnalyticsEvents alone does not reach it.
    void OnClaimRedeemableCode(std::string_view codeId) override { Analytics::OnClaimRedeemableCode(codeId); }

    void OnSeasonPassTierReached(std::string_view passId, int tiersUnlocked) override {
        AnalyticsEvents::OnSeasonPassTierReached(passId, tiersUnlocked);
    }
    void OnSeasonPassRewardClaimed(bool premium, bool overflow, int tier, int tiersUnlocked, int tiersClaimed,
                                   std::string_view reward) override {
        AnalyticsEvents::OnSeasonPassRewardClaimed(premium, overflow, tier, tiersUnlocked, tiersClaimed, reward);
    }
    // A bulk claim names the pass and lists the rewards, where a single claim gives one tier, one
    // reward and an overflow flag. The tier counts keep the same order in both: unlocked, then
    // claimed.
    void OnSeasonPassRewardsBulkClaimed(std::string_view passId, bool premium, int tiersUnlocked, int tiersClaimed,
                                        const std::vector<std::string>& rewards) override {
        AnalyticsEvents::OnSeasonPassRewardsBulkClaimed(passId, premium, tiersUnlocked, tiersClaimed, rewards);
    }
    void OnUnlockSeasonPassPremium(std::string_view passId, int tiersUnlocked, int tiersClaimed) override {
        AnalyticsEvents::OnUnlockSeasonPassPremium(passId, tiersUnlocked, tiersClaimed);
    }

    void OnOnRecruitCharacter(const SpentOnData& spentOn, bool fromShards, int shardsTotalAfter, int shardsTotalBefore,
                              int shardsStarNumRequired, std::string_view recruitGroup, std::string_view character,
                              int characterRarity, bool purchased, bool hasCharacter, int xpEarned) override {
        // The total after comes before the total before: shards that drop from 300 to 50 are
        // passed as 50, 300. Both are ints, as is the required number that follows, so a mix-up
        // would still compile.
        AnalyticsEvents::OnOnRecruitCharacter(spentOn, fromShards, shardsTotalAfter, shardsTotalBefore,
                                              shardsStarNumRequired, recruitGroup, character, characterRarity,
                                              purchased, hasCharacter, xpEarned);
    }
    void OnOnRecruitSupport(std::string_view support, int supportRank, int xpEarned) override {
        AnalyticsEvents::OnOnRecruitSupport(support, supportRank, xpEarned);
    }
    void OnGetCostume(const EarnedFromData& earnedFrom, std::string_view costume, bool isDuplicate,
                      std::string_view character, bool hasCharacter) override {
        AnalyticsEvents::OnGetCostume(earnedFrom, costume, isDuplicate, character, hasCharacter);
    }
    void OnCostumeEquipped(std::string_view costume, std::string_view costumePrevious, std::string_view character,
                           int characterRarity) override {
        AnalyticsEvents::OnCostumeEquipped(costume, costumePrevious, character, characterRarity);
    }
    void OnCoverSwap(std::string_view coverSourceId, std::string_view coverDestId, int coversSwapped,
                     int hpCost) override {
        // Source first, then destination, both plain text: 3 covers moved from A to B are passed
        // as A, B, 3, followed by the cost.
        AnalyticsEvents::OnCoverSwap(coverSourceId, coverDestId, coversSwapped, hpCost);
    }
    void OnRewardsCacheCapExceeded(int rewardsCacheCap, int rewardsCacheSize) override {
        // The cap goes first, then the size that exceeded it: a cap of 100 and a size of 120 are
        // passed as 100, 120.
        AnalyticsEvents::OnRewardsCacheCapExceeded(rewardsCacheCap, rewardsCacheSize);
    }

    void OnEventEnded(const Leaderboard& leaderboard) override { AnalyticsEvents::OnEventEnded(leaderboard); }
    void OnAvAEventEnded(std::string_view operationId) override { AnalyticsEvents::OnAvAEventEnded(operationId); }

    // The latch copies the name and the spending flag out of the record and triggers its record
    // condition. Later changes to the record do not reach the latch unless it is applied again.
    void ApplyPlayer(PlayerData& player) override { PlayerIdentityLatch::ApplyPlayer(player); }
    // Triggers the other condition that the latch waits for, so ApplyPlayer alone is not enough to
    // publish.
    void ApplyGUID(std::string_view guid) override { PlayerIdentityLatch::ApplyGUID(guid); }
    // Held in a set until the latch executes, so the same campaign applied twice before then is
    // recorded once.
    void ApplyCampaign(std::string_view campaign) override { PlayerIdentityLatch::ApplyCampaign(campaign); }
    // A new token replaces the one held, so the latest one applied before the latch executes is
    // the one that the record receives, provided a record is loaded at that moment.
    void ApplyDeviceToken(std::string_view token) override { PlayerIdentityLatch::ApplyDeviceToken(token); }

    // This and the next question are static calls that do not look up a manager here;
    // HasNotificationManager is the one that tells whether an instance exists.
    bool HasAuthorizedNotifications() override { return NotificationManager::HasAuthorizedNotifications(); }
    bool IsPushNotificationsEnabled() override { return NotificationManager::IsPushNotificationsEnabled(); }
    // The cast reduces the reference to a yes or no, so the record learns that a manager exists
    // without getting hold of it.
    bool HasNotificationManager() override { return static_cast<bool>(NotificationManager::Inst()); }
    void CancelNotification(KelmLocalNotificationID id) override {
        // The Ref keeps hold of the manager for the length of the call. With no manager there is
        // nothing to cancel, and the request ends here.
        if (const Ref<NotificationManager> notifications = NotificationManager::Inst()) {
            notifications->CancelNotification(id);
        }
    }
    void ScheduleNotification(KelmLocalNotificationID id, DateTime utcFireTime, const std::string& text,
                              const std::string& title) override {
        if (const Ref<NotificationManager> notifications = NotificationManager::Inst()) {
            // The last argument is called title here and action in ServicesPlatformAnswer, yet
            // both reach the same parameter of the manager. A missing manager drops the request
            // without a word, so a caller that needs to know asks HasNotificationManager first.
            notifications->ScheduleNotification(id, utcFireTime, text, title);
        }
    }
    // Takes no time or text: unlike ScheduleNotification above, this and the next two requests
    // leave those to NotificationUtil.
    void SchedulePlayWithMeLocalNotification() override { NotificationUtil::SchedulePlayWithMeLocalNotification(); }
    void TryScheduleHealthPacksRecoveredNotification() override {
        NotificationUtil::TryScheduleHealthPacksRecoveredNotification();
    }
    void TryScheduleTeamRecoveredNotification() override { NotificationUtil::TryScheduleTeamRecoveredNotification(); }

    void UnlockAchievement(std::string_view id) override { AchievementManager::UnlockAchievement(id); }
};

// The bool is there for its initialiser, which registers the answer as a side effect. The answer
// is a static inside the lambda, so it is constructed before SetAnswer receives its address and
// stays alive after the lambda returns.
const bool kAnswersThePlayerRecord = [] {
    static ServicesPlayerReports answer;
    PlayerReports::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
