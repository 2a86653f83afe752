#pragma once

namespace tsr {

// An occasion on which the player is asked to allow push notifications.
enum class PushNotificationQueryContext { Invalid, FTUE, PVPAndEvent };

}  // namespace tsr
