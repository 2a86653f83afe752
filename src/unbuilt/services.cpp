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

void PlayerIdentityLatch::ApplyPlayer(PlayerData&) {
    TSR_UNBUILT();
}

}  // namespace tsr
