/*
 * Looks up what the two tutorial systems currently ask of a battle, one by mission and turn, the
 * other from the saved game state.
 */
#include "battle/rules/board/tutorial_limits.h"

#include "battle/rules/battle_tutorial.h"
#include "battle/rules/game_mode_game_board.h"
#include "save/game_state_data.h"

namespace tsr {

std::vector<const MissionFTUETurn*> CurrentTutorialTurns(const GameModeGameBoard& battle) {
    std::vector<const MissionFTUETurn*> turns;
    if (const auto tutorial = BattleTutorial::Find()) {
        tutorial->GetMissionFTUETurns(battle.GetMissionIdentifier(), battle.playerTurnsSinceInit,
                                      battle.extraTurnsSincePlayerTurnStarted, turns);
    }
    return turns;
}

// The game state keeps ownership of the step; callers merely borrow the pointer and must not
// delete it.
const FTUEActiveStepNativeState* CurrentTutorialStep() {
    return Deref(GameStateData::GetInstance()).ftueActiveStepNativeState.get();
}

}  // namespace tsr
