/*
 * Holds the unowned pointer through which the save reaches the app; SetAnswer has to run before
 * Get.
 */
#include "save/player_app.h"

#include "content/given_answer.h"

namespace tsr {
namespace {

constinit PlayerApp* thePlayerApp = nullptr;

}  // namespace

PlayerApp& PlayerApp::Get() {
    return *GivenAnswer(thePlayerApp, "the player's load tells the app with nobody to answer it");
}

void PlayerApp::SetAnswer(PlayerApp* answer) {
    thePlayerApp = answer;
}

}  // namespace tsr
