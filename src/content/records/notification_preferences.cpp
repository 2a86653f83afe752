/*
 * Ties each notification switch to its stored key, with a default of 1 that agrees with the
 * header's initial true; change both together.
 */
#include "content/records/notification_preferences.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(NotificationPreferences) {
    TSR_FIELD(dailyRewards).Key("DailyRewards").Default(1);
    TSR_FIELD(events).Key("Events").Default(1);
    TSR_FIELD(newsAndUpdates).Key("NewsAndUpdates").Default(1);
    TSR_FIELD(pvp).Key("PvP").Default(1);
    TSR_FIELD(shieldExpiration).Key("ShieldExpiration").Default(1);
    TSR_FIELD(teamRecovered).Key("TeamRecovered").Default(1);
    TSR_FIELD(pendingRewardsExpiring).Key("PendingRewardsExpiring").Default(1);
    TSR_FIELD(allianceVsAlliance).Key("AllianceVsAlliance").Default(1);
}

// Repeats the header's enumerators in their order, so a new state has to be added in both places.
TSR_ENUM(PlayerRetentionNotificationState, BeforeRetentionMission, BeforeFireDate, AfterFireDate, AfterLastMessage);

}  // namespace tsr
