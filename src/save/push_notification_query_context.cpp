/*
 * Names the three query contexts to the reflection system through TSR_ENUM.
 */
#include "save/push_notification_query_context.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(PushNotificationQueryContext, Invalid, FTUE, PVPAndEvent);

}  // namespace tsr
