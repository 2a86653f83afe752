/*
 * Lists the local notification ids for reflection, in the order of the header's enum.
 */
#include "content/records/kelm_local_notification_id.h"

#include "engine/reflect/describe.h"

namespace tsr {

// The two DEPRECATED_ entries are listed because the enum still declares them; the prefix is part
// of their names here.
TSR_ENUM(KelmLocalNotificationID, LocalNotificationTeamRecovered, DEPRECATED_LocalNotificationPlayWithMe,
         LocalNotificationDailyReward1, LocalNotificationDailyReward2, LocalNotificationDailyReward3,
         DEPRECATED_LocalNotificationDownloadFinished, LocalNotificationShieldExpired, LocalNotificationDebug,
         LocalNotificationCoversExpiring, FirstSessionReturn, HealthPacksRecovered, PlayWithMe0, PlayWithMe1,
         PlayWithMe2, PlayWithMe3, PlayWithMe4, PlayWithMe5, PlayWithMe6, PlayWithMe7, AvAMoraleRegenerated,
         AvAPhaseOptInEnding, AvAPhaseMobilizationBegun, AvAPhaseEngagementBegun, AvAPhaseEngagementEndingSoon,
         AvAPhaseFinalEngagementEnded);

}  // namespace tsr
