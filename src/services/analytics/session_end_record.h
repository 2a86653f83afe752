#pragma once

#include <string>

namespace tsr {

// The facts of a play session at its end, as the session file keeps them; the order of the fields is that of the keys.
struct AnalyticsEventSessionEnd {
    std::string finalScreen;
    std::string startPushNotificationText;
    std::string sessionEndTime;
    std::string sessionEndID;
    int allBattlesPlayed = 0;
    int allBattlesWon = 0;
    int allBattlesLost = 0;
    int pveBattlesPlayed = 0;
    int pveBattlesWon = 0;
    int pveBattlesLost = 0;
    int pvpBattlesPlayed = 0;
    int pvpBattlesWon = 0;
    int pvpBattlesLost = 0;
    int sessionLength = 0;  // Whole seconds.
};

}  // namespace tsr
