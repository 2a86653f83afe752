/*
 * Hands the platform manager's requests to the notification and tracking managers, and its
 * new-user report to analytics. Either manager may be absent; the request is then dropped silently
 * and not kept for later. The object is registered with PlatformServices during static
 * initialisation.
 */
#include "platform/platform_services.h"
#include "services/analytics/analytics_events.h"
#include "services/notification_manager.h"
#include "services/tracking_manager.h"

namespace tsr {
namespace {

// The services answer what the platform manager hands on, each with the operation of its own that the manager called
// before it owned the interface.
class ServicesPlatformAnswer final : public PlatformServices {
public:
    void EnableNotifications(bool forcePrompt) override {
        // Looked up on each call instead of being kept, so a manager created after registration is
        // still found.
        if (const auto notifications = NotificationManager::Inst()) {
            notifications->EnableNotifications(forcePrompt);
        }
    }
    void CancelNotification(KelmLocalNotificationID id) override {
        if (const auto notifications = NotificationManager::Inst()) {
            notifications->CancelNotification(id);
        }
    }
    void ScheduleNotification(KelmLocalNotificationID id, DateTime utcFireTime, const std::string& body,
                              const std::string& action) override {
        if (const auto notifications = NotificationManager::Inst()) {
            // The fire time is passed on without conversion, so the caller must already have it in
            // UTC.
            notifications->ScheduleNotification(id, utcFireTime, body, action);
        }
    }
    void RequestTrackingAuthorization() override {
        if (const auto tracking = TrackingManager::Inst()) {
            tracking->RequestTrackingAuthorization();
        }
    }
    void OnNewUser() override { AnalyticsEvents::OnNewUser(); }
};

const bool kAnswersThePlatform = [] {
    static ServicesPlatformAnswer answer;
    PlatformServices::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
