#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/time/date_time.h"
#include "net/war/stamina_results.h"

namespace tsr {

class PlatformManager;
class PlayerData;
struct Offensive;
enum class KelmLocalNotificationID;

// Schedules the local notifications that call the player back: whether one is wanted, when it fires and its texts.
namespace NotificationUtil {

extern const std::array<KelmLocalNotificationID, 8> LOCAL_NOTIFICATIONS_PLAY_WITH_ME;
extern const std::array<KelmLocalNotificationID, 6> LOCAL_NOTIFICATIONS_AVA;

// With the texts that the settings give the id, localised.
void ScheduleNotification(KelmLocalNotificationID id, DateTime fireTime);
void ScheduleNotification(KelmLocalNotificationID id, DateTime fireTime, const std::string& message,
                          const std::string& action);
void CancelNotifications(PlatformManager* platformManager, std::span<const KelmLocalNotificationID> ids);
void CancelNotifications(std::span<const KelmLocalNotificationID> ids);
void CancelPlayWithMeNotifications();
void CancelAvANotifications();
// The selected record, when it is loaded and wants alliance-war notifications.
bool CanPlayerScheduleAvANotifications(PlayerData*& playerData);
bool TrySchedulePlayerRetentionLocalNotification();

void ScheduleFtueRetentionNotification(bool gameIsFocused);
void SchedulePlayWithMeLocalNotification();
void TryScheduleHealthPacksRecoveredNotification();
void TryScheduleTeamRecoveredNotification();
void TryScheduleAvAPlayerMoraleNotification();
void TryScheduleAvAPlayerMoraleNotification(const Offensive* offensive);
void TryScheduleAvANotifications();
void ScheduleDebugLocalNotification(int secondsInFuture);

// The player's last known morale in the alliance war. The alliance-war map sets it while it exists.
inline std::function<std::optional<PlayerStaminaResult>()> cachedPlayerMorale;

// A moment of the server's clock as the device's clock shows it.
DateTime ServerToDeviceTime(DateTime serverTime);

}  // namespace NotificationUtil

}  // namespace tsr
