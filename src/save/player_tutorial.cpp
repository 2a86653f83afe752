#include "save/player_tutorial.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit PlayerTutorial* theAnswer = nullptr;

}  // namespace

PlayerTutorial& PlayerTutorial::Get() {
    if (!theAnswer) {
        throw std::logic_error("a question of the player's record to the tutorials with nobody to answer it");
    }
    return *theAnswer;
}

void PlayerTutorial::SetAnswer(PlayerTutorial* answer) {
    theAnswer = answer;
}

}  // namespace tsr
