#pragma once

#include "core/values/ternary.h"
#include "services/notification_preferences.h"

namespace tsr {

// The player's settings.
class Options {
public:
    // The frame rate is a preference of the device, not of the record.
    static constexpr char kFpsPreference[] = "fps";
    static void ClearFPS();

    float soundEffectsVolume = 1;
    float musicVolume = 1;
    NotificationPreferences notificationPrefs;
    bool characterEffects = true;
    bool autoFireAbilities = false;  // Without asking for targets.
    bool effectsOncePerMatch = false;
    Ternary enemyAPBarSwitch = Ternary::Unset;
    Ternary useTilePhysics = Ternary::Unset;
    bool dimBoardOnEnemyTurn = true;
};

}  // namespace tsr
