#pragma once

#include <optional>
#include <string>

#include "engine/routines/task.h"
#include "engine/time/date_time.h"

namespace tsr {

// A local notification as the device shows it.
struct DeviceNotification {
    int identifier = 0;
    std::string title;
    std::string text;
    bool showInForeground = true;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;  // UTC.
    std::string channelId;
};

// The device's centre of local notifications.
class INotificationCentre {
public:
    static INotificationCentre& Get();

    virtual void Initialize(int presentation, const std::string& channelId, const std::string& channelName,
                            const std::string& channelDescription) = 0;
    // Throws when the device refuses it.
    virtual void Send(const DeviceNotification& notification) = 0;
    virtual void Cancel(int identifier) = 0;
    // The player's answer; true for allowed.
    virtual Task<bool> RequestPermission() = 0;
    virtual void OpenSettings() = 0;
    virtual Task<std::optional<DeviceNotification>> LastRespondedNotification() = 0;

protected:
    ~INotificationCentre() = default;
};

}  // namespace tsr
