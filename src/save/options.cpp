/*
 * Gives the player's settings their save keys and defaults, and deletes the frame rate that the
 * device's preferences hold.
 */
#include "save/options.h"

#include "engine/files/preferences.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(Options) {
    // The defaults of 1 repeat the initial values in the class, so a change to one has to be made
    // in both.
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

}  // namespace tsr
