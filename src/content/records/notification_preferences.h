#pragma once

namespace tsr {

// Which notifications the player wants.
struct NotificationPreferences {
    bool dailyRewards = true;
    bool events = true;
    bool newsAndUpdates = true;
    bool pvp = true;
    bool shieldExpiration = true;
    bool teamRecovered = true;
    bool pendingRewardsExpiring = true;
    bool allianceVsAlliance = true;

    bool AreAllNotificationsEnabled() const {
        return dailyRewards && events && newsAndUpdates && pvp && shieldExpiration && teamRecovered &&
               pendingRewardsExpiring && allianceVsAlliance;
    }
    bool AreAnyNotificationsEnabled() const {
        return dailyRewards || events || newsAndUpdates || pvp || shieldExpiration || teamRecovered ||
               pendingRewardsExpiring || allianceVsAlliance;
    }
};

// Where the player stands in the series of reminders to come back.
enum class PlayerRetentionNotificationState {
    BeforeRetentionMission,
    BeforeFireDate,
    AfterFireDate,
    AfterLastMessage,
};

}  // namespace tsr
