/*
 * Defines the new user event and the local notification controls as bodies holding just the
 * TSR_UNBUILT marker.
 */
#include "save/player_data.h"
#include "services/analytics/analytics_events.h"
#include "services/notification_manager.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void AnalyticsEvents::OnNewUser() {
    TSR_UNBUILT();
}

void NotificationManager::EnableNotifications(bool) {
    TSR_UNBUILT();
}

// Returns no handle, so the id is what a caller has to name the notification in
// CancelNotification.
void NotificationManager::ScheduleNotification(KelmLocalNotificationID, DateTime, const std::string&,
                                               const std::string&) {
    TSR_UNBUILT();
}

void NotificationManager::CancelNotification(KelmLocalNotificationID) {
    TSR_UNBUILT();
}

}  // namespace tsr
