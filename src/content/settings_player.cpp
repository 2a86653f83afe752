/*
 * Keeps one pointer, not owned, to the object that answers for the player; Get throws while it is
 * null, and a later SetAnswer replaces it.
 */
#include "content/settings_player.h"

#include "content/given_answer.h"

namespace tsr {
namespace {

constinit SettingsPlayer* theSettingsPlayer = nullptr;

}  // namespace

SettingsPlayer& SettingsPlayer::Get() {
    return *GivenAnswer(theSettingsPlayer,
                        "a question of the content's settings to the player with nobody to answer it");
}

void SettingsPlayer::SetAnswer(SettingsPlayer* answer) {
    theSettingsPlayer = answer;
}

}  // namespace tsr
