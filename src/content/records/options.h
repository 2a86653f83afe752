#pragma once

#include "content/records/notification_preferences.h"
#include "core/values/ternary.h"

namespace tsr {

// The player's settings.
class Options {
public:
    // The frame rate is a preference of the device, not of the record.
    static constexpr int kBatterySaverFPS = 30;
    static constexpr char kFpsPreference[] = "fps";
    static void ClearFPS();
    static int Fps();  // Kept on the device, not in the record.
    static void SetFps(int fps);
    static int NormalFPS();
    static bool BatterySaverModeOn() { return Fps() <= kBatterySaverFPS; }
    static void SetBatterySaverMode(bool on) { SetFps(on ? kBatterySaverFPS : NormalFPS()); }
    static void ApplyFPS();
    void Apply() const;  // The frame rate and the volumes.
    bool PostLoad() { return false; }
    // Whether a change of the settings is reported.
    static bool ShouldTriggerAnalyticsEvent(const Options& oldOptions, const Options& newOptions);
    // Screen refreshes for each frame drawn, for a low rate of about 30 frames a second.
    static int GetLowFrameRateInterval(int refreshRate, bool vSync);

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
