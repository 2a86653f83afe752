#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/routines/future.h"

namespace tsr {

struct OssaBaseNotificationMessage;

enum class NotificationSystemType { Unknown, Firebase, Engine, Count };
enum class NotificationIdentifierType { FirebaseToken, FirebaseInstallationId, Count };
enum class InitializationStatus { Uninitialized, Initiailzing, Initialized, Count };

// One system of remote push notifications. The listeners and the summaries are shared by all systems.
class OssaBaseNotificationManager : public Trackable {
public:
    using IdentifierHandler = Delegate<void(const std::string&, NotificationSystemType, NotificationIdentifierType)>;
    using MessageHandler = Delegate<void(const OssaBaseNotificationMessage&, NotificationSystemType)>;

    // Set by another component that brings the online services up itself.
    static inline bool externallyInitializesEngineServices = false;

    // A handler is registered at most once.
    static void AddOnNotificationIdentifierReceived(const IdentifierHandler& handler);
    static void RemoveOnNotificationIdentifierReceived(const IdentifierHandler& handler);
    static void AddOnNotificationMessageReceived(const MessageHandler& handler);
    static void RemoveOnNotificationMessageReceived(const MessageHandler& handler);
    static void CallOnNotificationIdentifierReceived(const std::string& identifier, NotificationSystemType system,
                                                     NotificationIdentifierType type);
    static void CallOnNotificationMessageReceived(const OssaBaseNotificationMessage* message,
                                                  NotificationSystemType system);

    // A single id as it is; several as lines of "System: id".
    static std::string GetAllInstallationIds();
    static std::string GetAllTokenIds();

    virtual ~OssaBaseNotificationManager() = default;

    virtual NotificationSystemType NotificationSystem() const = 0;
    // Starts at once; await it to know when the system is up.
    virtual Future<> Init();
    virtual void EnablePushNotifications(bool /*enabled*/) {}
    virtual void CleanUp() = 0;

    InitializationStatus Status() const { return status; }
    bool IsInitialized() const { return status == InitializationStatus::Initialized; }
    const std::string& InstallationId() const { return installationId; }
    void SetInstallationId(const std::string& id);
    const std::string& TokenId() const { return tokenId; }
    void SetTokenId(const std::string& id);

protected:
    // A switch among the device's preferences, stored at once.
    static bool ReadSwitch(std::string_view key);
    static void WriteSwitch(std::string_view key, bool on);

    InitializationStatus status = InitializationStatus::Uninitialized;

private:
    std::string installationId;
    std::string tokenId;
};

}  // namespace tsr
