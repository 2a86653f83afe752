/*
 * Waits until the external user id is filled in, then brings up the online services and tells the
 * listeners. OnStart launches the polling routine, and the two flags it leaves behind are what
 * IsInitialized and IsStarting answer from.
 */
#include "services/analytics/analytics_services_manager.h"

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "platform/push/base_notification_manager.h"
#include "platform/push/online_services.h"

namespace tsr {

TSR_TYPE(AnalyticsServicesManager, Component) {}

void AnalyticsServicesManager::OnCreate() {
    _inst = this;
    OssaBaseNotificationManager::externallyInitializesEngineServices = true;
}

void AnalyticsServicesManager::OnStart() {
    StartRoutine(StartUp());
}

bool AnalyticsServicesManager::IsStarting() const {
    return !initialized && !failed && !IOnlineServices::Get().externalUserId.empty();
}

Routine AnalyticsServicesManager::StartUp() {
    IOnlineServices& services = IOnlineServices::Get();
    while (services.externalUserId.empty()) {
        co_await WaitRealSeconds(kUserIdPollSeconds);
    }
    co_await services.Initialize();
    if (services.State() != ServicesState::Initialized) {
        Log::Error("An error ocurred ; {0}", "the analytics services could not be started");
        failed = true;
        co_return;
    }
    // Set before the event is raised, so a listener that asks IsInitialized from its callback
    // already gets true.
    initialized = true;
    OnInitialized();
}

}  // namespace tsr
