#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/json/json.h"
#include "engine/routines/task.h"

namespace tsr {

enum class ServicesState { Uninitialized, Initializing, Initialized };
enum class ConsentStatus { Unspecified, Granted, Denied };

// What the player has agreed to.
struct ConsentState {
    ConsentStatus adsIntent = ConsentStatus::Unspecified;
    ConsentStatus analyticsIntent = ConsentStatus::Unspecified;
};

// The device's online services, of which push notifications are one.
class IOnlineServices {
public:
    // Before the service's own keys in a payload.
    static constexpr std::string_view kPayloadKeyPrefix = "services.";

    static IOnlineServices& Get();

    // The game sets these two.
    std::string externalUserId;
    ConsentState consent;
    // With the payload, an object.
    Event<const Json&> onRemoteNotificationReceived;

    virtual ServicesState State() const = 0;
    // The state tells whether it worked.
    virtual Routine Initialize() = 0;
    // This device's push token; empty when the service gives none.
    virtual Task<std::string> RegisterForPushNotifications() = 0;

protected:
    ~IOnlineServices() = default;
};

}  // namespace tsr
