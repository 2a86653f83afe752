#pragma once

#include "engine/reflect/fwd.h"
#include "platform/push/base_notification_manager.h"

namespace tsr {

// The manager of Firebase messages. This build has no messaging code for it, so it only keeps the switch.
class OssaFirebaseManager final : public OssaBaseNotificationManager {
public:
    static OssaFirebaseManager& Inst();
    static bool InternalEnableFirebaseMessagesOnInit() { return ReadSwitch(kSwitch); }
    static void SetInternalEnableFirebaseMessagesOnInit(bool on) { WriteSwitch(kSwitch, on); }

    NotificationSystemType NotificationSystem() const override { return NotificationSystemType::Firebase; }
    Routine InitFirebaseMessaging();
    void CleanUp() override;

private:
    static constexpr std::string_view kSwitch = "EnableFirebaseMessagesOnInit";
};

// Push notifications through the online services: brings them up, fetches the device's token and passes messages on.
class OssaEnginePushNotificationManager final : public OssaBaseNotificationManager {
public:
    static OssaEnginePushNotificationManager& Inst();
    static bool InternalEnableEnginePushNotificationsOnInit() { return ReadSwitch(kSwitch); }
    static void SetInternalEnableEnginePushNotificationsOnInit(bool on) { WriteSwitch(kSwitch, on); }
    static bool IsPushNotificationServicesInitialized();

    OssaEnginePushNotificationManager() { InitEngineNotificationsCallbacks(); }

    NotificationSystemType NotificationSystem() const override { return NotificationSystemType::Engine; }
    Future<> Init() override { return StartTask(InitializeEngineNotifications()); }
    // Each call with true registers anew.
    void EnablePushNotifications(bool enabled) override;
    // Destroys the shared instance: the next Inst is a new one.
    void CleanUp() override;

    void InitEngineNotificationsCallbacks();
    void RemoveEngineNotificationsCallbacks();

private:
    static constexpr std::string_view kSwitch = "EnableEnginePushNotificationsOnInit";

    Routine InitializeEngineNotifications();
    Routine InitEnginePushNotifications();
    void OnNotificationReceived(const Json& payload);
};

}  // namespace tsr
