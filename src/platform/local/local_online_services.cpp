#include "platform/local/local_online_services.h"

#include "engine/device/device.h"
#include "engine/routines/wait.h"

namespace tsr {

IOnlineServices& IOnlineServices::Get() {
    return LocalOnlineServices::Get();
}

LocalOnlineServices& LocalOnlineServices::Get() {
    static LocalOnlineServices& services = *new LocalOnlineServices;  // Outlives the managers that listen to it.
    return services;
}

Routine LocalOnlineServices::Initialize() {
    ++initializeCalls;
    if (state != ServicesState::Initialized) {
        state = ServicesState::Initializing;
        co_await NextFrame();
        state = Device::Get().IsOnline() ? ServicesState::Initialized : ServicesState::Uninitialized;
    }
}

Task<std::string> LocalOnlineServices::RegisterForPushNotifications() {
    co_await NextFrame();
    if (!Device::Get().IsOnline()) {
        throw std::runtime_error("The push service cannot be reached.");
    }
    co_return givesPushToken ? "push-" + Device::Get().UniqueId() : "";
}

}  // namespace tsr
