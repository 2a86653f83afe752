/*
 * Registers an object that passes the app's reports and questions to notifications, analytics,
 * tracking and deep links. Registration happens during static initialisation, and the app then
 * reaches these services through AppReports. Plain reports are forwarded as they come, while the
 * support desk and deep link methods also tell the caller whether there was something to act on.
 */
#include "app/app_reports.h"
#include "engine/base/ref.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_events.h"
#include "services/deep_links/deep_link_manager.h"
#include "services/notification_util.h"
#include "services/tracking_manager.h"

namespace tsr {
namespace {

// The services answer what the app reports and asks, each with the operation of its own that the app called before it
// owned the interface.
class ServicesAppReports final : public AppReports {
public:
    void SchedulePlayWithMeLocalNotification() override { NotificationUtil::SchedulePlayWithMeLocalNotification(); }
    void StartAnalytics() override { Analytics::Start(); }
    void OnFirstExperience() override { AnalyticsEvents::OnFirstExperience(); }
    void ScheduleFtueRetentionNotification(bool gameIsFocused) override {
        NotificationUtil::ScheduleFtueRetentionNotification(gameIsFocused);
    }

    bool OpenSupportDeskURL(std::string_view url) override {
        if (!url.starts_with(TrackingManager::kSupportDeskScheme)) {
            return false;
        }
        // The result tells that the scheme matched, not that anything opened: without a tracking
        // manager the URL is still claimed.
        if (TrackingManager* tracking = TrackingManager::Inst()) {
            tracking->OpenThirdPartyURL(url);
        }
        return true;
    }

    const DeepLinkParams* PendingDeepLinkParams() override {
        const Ref<DeepLinkManager> links = DeepLinkManager::Inst();
        // Null stands both for a missing manager and for nothing pending.
        return links && links->HasPendingDeepLinksParams() ? &links->PendingDeepLinkParams() : nullptr;
    }
    void ClearPendingDeepLinkParams() override { DeepLinkManager::Inst()->ClearPendingDeepLinkParams(); }
    bool ActionPendingDeepLink() override {
        DeepLinkManager* links = DeepLinkManager::Inst();
        if (!links) {
            return false;
        }
        // True means the link was handed over; its outcome is not reported.
        links->ActionPendingDeepLink();
        return true;
    }
};

const bool kServicesAnswerTheApp = [] {
    static ServicesAppReports answer;
    AppReports::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
