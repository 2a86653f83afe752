#include "save/player_tutorial.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit PlayerTutorial* theTutorial = nullptr;

}  // namespace

PlayerTutorial& PlayerTutorial::Get() {
    if (!theTutorial) {
        throw std::logic_error("a question of the player's record to the tutorials with nobody to answer it");
    }
    return *theTutorial;
}

void PlayerTutorial::SetAnswer(PlayerTutorial* answer) {
    theTutorial = answer;
}

}  // namespace tsr
