/*
 * Holds what all push systems share: the listeners for identifiers and messages, and the latest
 * installation and token id of each system. A concrete manager stores its ids through the setters,
 * which also update the shared maps behind the summaries, and reports news through the CallOn
 * methods, which pass it to the listeners along with the system it came from. Storing an id does
 * not announce it; the manager makes that call itself.
 */
#include "platform/push/base_notification_manager.h"

#include "engine/base/ordered_map.h"
#include "engine/files/preferences.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"

namespace tsr {

TSR_ENUM(NotificationSystemType, Unknown, Firebase, Engine, Count);
TSR_ENUM(NotificationIdentifierType, FirebaseToken, FirebaseInstallationId, Count);

namespace {

using IdsBySystem = OrderedMap<NotificationSystemType, std::string>;

// Keyed by system and not by instance: the ids stay in the summaries after their manager is
// destroyed, until a manager of the same system sets new ones.
IdsBySystem allInstallationIds;
IdsBySystem allTokenIds;
Event<const std::string&, NotificationSystemType, NotificationIdentifierType> onNotificationIdentifierReceived;
Event<const OssaBaseNotificationMessage&, NotificationSystemType> onNotificationMessageReceived;

// With Engine alone and the id "abc" the result is "abc"; once Firebase has "def" as well, the
// lines are "Engine: abc" and "Firebase: def". No ids give an empty text.
std::string Summary(const IdsBySystem& ids) {
    std::vector<std::string> lines;
    for (const auto& [system, id] : ids) {
        lines.push_back(ids.size() == 1 ? id : fmt::format("{}: {}", EnumName(system), id));
    }
    return Join(lines, "\n");
}

}  // namespace

void OssaBaseNotificationManager::AddOnNotificationIdentifierReceived(const IdentifierHandler& handler) {
    // Taking the handler out first keeps a repeated registration from having it called twice for
    // one identifier.
    onNotificationIdentifierReceived -= handler;
    onNotificationIdentifierReceived += handler;
}

void OssaBaseNotificationManager::RemoveOnNotificationIdentifierReceived(const IdentifierHandler& handler) {
    onNotificationIdentifierReceived -= handler;
}

void OssaBaseNotificationManager::AddOnNotificationMessageReceived(const MessageHandler& handler) {
    onNotificationMessageReceived -= handler;
    onNotificationMessageReceived += handler;
}

void OssaBaseNotificationManager::RemoveOnNotificationMessageReceived(const MessageHandler& handler) {
    onNotificationMessageReceived -= handler;
}

void OssaBaseNotificationManager::CallOnNotificationIdentifierReceived(const std::string& identifier,
                                                                       NotificationSystemType system,
                                                                       NotificationIdentifierType type) {
    onNotificationIdentifierReceived(identifier, system, type);
}

void OssaBaseNotificationManager::CallOnNotificationMessageReceived(const OssaBaseNotificationMessage* message,
                                                                    NotificationSystemType system) {
    // Listeners get a reference, so a null message has to stop here.
    if (message) {
        onNotificationMessageReceived(*message, system);
    } else {
        Log::Warning("Attempting to send null notification message on platform '{}'", EnumName(system));
    }
}

std::string OssaBaseNotificationManager::GetAllInstallationIds() {
    return Summary(allInstallationIds);
}

std::string OssaBaseNotificationManager::GetAllTokenIds() {
    return Summary(allTokenIds);
}

Future<> OssaBaseNotificationManager::Init() {
    // The base has nothing to start: the future is complete before it is returned, and
    // IsInitialized stays false. A system with real work overrides this and moves the status
    // itself.
    status = InitializationStatus::Uninitialized;
    const Promise<> done;
    done.SetResult();
    return done.GetFuture();
}

void OssaBaseNotificationManager::SetInstallationId(const std::string& id) {
    // Sets the shared entry of this system and the manager's own id together, so that the summary
    // and InstallationId agree.
    installationId = allInstallationIds.Set(NotificationSystem(), id);
}

void OssaBaseNotificationManager::SetTokenId(const std::string& id) {
    tokenId = allTokenIds.Set(NotificationSystem(), id);
}

bool OssaBaseNotificationManager::ReadSwitch(std::string_view key) {
    // Only a stored 1 means on, which is what WriteSwitch stores for true; any other number reads
    // as off.
    return Preferences::GetInt(key) == 1;
}

void OssaBaseNotificationManager::WriteSwitch(std::string_view key, bool on) {
    Preferences::SetInt(key, on);
    Preferences::Save();
}

}  // namespace tsr
