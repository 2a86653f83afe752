#pragma once

// Schedules the local notifications that call the player back.
namespace tsr::NotificationUtil {

void ScheduleFtueRetentionNotification(bool gameIsFocused);
void SchedulePlayWithMeLocalNotification();
void TryScheduleHealthPacksRecoveredNotification();
void TryScheduleTeamRecoveredNotification();

}  // namespace tsr::NotificationUtil
