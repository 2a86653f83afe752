/*
 * Maps the player's options to their stored keys and manages the frame rate, which is kept apart
 * from them as a preference of its own. SetFps and ClearFPS change only that preference; ApplyFPS
 * is what sets the device's cap.
 */
#include "content/records/options.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/files/preferences.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(Options) {
    TSR_FIELD(soundEffectsVolume).Key("SoundEffectsVolume").Default(1);
    TSR_FIELD(musicVolume).Key("MusicVolume").Default(1);
    TSR_FIELD(notificationPrefs).Key("NotificationPreferences");
    TSR_FIELD(characterEffects).Key("CharacterEffects").Default(1);
    TSR_FIELD(autoFireAbilities).Key("AutoFireAbilities");
    TSR_FIELD(effectsOncePerMatch).Key("EffectsOncePerMatch");
    TSR_FIELD(enemyAPBarSwitch).Key("EnemyAPBarSwitch").With(EnumConverter());
    TSR_FIELD(useTilePhysics).Key("UseTilePhysics").With(EnumConverter());
    TSR_FIELD(dimBoardOnEnemyTurn).Key("DimBoardOnEnemyTurn").Default(1);
}

void Options::ClearFPS() {
    Preferences::DeleteKey(kFpsPreference);
}

int Options::Fps() {
    // With nothing stored, as after ClearFPS, the battery saver's rate is the answer.
    return Preferences::GetInt(kFpsPreference, kBatterySaverFPS);
}

void Options::SetFps(int fps) {
    Preferences::SetInt(kFpsPreference, fps);
}

int Options::NormalFPS() {
    // The screen's rate with a floor of 60: 120 stays 120, while 30 or an unreported 0 becomes 60.
    return std::max(60, Device::Get().refreshRate);
}

// The cap paces the frames, not the screen; it stands one frame above the rate so that it never holds one back.
void Options::ApplyFPS() {
    Device::Get().vSyncCount = 0;
    // Outside battery saver mode, a 120 Hz screen gets a cap of 121.
    Device::Get().targetFrameRate = (BatterySaverModeOn() ? kBatterySaverFPS : NormalFPS()) + 1;
}

bool Options::ShouldTriggerAnalyticsEvent(const Options& oldOptions, const Options& newOptions) {
    return oldOptions.soundEffectsVolume != newOptions.soundEffectsVolume ||
           oldOptions.musicVolume != newOptions.musicVolume ||
           oldOptions.characterEffects != newOptions.characterEffects ||
           oldOptions.autoFireAbilities != newOptions.autoFireAbilities ||
           oldOptions.effectsOncePerMatch != newOptions.effectsOncePerMatch ||
           oldOptions.enemyAPBarSwitch != newOptions.enemyAPBarSwitch ||
           oldOptions.useTilePhysics != newOptions.useTilePhysics ||
           oldOptions.dimBoardOnEnemyTurn != newOptions.dimBoardOnEnemyTurn || Fps() != Device::Get().targetFrameRate;
}

// Picks a larger interval for a faster screen, so that the rate divided by it stays near 30: 60 /
// 2, 90 / 3, 120 / 4, 240 / 8.
int Options::GetLowFrameRateInterval(int refreshRate, bool vSync) {
    struct Step {
        int minimumRate;
        int interval;
    };
    // Must stay in descending order, since the first minimum reached wins. A screen reporting 119
    // still counts as 120 and gets 4.
    static constexpr Step kSteps[] = {{299, 10}, {199, 8}, {179, 6}, {149, 5}, {119, 4}, {74, 3}};
    for (const Step& step : kSteps) {
        if (refreshRate >= step.minimumRate) {
            // With vSync the interval stops at 4, so 240 gives 4 instead of 8.
            return vSync ? std::min(step.interval, 4) : step.interval;
        }
    }
    return 2;
}

}  // namespace tsr
