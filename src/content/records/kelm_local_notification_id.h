/*
 * Numbers the game's local notifications; the values are implicit, so each one depends on its
 * place in the list.
 */
#pragma once

namespace tsr {

// A local notification replaces the one that was scheduled under the same id.
enum class KelmLocalNotificationID {
    LocalNotificationTeamRecovered,
    // Holds the value 1; removing it would lower every later id by one.
    DEPRECATED_LocalNotificationPlayWithMe,
    LocalNotificationDailyReward1,
    LocalNotificationDailyReward2,
    LocalNotificationDailyReward3,
    DEPRECATED_LocalNotificationDownloadFinished,
    LocalNotificationShieldExpired,
    LocalNotificationDebug,
    LocalNotificationCoversExpiring,
    FirstSessionReturn,
    HealthPacksRecovered,
    // PlayWithMe0 to PlayWithMe7 are consecutive, 11 to 18.
    PlayWithMe0,
    PlayWithMe1,
    PlayWithMe2,
    PlayWithMe3,
    PlayWithMe4,
    PlayWithMe5,
    PlayWithMe6,
    PlayWithMe7,
    AvAMoraleRegenerated,
    AvAPhaseOptInEnding,
    AvAPhaseMobilizationBegun,
    AvAPhaseEngagementBegun,
    AvAPhaseEngagementEndingSoon,
    AvAPhaseFinalEngagementEnded
};

}  // namespace tsr
