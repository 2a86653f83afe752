/*
 * Gives the notification, deep link, tracking, achievement, analytics, attribution, support desk
 * and connectivity classes bodies that log their own signature once and change no state. Calls may
 * therefore come in any order, and nothing passed in is read or kept. The functions that return a
 * bool answer false, so a caller takes the path for a link that was not opened or a permission
 * that was not given.
 */
#include "services/achievement_manager.h"
#include "services/deep_links/deep_link_manager.h"
#include "services/notification_util.h"
#include "services/player_identity_latch.h"
#include "services/tracking_manager.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void NotificationUtil::ScheduleFtueRetentionNotification(bool) {
    TSR_UNBUILT();
}

void NotificationUtil::SchedulePlayWithMeLocalNotification() {
    TSR_UNBUILT();
}

void DeepLinkManager::ActionPendingDeepLink() {
    TSR_UNBUILT();
}

// False tells the caller that no page was opened; the address is not looked at.
bool TrackingManager::OpenThirdPartyURL(std::string_view) {
    TSR_UNBUILT();
    return {};
}

void DeepLinkManager::ClearPendingDeepLinkParams() {
    TSR_UNBUILT();
}

void AchievementManager::UnlockAchievement(std::string_view) {
    TSR_UNBUILT();
}

void NotificationUtil::TryScheduleHealthPacksRecoveredNotification() {
    TSR_UNBUILT();
}

void NotificationUtil::TryScheduleTeamRecoveredNotification() {
    TSR_UNBUILT();
}

void PlayerIdentityLatch::ApplyGUID(std::string_view) {
    TSR_UNBUILT();
}

// The player comes by mutable reference but is left as it was, so a caller finds the same data
// after the call.
void PlayerIdentityLatch::ApplyPlayer(PlayerData&) {
    TSR_UNBUILT();
}

}  // namespace tsr

#include "services/analytics/analytics_manager.h"
#include "services/analytics/analytics_services_manager.h"
#include "services/attribution_manager.h"
#include "services/connectivity_check.h"
#include "services/notification_manager.h"
#include "services/support_desk_manager.h"

namespace tsr {

void AnalyticsManager::OnCreate() {
    TSR_UNBUILT();
}
void AnalyticsManager::OnStart() {
    TSR_UNBUILT();
}
void AnalyticsManager::OnDestroy() {
    TSR_UNBUILT();
}
// The log line hangs on a static local, so losing and regaining focus ten times still writes one
// line, not ten.
void AnalyticsManager::OnFocus(bool) {
    TSR_UNBUILT();
}
void AnalyticsServicesManager::OnCreate() {
    TSR_UNBUILT();
}
void AnalyticsServicesManager::OnStart() {
    TSR_UNBUILT();
}
void AttributionManager::OnCreate() {
    TSR_UNBUILT();
}
void AttributionManager::OnStart() {
    TSR_UNBUILT();
}
void DeepLinkManager::OnCreate() {
    TSR_UNBUILT();
}
void DeepLinkManager::OnStart() {
    TSR_UNBUILT();
}
void NotificationManager::OnCreate() {
    TSR_UNBUILT();
}
void NotificationManager::OnStart() {
    TSR_UNBUILT();
}
void NotificationManager::OnDestroy() {
    TSR_UNBUILT();
}
void NotificationManager::OnFocus(bool) {
    TSR_UNBUILT();
}
void SupportDeskManager::OnCreate() {
    TSR_UNBUILT();
}
void CheckNetworkConnectivity::OnEnable() {
    TSR_UNBUILT();
}
void CheckNetworkConnectivity::OnDisable() {
    TSR_UNBUILT();
}
void PlayerIdentityLatch::Reset() {
    TSR_UNBUILT();
}
// Nothing that the Apply methods were given is held, so running this after them, before them or
// after Reset comes to the same.
void PlayerIdentityLatch::Execute() {
    TSR_UNBUILT();
}

void PlayerIdentityLatch::ApplyDeviceToken(std::string_view) {
    TSR_UNBUILT();
}

void PlayerIdentityLatch::ApplyCampaign(std::string_view) {
    TSR_UNBUILT();
}

// Answers false whatever the device's setting is; callers cannot tell a refusal from a question
// never asked.
bool NotificationManager::HasAuthorizedNotifications() {
    TSR_UNBUILT();
    return {};
}

bool NotificationManager::IsPushNotificationsEnabled() {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr

namespace tsr {

void NotificationUtil::TryScheduleAvANotifications() {
    TSR_UNBUILT();
}

}  // namespace tsr
