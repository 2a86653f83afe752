#pragma once

#include <string>

#include "core/components/singleton_behaviour.h"
#include "engine/time/date_time.h"

namespace tsr {

enum class KelmLocalNotificationID;

// Schedules the device's local notifications, and asks the player for permission to show them.
class NotificationManager : public SingletonBehaviour<NotificationManager> {
public:
    void EnableNotifications(bool forcePrompt);
    void ScheduleNotification(KelmLocalNotificationID notificationId, DateTime utcFireTime,
                              const std::string& notificationText, const std::string& notificationTitle);
    void CancelNotification(KelmLocalNotificationID notificationId);
};

}  // namespace tsr
