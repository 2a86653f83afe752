/*
 * Imitates a device's notification centre with a state file that holds the scheduled list and the
 * permission. Each change reads the list, alters it and writes the whole state back, so nothing is
 * cached between calls. Sending depends on the stored permission, and withdrawing that permission
 * empties the list. Nothing here fires a notification when its time comes or removes it
 * afterwards.
 */
#include "services/local/local_notification_centre.h"

#include <optional>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/routines/wait.h"
#include "platform/local/local_service.h"

namespace tsr {
namespace {

constexpr std::string_view kNotificationsStateFile = "notifications.json";

// FromJson() reads these same keys, so a change to one needs the same change in the other. The
// fire time is marked as UTC here and again when read, so that it means the same moment both ways.
Json ToJson(const DeviceNotification& notification) {
    return Json::Object({{"id", Json(notification.identifier)},
                         {"title", Json(notification.title)},
                         {"text", Json(notification.text)},
                         {"fireTime", Json(notification.fireTime.WithKind(DateTimeKind::Utc).ToIsoString())},
                         {"channel", Json(notification.channelId)},
                         {"smallIcon", Json(notification.smallIcon)},
                         {"largeIcon", Json(notification.largeIcon)}});
}

// Kept to the tick, as the device would fire it. A list stored in whole seconds reads as it was.
DateTime FireTimeFrom(const Json& json) {
    if (!json.IsText()) {
        return DateTime::FromUnixSeconds(json.AsInt64());
    }
    const std::optional<DateTime> time = DateTime::Parse(json.AsText());
    if (!time) {
        // StoredList() catches this and skips the entry, so one bad time does not lose the rest of
        // the list.
        throw std::invalid_argument("A stored notification has no fire time that can be read.");
    }
    return time->WithKind(DateTimeKind::Utc);
}

DeviceNotification FromJson(const Json& json) {
    return {.identifier = json["id"].AsInt(),
            .title = json["title"].AsText(),
            .text = json["text"].AsText(),
            .smallIcon = json["smallIcon"].AsText(),
            .largeIcon = json["largeIcon"].AsText(),
            .fireTime = FireTimeFrom(json["fireTime"]),
            .channelId = json["channel"].AsText()};
}

// The stored notifications that read as the centre writes them. Any other entry, which a damaged file may hold, is
// skipped with a warning, and leaves the file with the next change: otherwise each reminder would fail on it.
Json StoredList() {
    const Json state = LocalService::ReadState(kNotificationsStateFile);
    const Json* list = state.Find("scheduled");
    Json readable = Json::Array();
    // A missing file entry or one of the wrong type counts as an empty list.
    if (!list || !list->IsArray()) {
        return readable;
    }
    for (const Json& entry : list->Items()) {
        try {
            // Parsed only to see whether it throws; the entry itself is kept as stored.
            static_cast<void>(FromJson(entry));
            readable.Add(entry);
        } catch (const std::exception& error) {
            Log::Warning("A stored notification cannot be read, and is skipped: {} ({})", entry.Dump(), error.what());
        }
    }
    return readable;
}

// A permission that is missing or is not a boolean counts as refused, so nothing can be scheduled
// before one has been stored.
bool StoredPermission() {
    const Json state = LocalService::ReadState(kNotificationsStateFile);
    const Json* permitted = state.Find("permitted");
    return permitted && permitted->IsBool() && permitted->AsBool();
}

// Replaces the whole state, so both parts have to be given; a part left out would be lost.
void Store(Json list, bool permitted) {
    LocalService::WriteState(kNotificationsStateFile,
                             Json::Object({{"scheduled", std::move(list)}, {"permitted", Json(permitted)}}));
}

// For changes to the list alone: the stored permission is read first and written back with it.
void Store(Json list) {
    Store(std::move(list), StoredPermission());
}

}  // namespace

INotificationCentre& INotificationCentre::Get() {
    return LocalNotificationCentre::Get();
}

LocalNotificationCentre& LocalNotificationCentre::Get() {
    static LocalNotificationCentre& centre = *new LocalNotificationCentre;  // Outlives the managers.
    return centre;
}

void LocalNotificationCentre::Initialize(int, const std::string&, const std::string&, const std::string&) {
    ++initializeCalls;
}

void LocalNotificationCentre::Send(const DeviceNotification& notification) {
    // Thrown before anything changes, so an earlier notification with the same identifier stays
    // scheduled.
    if (refusesSend) {
        throw std::runtime_error("The device refused the notification.");
    }
    // An identifier is scheduled once at most: after two sends with 7, only the second is left, at
    // the end of the list. This comes before the permission check, so the earlier one goes even if
    // the new one is not accepted.
    Cancel(notification.identifier);
    if (!IsPermitted()) {
        return;
    }
    Json list = StoredList();
    list.Add(ToJson(notification));
    Store(std::move(list));
}

void LocalNotificationCentre::Cancel(int identifier) {
    Json kept = Json::Array();
    const Json stored = StoredList();
    for (const Json& entry : stored.Items()) {
        // The id can be read without a check, since StoredList() returns only entries that
        // FromJson() accepted.
        if (entry["id"].AsInt() != identifier) {
            kept.Add(entry);
        }
    }
    Store(std::move(kept));
}

Task<bool> LocalNotificationCentre::RequestPermission() {
    ++permissionRequests;
    // At least one frame passes even if answerFrames is 0 or negative, so the answer does not come
    // within the same frame.
    co_await WaitFrames(std::max(answerFrames, 1));
    // The answer is stored before it is returned, so IsPermitted() already agrees with it when the
    // caller goes on. A refusal also drops what was scheduled.
    SetPermitted(grantsPermission);
    co_return grantsPermission;
}

bool LocalNotificationCentre::IsPermitted() const {
    return StoredPermission();
}

void LocalNotificationCentre::SetPermitted(bool permitted) {
    // Withdrawing the permission discards the scheduled notifications, and granting it again does
    // not bring them back.
    Store(permitted ? StoredList() : Json::Array(), permitted);
}

void LocalNotificationCentre::OpenSettings() {
    ++settingsOpened;
}

Task<std::optional<DeviceNotification>> LocalNotificationCentre::LastRespondedNotification() {
    co_await NextFrame();
    co_return respondedNotification;
}

// Read anew from the file on each call, in stored order; a notification sent again therefore moves
// to the end.
std::vector<DeviceNotification> LocalNotificationCentre::Scheduled() const {
    std::vector<DeviceNotification> scheduled;
    const Json stored = StoredList();
    for (const Json& entry : stored.Items()) {
        scheduled.push_back(FromJson(entry));
    }
    return scheduled;
}

std::optional<DeviceNotification> LocalNotificationCentre::Find(int identifier) const {
    std::optional<DeviceNotification> found;
    for (const DeviceNotification& notification : Scheduled()) {
        if (notification.identifier == identifier) {
            // The search goes on to the end, so if the file holds an identifier twice, the last
            // entry is returned.
            found = notification;
        }
    }
    return found;
}

void LocalNotificationCentre::Clear() {
    // Only the list is emptied; the permission stays as stored.
    Store(Json::Array());
}

}  // namespace tsr
