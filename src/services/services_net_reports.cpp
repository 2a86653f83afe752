/*
 * Passes what the game client reports to analytics, attribution, achievements and notifications.
 * The attribution manager is the one service fetched as an instance here, so the two methods that
 * use it check for it first; the others forward their arguments directly. The object is registered
 * with NetReports during static initialisation.
 */
#include "net/net_reports.h"
#include "services/achievement_manager.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_events.h"
#include "services/attribution_manager.h"
#include "services/notification_util.h"

namespace tsr {
namespace {

// The services answer what the game client reports, each as the game client did before it owned the interface.
class ServicesNetReports final : public NetReports {
public:
    void OnGameEnded() override { AnalyticsEvents::OnGameEnded(); }
    void AttributionSessionEnd() override {
        // Without an attribution manager the end of the session is dropped, and the caller is not
        // told.
        if (const Ref<AttributionManager> attribution = AttributionManager::Inst()) {
            attribution->AttributionSessionEnd();
        }
    }
    std::string AdvertisementID() override {
        const Ref<AttributionManager> attribution = AttributionManager::Inst();
        // Returned by value, so the text stays valid after the reference to the manager is
        // released. No manager gives an empty string.
        return attribution ? attribution->AdvertisementID : std::string();
    }
    void UpdateUserPlatform(int id) override { Analytics::UpdateUserPlatform(id); }
    void UnlockAchievement(std::string_view id) override { AchievementManager::UnlockAchievement(id); }
    void OnAllianceJoined(int totalMembers) override { AnalyticsEvents::OnAllianceJoined(totalMembers); }
    void OnAllianceLeft(int totalMembers) override { AnalyticsEvents::OnAllianceLeft(totalMembers); }
    void OnDeepLinkRewardClaimed(std::string_view campaign, std::string_view result) override {
        AnalyticsEvents::OnDeepLinkRewardClaimed(campaign, result);
    }
    void OnEventStart(const Leaderboard& leaderboard, int league) override {
        AnalyticsEvents::OnEventStart(leaderboard, league);
    }
    void OnAvAOptIn() override { AnalyticsEvents::OnAvAOptIn(); }
    void OnAvAOptOut() override { AnalyticsEvents::OnAvAOptOut(); }
    void TryScheduleAvANotifications() override { NotificationUtil::TryScheduleAvANotifications(); }
};

const bool kAnswersTheGameClient = [] {
    // Static, so the pointer given to SetAnswer outlives the lambda.
    static ServicesNetReports answer;
    NetReports::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
