/*
 * Keeps the one unowned pointer through which the record reaches the tutorials, null until
 * SetAnswer and replaced by a later call.
 */
#include "save/player_tutorial.h"

#include "content/given_answer.h"

namespace tsr {
namespace {

constinit PlayerTutorial* theTutorial = nullptr;

}  // namespace

PlayerTutorial& PlayerTutorial::Get() {
    return *GivenAnswer(theTutorial, "a question of the player's record to the tutorials with nobody to answer it");
}

void PlayerTutorial::SetAnswer(PlayerTutorial* answer) {
    theTutorial = answer;
}

}  // namespace tsr
