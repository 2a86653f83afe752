#pragma once

namespace tsr {

// One operation for each event that the game reports.
class AnalyticsEvents {
public:
    static void OnFirstExperience();
    static void OnNewUser();
    static void OnGameEnded();
};

}  // namespace tsr
