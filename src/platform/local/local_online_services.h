#pragma once

#include "platform/push/online_services.h"

namespace tsr {

// Online services that come up whenever the device is online. Raise `onRemoteNotificationReceived` to deliver a push.
class LocalOnlineServices final : public IOnlineServices {
public:
    static LocalOnlineServices& Get();

    bool givesPushToken = true;
    int initializeCalls = 0;

    ServicesState State() const override { return state; }
    Routine Initialize() override;
    Task<std::string> RegisterForPushNotifications() override;

private:
    ServicesState state = ServicesState::Uninitialized;
};

}  // namespace tsr
