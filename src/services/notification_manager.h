#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/singleton_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/routines/future.h"
#include "engine/time/date_time.h"
#include "services/notification_centre.h"

namespace tsr {

enum class KelmLocalNotificationID;
enum class NotificationSystemType;
enum class NotificationIdentifierType;

// Schedules the device's local notifications, asks the player for permission to show them, and registers the push
// token with the server. Calls made before it is ready are carried out later, in the order they were made.
class NotificationManager : public SingletonBehaviour<NotificationManager> {
public:
    using AuthorizedCallback = Delegate<void(bool)>;

    static constexpr std::string_view DEFAULT_CHANNEL_ID = "TSR_default";
    static constexpr std::string_view HAS_AUTHORIZED_NOTIFICATIONS_KEY = "HasAuthorizedNotificationsValue";
    // Alert, badge and sound.
    static constexpr int kPresentation = 7;
    // An answer sooner than this after the request came without a prompt.
    static constexpr float kPromptlessAnswerSeconds = 1.0f;

    static bool HasAuthorizedNotifications();
    static void SetHasAuthorizedNotifications(bool authorized);
    static bool IsPushNotificationsEnabled();
    static bool SupportsPushNotifications() { return true; }
    // The title of the notification through which the player opened the game.
    static inline std::string notificationMessage;

    bool IsInitialized() const { return isInitialized; }

    void ScheduleNotification(KelmLocalNotificationID notificationId, DateTime utcFireTime,
                              const std::string& notificationText, const std::string& notificationTitle);
    // False when the device refused it, or when the call had to wait.
    bool ScheduleNotificationDirect(int notificationId, const std::string& notificationTitle,
                                    const std::string& notificationText, DateTime fireTime,
                                    const std::string& channelId, const std::string& smallIcon,
                                    const std::string& largeIcon, bool usingInternalFunction);
    void CancelNotification(KelmLocalNotificationID notificationId);
    void EnableNotifications(bool forcePrompt);
    RoutineHandle RequestAuthorization(bool forcePrompt, AuthorizedCallback callback = {});
    void OpenNotificationSettings();
    void OpenNotificationSettingsImmediate();
    Future<> InitPushNotifications();
    void CleanUpPushNotifications();
    Routine QueryLastRespondedNotification();
    void OnNotificationReceived(const DeviceNotification&) {}
    static void Log(std::string_view text);

    // Calls waiting for the manager to be ready.
    int PostponedCount() const { return static_cast<int>(postponed.size()); }
    int NotInitializedFailures() const { return numNotInitializedFailures; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;

    Routine StartUp();
    Routine PushSetUp();
    Routine PermissionRoutine(bool forcePrompt, AuthorizedCallback callback);
    void OnRequestAuthorizationComplete(bool granted);
    void OnPushNotificationIdentifierReceived(const std::string& id, NotificationSystemType system,
                                              NotificationIdentifierType type);
    // Holds the call back until the manager is ready; postponed calls keep their order.
    void OnNotInitializedRetry(std::function<void()> action);
    Routine ReplayPostponed();
    // Runs the caller's callback, then the manager's own, once each.
    void CallBack(const AuthorizedCallback& callback, bool granted);

    bool isInitialized = false;
    std::optional<DeviceNotification> lastRespondedNotification;
    Future<> pushNotificationInitAwaitable;
    AuthorizedCallback lastOnAuthorizedCallback;
    bool hasOpenedNotificationSettings = false;
    int numNotInitializedFailures = 0;
    RoutineHandle RequestAuthorizationHandle;
    std::vector<std::function<void()>> postponed;
    RoutineHandle replayHandle;
};

}  // namespace tsr
