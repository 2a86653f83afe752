#pragma once

#include <vector>

namespace tsr {

class FTUEActiveStepNativeState;
class GameModeGameBoard;
class MissionFTUETurn;

// What the older tutorial scripts for the player's current move; mostly nothing.
std::vector<const MissionFTUETurn*> CurrentTutorialTurns(const GameModeGameBoard& battle);

// What the newer tutorial's running step asks of the battle; null without one.
const FTUEActiveStepNativeState* CurrentTutorialStep();

}  // namespace tsr
