#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/notification_centre.h"

namespace tsr {

// A notification centre that keeps what is scheduled in `local_services/notifications.json` and shows nothing. Its
// fields let a test steer it. As a phone's does, it keeps the player's answer to the permission request, and holds no
// notification until the player has allowed them: a refusal drops those scheduled.
class LocalNotificationCentre final : public INotificationCentre {
public:
    static LocalNotificationCentre& Get();

    bool grantsPermission = true;
    // Frames before the player answers.
    int answerFrames = 1;
    bool refusesSend = false;
    std::optional<DeviceNotification> respondedNotification;

    int initializeCalls = 0;
    int permissionRequests = 0;
    int settingsOpened = 0;

    void Initialize(int presentation, const std::string& channelId, const std::string& channelName,
                    const std::string& channelDescription) override;
    void Send(const DeviceNotification& notification) override;
    void Cancel(int identifier) override;
    Task<bool> RequestPermission() override;
    void OpenSettings() override;
    Task<std::optional<DeviceNotification>> LastRespondedNotification() override;

    // The player's last answer, as the device keeps it.
    bool IsPermitted() const;
    void SetPermitted(bool permitted);

    // What is scheduled, by id, in the order scheduled.
    std::vector<DeviceNotification> Scheduled() const;
    std::optional<DeviceNotification> Find(int identifier) const;
    // Empties the stored list.
    void Clear();
};

}  // namespace tsr
