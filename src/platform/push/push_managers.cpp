/*
 * Runs push notifications over the online services, next to a Firebase manager that only logs.
 * Enabling stores the switch and starts a routine that waits for the services and for consent,
 * subscribes to messages, then fetches the token and announces it. Bringing the services up is the
 * separate work of Init, or of another component when externallyInitializesEngineServices is set;
 * without either, the enabling routine keeps waiting. Messages then go from the services' event
 * through OnNotificationReceived to the shared listeners.
 */
#include "platform/push/push_managers.h"

#include "platform/push/online_services.h"
#include "platform/push/push_messages.h"

namespace tsr {
namespace {

constexpr float kPollSeconds = 0.5f;
// At half a second each, 200 polls wait about 100 seconds.
constexpr int kConsentPolls = 200;
constexpr int kFirstRetrySeconds = 10;

OssaEnginePushNotificationManager* engineManager = nullptr;

// Has no time limit: it ends only once the services report Initialized.
Routine WaitForServices() {
    while (!OssaEnginePushNotificationManager::IsPushNotificationServicesInitialized()) {
        co_await WaitRealSeconds(kPollSeconds);
    }
}

Routine WaitForConsent() {
    int retries = kConsentPolls;
    // Only Granted ends the wait early; Denied is polled on just like Unspecified.
    for (; retries > 0 && IOnlineServices::Get().consent.analyticsIntent != ConsentStatus::Granted; --retries) {
        co_await WaitRealSeconds(kPollSeconds);
    }
    if (retries == 0) {
        // A player who has not answered the consent question yet is no fault: the notifications wait for it.
        Log::Warning("Consent for the push notification setting was not obtained; retries left: {}", retries);
    }
}

}  // namespace

OssaFirebaseManager& OssaFirebaseManager::Inst() {
    // The object is never deleted, so no destructor runs at exit and late calls still find it.
    static OssaFirebaseManager& manager = *new OssaFirebaseManager;
    return manager;
}

Routine OssaFirebaseManager::InitFirebaseMessaging() {
    Log::Info("ENABLE_FIREBASE AND ENABLE_FIREBASE_NOTIFICATIONS has not been defined! Ignoring running this function");
    // Makes this function a coroutine; without a co_await or co_return it would have to return a
    // Routine by itself.
    co_await WaitSeconds(0);
}

void OssaFirebaseManager::CleanUp() {
    Log::Info("OssaFirebaseManager::CleanUp - ENABLE_FIREBASE has not been defined. Ignoring running this function!");
}

OssaEnginePushNotificationManager& OssaEnginePushNotificationManager::Inst() {
    if (!engineManager) {
        engineManager = new OssaEnginePushNotificationManager;
    }
    return *engineManager;
}

bool OssaEnginePushNotificationManager::IsPushNotificationServicesInitialized() {
    return IOnlineServices::Get().State() == ServicesState::Initialized;
}

void OssaEnginePushNotificationManager::EnablePushNotifications(bool enabled) {
    // Stored before the routine starts, so the choice is kept however the registration ends.
    SetInternalEnableEnginePushNotificationsOnInit(enabled);
    if (enabled) {
        Routines::Run(InitEnginePushNotifications());
    }
}

void OssaEnginePushNotificationManager::CleanUp() {
    // The callback must go first, as the services' event would otherwise keep a pointer to a
    // destroyed manager. The delete may end this very object, so nothing may touch a member after
    // it.
    RemoveEngineNotificationsCallbacks();
    delete std::exchange(engineManager, nullptr);
}

void OssaEnginePushNotificationManager::InitEngineNotificationsCallbacks() {
    // The constructor calls this when the services may not be up yet, and then nothing happens;
    // InitEnginePushNotifications calls it again after its wait. Removing first keeps one message
    // from arriving twice.
    if (IsPushNotificationServicesInitialized()) {
        RemoveEngineNotificationsCallbacks();
        IOnlineServices::Get().onRemoteNotificationReceived +=
            {this, &OssaEnginePushNotificationManager::OnNotificationReceived};
    }
}

void OssaEnginePushNotificationManager::RemoveEngineNotificationsCallbacks() {
    IOnlineServices::Get().onRemoteNotificationReceived.RemoveTarget(this);
}

Routine OssaEnginePushNotificationManager::InitializeEngineNotifications() {
    if (IsInitialized()) {
        co_return;
    }
    status = InitializationStatus::Initiailzing;
    if (externallyInitializesEngineServices) {
        co_await WaitForServices();
    } else {
        // Initialize is not called until the game has set the user's id, however long that takes.
        while (IOnlineServices::Get().externalUserId.empty()) {
            co_await WaitRealSeconds(kPollSeconds);
        }
        for (int retries = 0; !IsPushNotificationServicesInitialized(); ++retries) {
            co_await IOnlineServices::Get().Initialize();
            if (!IsPushNotificationServicesInitialized()) {
                // The pause grows by a second with each failure: 10, 11, 12 and so on, with no
                // last attempt.
                co_await WaitRealSeconds(static_cast<float>(kFirstRetrySeconds + retries));
            }
        }
    }
    status = InitializationStatus::Initialized;
}

Routine OssaEnginePushNotificationManager::InitEnginePushNotifications() {
    co_await WaitForServices();
    co_await WaitForConsent();
    // Subscribed before the token is asked for, so messages are passed on even when the
    // registration fails below.
    InitEngineNotificationsCallbacks();

    std::string token;
    try {
        token = co_await IOnlineServices::Get().RegisterForPushNotifications();
    } catch (const std::exception&) {
        // The game does without push notifications until they are next enabled.
        co_return;
    }
    if (token.empty()) {
        Log::Error("No push notification token was provided.");
        co_return;
    }
    // Stored before it is announced, so a listener that reads TokenId finds the new token. The
    // identifier types have no token kind but the Firebase one, so it serves here too.
    SetTokenId(token);
    CallOnNotificationIdentifierReceived(token, NotificationSystem(), NotificationIdentifierType::FirebaseToken);
}

void OssaEnginePushNotificationManager::OnNotificationReceived(const Json& payload) {
    // The message lives only for this call; a handler that needs it later must copy it.
    const OssaEngineMessage message(payload);
    CallOnNotificationMessageReceived(&message, NotificationSystem());
}

}  // namespace tsr
