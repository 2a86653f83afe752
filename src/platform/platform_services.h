#pragma once

#include <string>

#include "engine/time/date_time.h"

namespace tsr {

enum class KelmLocalNotificationID;

// What the platform manager hands on to the notifications, the tracking and analytics. The platform owns this, so that
// it includes none of the services above it; the services implement it, and set themselves up as the answer as the
// program starts. A call with nobody to answer it is a fault, and throws. Each call to a manager that is not in the
// scenes does nothing.
class PlatformServices {
public:
    static PlatformServices& Get();
    static void SetAnswer(PlatformServices* answer);

    virtual void EnableNotifications(bool forcePrompt) = 0;
    virtual void CancelNotification(KelmLocalNotificationID id) = 0;
    virtual void ScheduleNotification(KelmLocalNotificationID id, DateTime utcFireTime, const std::string& body,
                                      const std::string& action) = 0;
    virtual void RequestTrackingAuthorization() = 0;
    // Analytics: the first run after the game was installed.
    virtual void OnNewUser() = 0;

protected:
    ~PlatformServices() = default;
};

}  // namespace tsr
